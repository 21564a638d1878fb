/*
 * Adds a two-state value and its check mark to Selectable. Clicks flip the value through Set,
 * while other pointer events go to the base for press handling.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace Engine::UI {

void Toggle::SetCheckMark(Graphic* graphic) {
  checkMark = graphic;
  ShowCheckMark();
}

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  isOn = value;
  // The mark is updated before the event, so handlers see value and graphic agree.
  ShowCheckMark();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowCheckMark() {
  // Only alpha changes; the tint's colour channels are kept.
  if (Graphic* g = checkMark.Get()) g->SetTint(g->Tint().WithAlpha(isOn ? 1.0f : 0.0f));
}

bool Toggle::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::Click || Selectable::HandlesPointer(type);
}

void Toggle::OnPointer(PointerEventType type, const PointerEventData& data) {
  if (type != PointerEventType::Click) {
    Selectable::OnPointer(type, data);
    return;
  }
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::RemapReferences(const ReferenceMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(checkMark);
}

}  // namespace Engine::UI
