#pragma once
// UIAnimatorTester: lets a button trigger a panel while screens are being built.
#include "platform/engine/component.h"

namespace UIAnimation {

class UIAnimator;

class UIAnimatorTester : public Engine::Component {
 public:
  Engine::Handle<UIAnimator> uiAnimator;

  void PlayAnimator();
  void HideAnimator();

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
