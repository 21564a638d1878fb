#pragma once
// UIAnimAnchor: slides a UI rectangle's anchored position between the show pose
// (showVector.x, .y) and the hide pose (HideVector.x, .y). It honours
// UIAnimator::UseTweenAnimation: when that is off (low-tier devices) the rectangle
// jumps to the pose and the play ends in the same call.
#include "ui_animation/ui_tween_anim_base.h"

namespace UIAnimation {

class UIAnimAnchor : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::SceneObject> transRect;
  // After a tweened hide, deactivate the rectangle's object. The immediate hide
  // only moves it, so that an element shown again on a low device is still there.
  bool DisableRectOnHide = false;

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void MoveTo(Engine::Vec2 pose, bool show);
};

}  // namespace UIAnimation
