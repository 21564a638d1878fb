/*
 * Keeps one option of a row marked and turns button clicks into selections. Init attaches a
 * listener to each button, and the listener reaches the group through a weak pointer to a shared
 * slot holding the group's address, which the destructor sets to null. Select moves the mark and
 * calls OnValueChanged last, when SelectedOption is already the new index.
 */
#include "settings/button_toggle_group.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Marlo::UI {

void ToggleBttn::SetActive(bool active) const {
  if (ActiveImage) ActiveImage->GetSceneObject()->SetActive(active);
}

ButtonToggleGroup::~ButtonToggleGroup() {
  if (self) *self = nullptr;  // listeners still on live buttons do nothing from now on
}

void ButtonToggleGroup::Unwire() {
  for (auto& [button, listener] : wired)
    if (button) button->onClick.RemoveListener(listener);
  wired.clear();
}

void ButtonToggleGroup::Init(int selectedIndex) {
  SelectedOption = selectedIndex;
  Unwire();
  if (!self) self = std::make_shared<ButtonToggleGroup*>(this);
  std::weak_ptr<ButtonToggleGroup*> row = self;
  for (size_t i = 0; i < Options.size(); ++i) {
    Options[i].SetActive(static_cast<int>(i) == SelectedOption);
    // An option without a button is still marked, and keeps its index: with no button at 1, the
    // next one still reports 2.
    if (!Options[i].Bttn) continue;
    Engine::Event<>::Listener click([row, i] {
      if (auto group = row.lock(); group && *group) (*group)->Select(static_cast<int>(i));
    });
    Options[i].Bttn->onClick.AddListener(click);
    wired.emplace_back(Options[i].Bttn, click);
  }
}

void ButtonToggleGroup::Select(int i) {
  if (i < 0 || i >= static_cast<int>(Options.size())) return;
  if (i != SelectedOption && SelectedOption >= 0 && SelectedOption < static_cast<int>(Options.size()))
    Options[static_cast<size_t>(SelectedOption)].SetActive(false);
  SelectedOption = i;
  Options[static_cast<size_t>(i)].SetActive(true);
  if (OnValueChanged) OnValueChanged(i);
}

}  // namespace Marlo::UI
