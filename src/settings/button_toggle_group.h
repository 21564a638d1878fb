#pragma once
// ButtonToggleGroup: a row of buttons of which one is marked selected (its
// ActiveImage shown). A click on option i marks it, unmarks the one before and
// reports i through OnValueChanged, also when i was selected already. Init
// marks `selectedIndex` without range check: an index outside the row leaves
// every option unmarked, and the first click marks one.
//
// A plain object held by its panel. Init wires the buttons; calling it again
// (a panel that re-initializes its row each time it is enabled) replaces that
// wiring, so a click still selects, and reports, once.
#include "core/callbacks.h"
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI

namespace Marlo::UI {

struct ToggleBttn {
  Engine::Handle<Engine::UI::Button> Bttn;
  Engine::Handle<Engine::UI::Image> ActiveImage;

  void SetActive(bool active) const;  // shows or hides ActiveImage's scene object
};

class ButtonToggleGroup {
 public:
  std::vector<ToggleBttn> Options;  // set in the scene
  Qor::IntegerCallback OnValueChanged;
  int SelectedOption = 0;

  ButtonToggleGroup() = default;
  // The wiring and the handlers belong to the original (a cloned panel would
  // otherwise call the first panel's handlers): a copy is wired by its own Init.
  ButtonToggleGroup(const ButtonToggleGroup& other)
      : Options(other.Options), SelectedOption(other.SelectedOption) {}
  ButtonToggleGroup& operator=(const ButtonToggleGroup&) = delete;
  ~ButtonToggleGroup();

  void Init(int selectedIndex);
  // The click on option i, as the row's buttons call it.
  void Select(int i);

 private:
  void Unwire();
  // The row as its click listeners see it: null once the group is gone.
  std::shared_ptr<ButtonToggleGroup*> self;
  std::vector<std::pair<Engine::Handle<Engine::UI::Button>, Engine::Event<>::Listener>> wired;
};

}  // namespace Marlo::UI
