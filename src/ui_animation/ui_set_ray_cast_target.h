#pragma once
// UISetRayCastTarget: an element animation that switches touch hit-testing of an
// image on with its panel's show and off with its hide. Both end in the same
// call, so a panel's completion wait never waits for it.
#include "ui_animation/ui_element_animation.h"

namespace Engine::UI {
class Image;
}

namespace UIAnimation {

class UISetRayCastTarget : public UIElementAnimation {
 public:
  Engine::Handle<Engine::UI::Image> rendObject;

  void ShowAnimation() override;
  void HideAnimation() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
