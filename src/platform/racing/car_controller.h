#pragma once
// The vehicle-physics package's car controller: the driver's controls of one car.
// Touch-screen buttons (or a script) set the throttle, brake and steering; in the
// tilt mode the steering comes from the device's tilt instead, the input axis
// "Tilt-X" (-1 fully left .. 1 fully right). The mode is one setting of the run,
// switched by the settings panel.
#include "platform/engine/component.h"
#include "platform/racing/race_model.h"

namespace Engine::Racing {

enum class MobileControllerMode : int32_t { TouchScreen = 0, Tilt = 1 };

class CarController : public Component {
 public:
  static constexpr const char* kTiltAxis = "Tilt-X";

  // The run's controller mode (touch screen until switched).
  static void SetMobileController(MobileControllerMode mode);
  static MobileControllerMode MobileController();

  float throttleInput = 0;  // 0..1
  float brakeInput = 0;     // 0..1
  float steerInput = 0;     // -1..1; ignored in the tilt mode

  // One lane to the left (-1) or the right (+1), taken by the next race step.
  void ChangeLane(int direction) { pendingLaneChange = direction < 0 ? -1 : direction > 0 ? 1 : 0; }
  // The controls for this frame's step; consumes a pending lane change.
  DriverInput TakeInput();
  // What the car's modifications give it (its ModificationHandler, if it has one).
  CarPerformance Performance() const;

 private:
  int pendingLaneChange = 0;
};

}  // namespace Engine::Racing
