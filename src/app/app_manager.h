#pragma once
// Classifies the device once, at start-up, and answers the engine's low-memory
// notification. A low device gets a lower level-of-detail bias and 85 % of its
// screen size, and on 2 GB phones every texture drops its top mip level.
//
// One instance, surviving scene loads. Main thread only.
#include "core/callbacks.h"
#include "core/singleton.h"
#include "platform/engine/world_local.h"

class AppManager : public Qor::Common::Singleton<AppManager> {
 public:
  enum class DeviceTier { Lowest = 0, Low = 1, Mid = 2, High = 3 };

  // Written only by CheckDeviceTier; Lowest until the first check. Lowest and Mid
  // are never assigned: a device is High or Low.
  static DeviceTier ActiveDeviceTier() { return *activeDeviceTier; }
  // Raised after the engine reported low memory and unused assets were unloaded.
  static inline Engine::WorldLocal<Qor::VoidCallback> OnLowMemory;

  // High: more than 3072 MB of memory, at least 2048 MB of graphics memory and a
  // shader level above 30. Anything else is Low, and gets the reductions above.
  void CheckDeviceTier();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnLowMemoryHandler();
  void ApplyLowTierReductions();

  static inline Engine::WorldLocal<DeviceTier> activeDeviceTier{DeviceTier::Lowest};
  bool subscribed = false;  // to the engine's low-memory notification
};
