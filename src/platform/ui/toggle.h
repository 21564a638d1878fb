#pragma once
// Toggle: an on/off control. A click flips it; every change of isOn raises
// onValueChanged with the new value, except through SetIsOnWithoutNotify.
// The check mark graphic, when set, is shown (tint alpha 1) while on and hidden
// (tint alpha 0) while off.
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"
#include "platform/ui/selectable.h"

namespace Engine::UI {

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Graphic* CheckMark() const { return checkMark.Get(); }
  void SetCheckMark(Graphic* graphic);

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(PointerEventType type, const PointerEventData& data) override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Set(bool value, bool notify);
  void ShowCheckMark();

  bool isOn = true;
  Handle<Graphic> checkMark;
};

}  // namespace Engine::UI
