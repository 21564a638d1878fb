#pragma once
// A camera on a scene object: what the headless engine needs of one (the view
// angle and clip range that game code animates and reads).
#include "platform/engine/component.h"

namespace Engine {

class Camera : public Component {
 public:
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) {
    if (degrees == degrees) fieldOfView = degrees < 1e-5f ? 1e-5f : (degrees > 179.0f ? 179.0f : degrees);
  }
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

 private:
  float fieldOfView = 60.0f;  // vertical, degrees; kept in (0, 179]
};

}  // namespace Engine
