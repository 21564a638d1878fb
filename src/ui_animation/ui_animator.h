#pragma once
// The coordinator of one panel's element animations. So far only the process-wide
// switch exists; the panel coordinator itself arrives with the element animations.
#include "platform/engine/component.h"

namespace UIAnimation {

class UIAnimator : public Engine::Component {
 public:
  // When false, the effects that honour it jump to their end state instead of
  // tweening. The start-up flow sets it to true exactly on high-tier devices.
  static inline bool UseTweenAnimation = true;
};

}  // namespace UIAnimation
