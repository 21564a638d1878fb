#pragma once
// UIAnimPosition: moves a scene node's local position between showVector and
// HideVector.
#include "ui_animation/ui_tween_anim_base.h"

namespace UIAnimation {

class UIAnimPosition : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::SceneObject> transLocal;

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
