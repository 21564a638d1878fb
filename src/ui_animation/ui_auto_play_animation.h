#pragma once
// UIAutoPlayAnimation: plays a list of elements over and over, as a menu's idle
// decoration does. PlayAnimation waits 2 s, then, while isLoop is set, plays every
// element and waits delayTime seconds. The repeat wait's handle is kept after it
// ends, so a second PlayAnimation does nothing until StopAnimation has run.
#include "platform/engine/component.h"
#include "ui_animation/ui_element_animation.h"

#include <vector>

namespace UIAnimation {

class UIAutoPlayAnimation : public Engine::Component {
 public:
  std::vector<Engine::Handle<UIElementAnimation>> lstElementsAnimations;
  float delayTime = 0;  // seconds between plays
  bool isLoop = false;
  bool autoStart = false;  // read by nothing
  Engine::RoutineHandle corCurrent;

  void PlayAnimation();
  // Stops the repeat wait and marks every element finished (running tweens go on).
  void StopAnimation();
  void PlayAnimations();
  void StopAnimations();

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Engine::Routine Repeat();
};

}  // namespace UIAnimation
