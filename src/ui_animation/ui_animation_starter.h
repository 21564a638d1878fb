#pragma once
// UIAnimationStarter: placed beside a UIAnimator, it makes the panel play its
// show sequence every time the panel's root becomes active, from the first time
// after this component starts. (The sequence toggles the elements, so a root
// activated again without a hide in between hides them.)
#include "platform/engine/component.h"

namespace UIAnimation {

class UIAnimationStarter : public Engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace UIAnimation
