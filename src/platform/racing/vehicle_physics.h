#pragma once
// The vehicle-physics package's mobile input switch, simulated: the package
// steers from the touch-screen controls or from the tilt of the phone. What it
// does with the choice is the package's; here the choice is kept per World and
// each switch is logged ("[VehiclePhysics] mobile controller: tilt").
#include "platform/engine/world.h"

namespace Engine::Racing {

enum class MobileController { TouchScreen = 0, Gyro = 1 };

class VehiclePhysics final : public WorldExtension {
 public:
  explicit VehiclePhysics(World&) {}
  static VehiclePhysics& Of(World& world) { return world.Extension<VehiclePhysics>(); }

  void SetMobileController(MobileController value);
  MobileController Mobile() const { return mobile; }
  int SwitchCount() const { return switches; }  // calls of SetMobileController

 private:
  MobileController mobile = MobileController::TouchScreen;
  int switches = 0;
};

}  // namespace Engine::Racing
