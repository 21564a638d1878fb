#include "analytics/firebase_init.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_service.h"

#include <string>

void FirebaseInit::OnCreate() {
  // This run's flags, for the task thread (it cannot look them up itself).
  std::atomic<bool>& available = *isAvailable;
  std::atomic<bool>& checking = *isChecking;
  checking.store(true);

  Engine::Sdk::AnalyticsService& service = Engine::Sdk::AnalyticsService::Of(GetWorld());
  // The service outlives every continuation it runs (they run at a join of its World's frames).
  service.CheckAndFixDependenciesAsync().ContinueWith(
      [&available, &checking, &service](Engine::Sdk::DependencyStatus status) {
        checking.store(false);
        if (status != Engine::Sdk::DependencyStatus::Available) {
          Engine::Log::Error("Could not resolve all Firebase dependencies: " +
                             std::string(Engine::Sdk::DependencyStatusName(status)));
          return;  // analytics stays off for the rest of the run; no retry
        }
        Engine::Log::Info("Firebase.DependencyStatus.Available");
        service.SetAnalyticsCollectionEnabled(true);
        available.store(true);
      });
}
