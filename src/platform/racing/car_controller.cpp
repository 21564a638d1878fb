#include "platform/racing/car_controller.h"

#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "platform/racing/modification_handler.h"

namespace Engine::Racing {
namespace {
WorldLocal<MobileControllerMode> gMode{MobileControllerMode::TouchScreen};
}  // namespace

void CarController::SetMobileController(MobileControllerMode mode) {
  gMode.Set(mode);
}
MobileControllerMode CarController::MobileController() {
  return *gMode;
}

DriverInput CarController::TakeInput() {
  DriverInput input;
  input.throttle = throttleInput;
  input.brake = brakeInput;
  input.steer =
      MobileController() == MobileControllerMode::Tilt ? GetWorld().input.GetAxis(kTiltAxis) : steerInput;
  input.laneChange = pendingLaneChange;
  pendingLaneChange = 0;
  return input;
}

CarPerformance CarController::Performance() const {
  CarPerformance p;
  if (const ModificationHandler* mods = GetComponent<ModificationHandler>()) {
    p.speedLevel = mods->SpeedLevel();
    p.handlingLevel = mods->HandlingLevel();
    p.brakeLevel = mods->BrakeLevel();
    p.turbo = mods->HasTurbo();
  }
  return p;
}

}  // namespace Engine::Racing
