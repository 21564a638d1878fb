#pragma once
// UIAnimImageFill: runs a filled UI image's fill amount between showFloat and
// HideFloat.
#include "ui_animation/ui_tween_anim_base.h"

namespace Engine::UI {
class Image;
}

namespace UIAnimation {

class UIAnimImageFill : public UITweenAnimBase {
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
