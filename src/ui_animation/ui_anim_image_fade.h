#pragma once
// UIAnimImageFade: fades a UI image's alpha between showFloat and HideFloat; its
// RGB stays.
#include "ui_animation/ui_tween_anim_base.h"

namespace Engine::UI {
class Image;
}

namespace UIAnimation {

class UIAnimImageFade : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::UI::Image> image;

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
