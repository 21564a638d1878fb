#include "analytics/firebase_init.h"

#include "core/main_thread_dispatcher.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_service.h"

#include <string>

namespace {

// From the task thread: the log line is written on the main thread.
void PostLog(Engine::LogLevel level, std::string text) {
  Qor::Common::MainThreadDispatcher::Invoke(
      [level, text = std::move(text)] { Engine::Log::Write(level, text); });
}

}  // namespace

void FirebaseInit::OnCreate() {
  // This run's flags, for the task thread (it cannot look them up itself).
  std::atomic<bool>& available = *isAvailable;
  std::atomic<bool>& checking = *isChecking;
  checking.store(true);

  // The continuation hands its log line to the dispatcher from another thread,
  // which must not create it there: make sure it exists, and that this thread is
  // the one known as the main thread.
  Qor::Common::MainThreadDispatcher::IsMainThread();
  Qor::Common::MainThreadDispatcher::Instance();

  Engine::Sdk::AnalyticsService& service = Engine::Sdk::AnalyticsService::Of(GetWorld());
  // The service outlives every continuation it runs (they run inside its frame tick).
  service.CheckAndFixDependenciesAsync().ContinueWith(
      [&available, &checking, &service](Engine::Sdk::DependencyStatus status) {
        checking.store(false);
        if (status != Engine::Sdk::DependencyStatus::Available) {
          PostLog(Engine::LogLevel::Error, "Could not resolve all Firebase dependencies: " +
                                               std::string(Engine::Sdk::DependencyStatusName(status)));
          return;  // analytics stays off for the rest of the run; no retry
        }
        PostLog(Engine::LogLevel::Info, "Firebase.DependencyStatus.Available");
        service.SetAnalyticsCollectionEnabled(true);
        available.store(true);
      });
}
