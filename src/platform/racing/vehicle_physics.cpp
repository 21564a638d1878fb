/*
 * Stores the chosen input, counting and logging every call, even one that sets the same value
 * again.
 */
#include "platform/racing/vehicle_physics.h"

#include "platform/log/log.h"

namespace Engine::Racing {

void VehiclePhysics::SetMobileController(MobileController value) {
  mobile = value;
  ++switches;
  Log::Info(std::string("[VehiclePhysics] mobile controller: ") +
            (value == MobileController::Gyro ? "tilt" : "touch screen"));
}

}  // namespace Engine::Racing
