#include "analytics/firebase_init.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_service.h"

#include <string>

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

  Engine::Sdk::AnalyticsService& service = Engine::Sdk::AnalyticsService::Of(GetWorld());
  // The service outlives every continuation it runs (they run at a join of its World's frames).
  service.CheckAndFixDependenciesAsync().ContinueWith(
      [owner, &service](Engine::Sdk::DependencyStatus status) {
        isChecking.Set(owner, false);
        if (status != Engine::Sdk::DependencyStatus::Available) {
          Engine::Log::Error("Could not resolve all Firebase dependencies: " +
                             std::string(Engine::Sdk::DependencyStatusName(status)));
          return;  // analytics stays off for the rest of the run; no retry
        }
        Engine::Log::Info("Firebase.DependencyStatus.Available");
        service.SetAnalyticsCollectionEnabled(true);
        isAvailable.Set(owner, true);
      });
}
