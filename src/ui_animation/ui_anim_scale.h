#pragma once
// UIAnimScale: scales the element's own node between showVector and HideVector.
// A curve with keys (showCurve / HideCurve) shapes the tween instead of the ease.
// AfterShow / AfterHide fire when the tween ends, before the element's states
// change. A show also plays the element's particle effect particlesDelay seconds
// (game time) after it starts; a hide does not cancel that.
#include "core/callbacks.h"
#include "ui_animation/ui_tween_anim_base.h"

namespace UIAnimation {

class UIAnimScale : public UITweenAnimBase {
 public:
  float particlesDelay = 0;  // seconds
  Qor::VoidEvent AfterShow;
  Qor::VoidEvent AfterHide;

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 private:
  void ScaleTo(const Engine::Vec3& scale, bool show);
};

}  // namespace UIAnimation
