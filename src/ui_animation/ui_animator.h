#pragma once
// The coordinator of one panel's element animations. So far only the process-wide
// switch exists; the panel coordinator itself arrives with the element animations.
#include "platform/engine/component.h"
#include "platform/engine/world_local.h"

namespace UIAnimation {

class UIAnimator : public Engine::Component {
 public:
  // When false, the effects that honour it jump to their end state instead of
  // tweening. The start-up flow sets it to true exactly on high-tier devices.
  // One switch for the whole run.
  static inline Engine::WorldLocal<bool> UseTweenAnimation{true};
};

}  // namespace UIAnimation
