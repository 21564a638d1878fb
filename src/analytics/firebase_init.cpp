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

FirebaseInit::RunFlag FirebaseInit::isAvailable;
FirebaseInit::RunFlag FirebaseInit::isChecking;

bool FirebaseInit::RunFlag::Get() const {
  const uint64_t owner = run.load();
  return owner != 0 && Engine::World::HasCurrent() && Engine::World::Current().Serial() == owner;
}

void FirebaseInit::RunFlag::Set(uint64_t owner, bool value) {
  if (value) {
    run.store(owner);
    return;
  }
  uint64_t expected = owner;
  run.compare_exchange_strong(expected, 0);  // clearing another run's flag leaves it alone
}

void FirebaseInit::OnCreate() {
  const uint64_t owner = GetWorld().Serial();
  isChecking.Set(owner, true);

  // The continuation hands its log line to the dispatcher from another thread,
  // which must not create it there: make sure it exists, and that this thread is
  // the one known as the main thread.
  Qor::Common::MainThreadDispatcher::IsMainThread();
  Qor::Common::MainThreadDispatcher::Instance();

  Engine::Sdk::AnalyticsService& service = Engine::Sdk::AnalyticsService::Of(GetWorld());
  // The service outlives every continuation it runs (they run inside its frame tick).
  service.CheckAndFixDependenciesAsync().ContinueWith(
      [owner, &service](Engine::Sdk::DependencyStatus status) {
        isChecking.Set(owner, false);
        if (status != Engine::Sdk::DependencyStatus::Available) {
          PostLog(Engine::LogLevel::Error, "Could not resolve all Firebase dependencies: " +
                                               std::string(Engine::Sdk::DependencyStatusName(status)));
          return;  // analytics stays off for the rest of the run; no retry
        }
        PostLog(Engine::LogLevel::Info, "Firebase.DependencyStatus.Available");
        service.SetAnalyticsCollectionEnabled(true);
        isAvailable.Set(owner, true);
      });
}
