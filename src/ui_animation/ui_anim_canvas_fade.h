#pragma once
// UIAnimCanvasFade: fades a canvas group's alpha between showFloat and HideFloat.
#include "ui_animation/ui_tween_anim_base.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace UIAnimation {

class UIAnimCanvasFade : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::UI::CanvasGroup> canvGroup;

  void ShowAnimation() override;
  void HideAnimation() override;
  void ShowInEditor() override;
  void HideInEditor() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
