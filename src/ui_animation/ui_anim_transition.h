#pragma once
// UIAnimTransition: runs a shader transition's effect factor between showFloat
// and HideFloat over a raw image. The show first enables the image and lets it
// catch touches; with canFade the image's alpha runs to the same target alongside.
// When the hide's factor tween ends the image is disabled and lets touches
// through. No editor preview.
#include "ui_animation/ui_tween_anim_base.h"

namespace Engine::UI {
class RawImage;
class TransitionEffect;
}  // namespace Engine::UI

namespace UIAnimation {

class UIAnimTransition : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::UI::TransitionEffect> transitionEffect;
  bool canFade = false;
  Engine::Handle<Engine::UI::RawImage> rawImage;

  void ShowAnimation() override;
  void HideAnimation() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
