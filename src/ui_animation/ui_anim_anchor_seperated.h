#pragma once
// UIAnimAnchorSeperated: slides a UI rectangle's anchored position per axis. An
// axis whose value is left at +infinity keeps the coordinate it has when the play
// starts. With useOriginalOnHide the hide returns to originalAnchor, the position
// captured by the first show while it is still (0, 0); a rectangle that really
// rests at (0, 0) is therefore captured again at every show.
#include "ui_animation/ui_tween_anim_base.h"

#include <limits>

namespace UIAnimation {

class UIAnimAnchorSeperated : public UITweenAnimBase {
 public:
  static constexpr float kKeep = std::numeric_limits<float>::infinity();

  Engine::Handle<Engine::SceneObject> transRect;
  float AnchorXShow = kKeep;
  float AnchorYShow = kKeep;
  float AnchorXHide = kKeep;
  float AnchorYHide = kKeep;
  bool useOriginalOnHide = false;
  Engine::Vec2 originalAnchor{0, 0};

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Engine::Vec2 ShowPose(Engine::Vec2 current) const;
  Engine::Vec2 HidePose(Engine::Vec2 current) const;
};

}  // namespace UIAnimation
