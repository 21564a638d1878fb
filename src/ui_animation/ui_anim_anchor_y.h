#pragma once
// UIAnimAnchorY: slides a UI rectangle's anchored Y between showFloat and
// HideFloat; X stays where it is.
#include "ui_animation/ui_tween_anim_base.h"

namespace UIAnimation {

class UIAnimAnchorY : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::SceneObject> transRect;

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
