#pragma once
// Selectable: the base of the controls (buttons, toggles, sliders, input fields).
// It owns interactability, the press transition and the control's visual state.
//
// A control is interactable when its own flag is set and no canvas group above it
// says otherwise (CanvasGroup). Its state is Disabled when not interactable, else
// Pressed while a pointer is down on it, else Selected while it is the UI's
// current selection, else Normal. Each state change is shown by the transition:
// a tint of the target graphic, a sprite override of the target image, or a
// trigger on the AnimationController of the same object.
//
// Making a control non-interactable while it holds the current selection clears
// the selection.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_events.h"

#include <string>

namespace Engine::UI {

class Graphic;

enum class Transition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

// Sprite names shown in place of the target image's sprite; empty keeps it.
struct SpriteState {
  std::string highlightedSprite;
  std::string pressedSprite;
  std::string selectedSprite;
  std::string disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

const char* SelectionStateName(SelectionState state);

class Selectable : public Component, public PointerHandler {
 public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  Transition GetTransition() const { return transition; }
  void SetTransition(Transition value);
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  Graphic* TargetGraphic() const { return targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  SelectionState State() const { return shownState; }
  bool IsPressed() const { return pressed; }
  bool IsSelected() const;
  void Select();  // becomes the UI's current selection

  // Recomputes the state and shows it; the UI calls it when something above changed.
  void RefreshState();

  // Selection notifications from the UI context.
  virtual void OnSelect() { RefreshState(); }
  virtual void OnDeselect() { RefreshState(); }

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(PointerEventType type, const PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnEnable() override { RefreshState(); }
  void OnDisable() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  SelectionState ComputeState() const;
  void ShowState(SelectionState state);

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Handle<Graphic> targetGraphic;  // the graphic on the same object unless set
  bool pressed = false;
  SelectionState shownState = SelectionState::Normal;  // what the transition shows now
};

}  // namespace Engine::UI
