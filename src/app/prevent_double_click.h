#pragma once
// Click guards: a button that disables itself (and its companions) when clicked,
// so it cannot fire twice; and one that does so only once its input field holds
// at least four characters. Without a button on the same object either guard
// disables itself, silently.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <vector>

namespace Engine::UI {
class Button;
class InputField;
}  // namespace Engine::UI

class PreventDoubleClick : public Engine::Component {
 public:
  std::vector<Engine::Handle<Engine::UI::Button>> otherButtons;  // disabled together with it
  // Interactable again after 1 s; otherwise they stay disabled until other code enables them.
  bool AutoReEnable = false;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void OnClick();
  void SetAllInteractable(bool value);
  Engine::Routine ReEnableAfterASecond();

  Engine::Handle<Engine::UI::Button> button;  // on the same object, found when it starts
};

class PreventDoubleClickValidate : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::InputField> inptValidate;
  bool resetButton = false;  // interactable again after 0.5 s

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void OnClick();
  Engine::Routine ResetAfterHalfASecond();

  Engine::Handle<Engine::UI::Button> button;
};
