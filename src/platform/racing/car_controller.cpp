/*
 * Gathers what one car feeds into a race: the driver's controls for each step and the levels of
 * its modifications. The controller mode is not kept here but read from VehiclePhysics each time,
 * so a switch takes effect at the next TakeInput().
 */
#include "platform/racing/car_controller.h"

#include "platform/engine/world.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/vehicle_physics.h"

namespace Engine::Racing {

// The mode is the vehicle-physics switch that the settings panel sets: one place.
void CarController::SetMobileController(MobileControllerMode mode) {
  VehiclePhysics::Of(World::Current())
      .SetMobileController(mode == MobileControllerMode::Tilt ? Racing::MobileController::Gyro
                                                              : Racing::MobileController::TouchScreen);
}
MobileControllerMode CarController::MobileController() {
  return VehiclePhysics::Of(World::Current()).Mobile() == Racing::MobileController::Gyro
             ? MobileControllerMode::Tilt
             : MobileControllerMode::TouchScreen;
}

DriverInput CarController::TakeInput() {
  DriverInput input;
  input.throttle = throttleInput;
  input.brake = brakeInput;
  input.steer =
      MobileController() == MobileControllerMode::Tilt ? GetWorld().input.GetAxis(kTiltAxis) : steerInput;
  input.laneChange = pendingLaneChange;
  // Cleared once taken, so one request moves the car one lane and not one per frame. Until then a
  // later ChangeLane() replaces the earlier one.
  pendingLaneChange = 0;
  return input;
}

CarPerformance CarController::Performance() const {
  CarPerformance p;
  // A car without a handler races with the defaults of CarPerformance.
  if (const ModificationHandler* mods = GetComponent<ModificationHandler>()) {
    p.speedLevel = mods->SpeedLevel();
    p.handlingLevel = mods->HandlingLevel();
    p.brakeLevel = mods->BrakeLevel();
    p.turbo = mods->HasTurbo();
  }
  return p;
}

}  // namespace Engine::Racing
