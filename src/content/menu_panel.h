#pragma once
// MenuPanel: one of the main menu's panels, opened by its menu button and closed
// through the back stack: Open pushes Close onto the back stack and plays the
// panel's show; the back key, or the panel's close button (which asks the back
// stack), runs Close, which plays the hide. A panel that is open or still moving
// ignores Open, so a second tap cannot push a second close action.
#include "platform/engine/component.h"

namespace UIAnimation {
class UIAnimator;
}

namespace Content {

class MenuPanel : public Engine::Component {
 public:
  Engine::Handle<UIAnimation::UIAnimator> animator;  // set in the scene; its root is the panel

  void Open();
  void Close();
  // The close button's action: a back request, so the stack stays in step.
  void RequestClose();

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace Content
