#pragma once
// UIRotationPress: a control that tilts while pressed (rotationPress, Euler
// degrees) and back on release (rotationNormal), each the shortest way in 0.1 s.
// The scene binds the two operations; press and release behave as UIPressEffect's.
#include "platform/engine/component.h"
#include "platform/math/math.h"

#include <cstdint>

class UIRotationPress : public Engine::Component {
 public:
  Engine::Vec3 rotationPress{0, 0, 0};
  Engine::Vec3 rotationNormal{0, 0, 0};
  bool isPressDown = false;
  int32_t pressDownID = 0;
  int32_t pressUpID = 0;

  void PlayPressDownAniamtion();
  void PlayPressUpAniamtion();

 protected:
  void OnStart() override;
};
