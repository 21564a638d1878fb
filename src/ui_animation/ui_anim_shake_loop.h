#pragma once
// UIAnimShakeLoop: shakes a node's local position for shakeDuration seconds,
// fading out, looping loopCount times. Like the rotation loop it never rests
// Shown, so every PlayAnimation shakes again; hide stops it without completing it
// and sets the element's own node to the identity rotation. No editor preview.
#include "ui_animation/ui_tween_anim_base.h"

namespace UIAnimation {

class UIAnimShakeLoop : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::SceneObject> transLocal;
  Engine::Tweens::Curve animCurve;
  float shakeDuration = 1;              // seconds
  Engine::Vec3 shakeStringth{0, 0, 0};  // UI units per axis
  int vibrato = 0;                      // direction changes per second
  float randomness = 0;                 // degrees

  void ShowAnimation() override;
  void HideAnimation() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  int32_t loopID = 0;  // the id of the shake the last show started (see UIAnimRotationLoop)
};

}  // namespace UIAnimation
