#pragma once
// UIToggleAnimator: a panel behind a toggle button: each accepted run flips
// isShown and plays every element; the toggle is inert until all have finished,
// and the root's active flag then follows isShown.
//
// The trap: the finish wait only starts when this component's object is active.
// Run on an inactive object, the elements play but the toggle stays inert and
// isAnimating stays set until ResetToggleAnimation.
#include "platform/engine/component.h"
#include "ui_animation/ui_element_animation.h"

#include <vector>

namespace Engine::UI {
class Toggle;
}

namespace UIAnimation {

class UIToggleAnimator : public Engine::Component {
 public:
  std::vector<Engine::Handle<UIElementAnimation>> lstElementsAnimations;
  Engine::Handle<Engine::SceneObject> rootElement;
  Engine::Handle<Engine::UI::Toggle> btnToggle;
  bool isAnimating = false;
  bool isShown = false;

  void ToggleAnimation();  // the debug line "ToggleAnimation", then RunAnimation
  void RunAnimation();
  void ResetToggleAnimation();
  // False at the first element not finished; when all are, also clears isAnimating.
  bool IsAllElementsFinished();

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Engine::Routine WaitForFinish();
};

}  // namespace UIAnimation
