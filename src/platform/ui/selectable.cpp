/*
 * Reduces a control's flags, its canvas groups and the UI's selection to one visual state and
 * displays it. Pointer events, selection notices and enabling or disabling lead to RefreshState,
 * which recomputes through ComputeState and reaches ShowState only when the result differs from
 * shownState. Changing the transition or the target graphic calls ShowState directly, because the
 * replacement has to display a state that may not have changed. The selection itself lives in the
 * UiContext, which is asked on each computation.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/world.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_context.h"

namespace Engine::UI {

const char* SelectionStateName(SelectionState state) {
  switch (state) {
    case SelectionState::Normal:
      return "Normal";
    case SelectionState::Highlighted:
      return "Highlighted";
    case SelectionState::Pressed:
      return "Pressed";
    case SelectionState::Selected:
      return "Selected";
    case SelectionState::Disabled:
      return "Disabled";
  }
  return "?";
}

void Selectable::OnCreate() {
  GetSceneObject()->Rect();
  // Only an unset target falls back to the object's own graphic, so one assigned earlier is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  RefreshState();
}

void Selectable::RemapReferences(const ReferenceMap& map) {
  map.Remap(targetGraphic);
  pressed = false;  // a clone starts released
}

void Selectable::OnDisable() {
  // A press does not outlive disabling, so enabling the control again cannot bring back Pressed
  // without a new pointer down.
  pressed = false;
  RefreshState();
}

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  // Stored before the selection is dropped, so a refresh caused by the deselection already
  // computes Disabled instead of passing through Normal.
  interactable = value;
  // A control that can no longer be used gives up the selection.
  if (!interactable && IsSelected()) UiContext::Of(GetWorld()).SetSelected(nullptr);
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(*GetSceneObject());
}

void Selectable::SetTransition(Transition value) {
  if (transition == value) return;
  // Leave no tint or override behind from the transition being replaced.
  if (Graphic* g = targetGraphic.Get()) {
    g->SetTint(Color::White());
    if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite({});
  }
  transition = value;
  ShowState(ComputeState());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic = graphic;
  ShowState(ComputeState());
}

bool Selectable::IsSelected() const {
  World& world = GetWorld();
  const UiContext* ui = world.FindExtension<UiContext>();
  // A world without a UiContext has no selection, so the answer there is false.
  return ui && ui->Selected() == GetSceneObject();
}

void Selectable::Select() {
  UiContext::Of(GetWorld()).SetSelected(GetSceneObject());
}

SelectionState Selectable::ComputeState() const {
  // The order of the tests is the priority: a held control that a canvas group blocks reads
  // Disabled, and one both pressed and selected reads Pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  // ComputeState dereferences the scene object, so a component without one has to stop here.
  if (!GetSceneObject()) return;
  const SelectionState next = ComputeState();
  if (next != shownState) ShowState(next);
}

void Selectable::ShowState(SelectionState state) {
  shownState = state;
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic.Get()) {
        const Color* c = &colors.normalColor;
        if (state == SelectionState::Highlighted) c = &colors.highlightedColor;
        if (state == SelectionState::Pressed) c = &colors.pressedColor;
        if (state == SelectionState::Selected) c = &colors.selectedColor;
        if (state == SelectionState::Disabled) c = &colors.disabledColor;
        const float m = colors.colorMultiplier;
        // The multiplier scales alpha as well as colour, and nothing is clamped here: the default
        // disabled colour with a multiplier of 2 gives 1.56, 1.56, 1.56, 1.0.
        g->SetTint({c->r * m, c->g * m, c->b * m, c->a * m});
      }
      break;
    case Transition::SpriteSwap:
      if (auto* image = dynamic_cast<Image*>(targetGraphic.Get())) {
        // Normal has no entry in SpriteState; the pointer stays null for it and the override is
        // reset.
        const std::string* sprite = nullptr;
        if (state == SelectionState::Highlighted) sprite = &spriteState.highlightedSprite;
        if (state == SelectionState::Pressed) sprite = &spriteState.pressedSprite;
        if (state == SelectionState::Selected) sprite = &spriteState.selectedSprite;
        if (state == SelectionState::Disabled) sprite = &spriteState.disabledSprite;
        image->SetOverrideSprite(sprite ? *sprite : std::string());
      }
      break;
    case Transition::Animation:
      if (auto* animation = GetComponent<AnimationController>();
          animation && animation->IsActiveAndEnabled()) {
        const std::string* trigger = &animationTriggers.normalTrigger;
        if (state == SelectionState::Highlighted) trigger = &animationTriggers.highlightedTrigger;
        if (state == SelectionState::Pressed) trigger = &animationTriggers.pressedTrigger;
        if (state == SelectionState::Selected) trigger = &animationTriggers.selectedTrigger;
        if (state == SelectionState::Disabled) trigger = &animationTriggers.disabledTrigger;
        animation->SetTrigger(*trigger);
      }
      break;
  }
}

bool Selectable::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::Down || type == PointerEventType::Up;
}

void Selectable::OnPointer(PointerEventType type, const PointerEventData&) {
  if (type == PointerEventType::Down) {
    if (!IsInteractable()) return;
    // Set before Select(), so a refresh from the selection notice already finds Pressed. The
    // RefreshState below is still needed when the control was selected before the press.
    pressed = true;
    Select();
    RefreshState();
  } else if (type == PointerEventType::Up) {
    // Release does not check interactability; otherwise a control blocked during a press would
    // still count as pressed once unblocked.
    pressed = false;
    RefreshState();
  }
}

}  // namespace Engine::UI
