/*
 * Sends pointer clicks and clicks from code through the same check before raising onClick, and
 * leaves other pointer events to Selectable.
 */
#include "platform/ui/button.h"

namespace Engine::UI {

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

bool Button::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::Click || Selectable::HandlesPointer(type);
}

void Button::OnPointer(PointerEventType type, const PointerEventData& data) {
  if (type == PointerEventType::Click)
    Click();
  else
    Selectable::OnPointer(type, data);
}

}  // namespace Engine::UI
