#pragma once
// Button: a control that raises onClick when clicked while active and interactable.
#include "platform/engine/delegate.h"
#include "platform/ui/selectable.h"

namespace Engine::UI {

class Button : public Selectable {
 public:
  Event<> onClick;

  // A click from code: the same rule as a tap (nothing while inactive or not interactable).
  void Click();

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(PointerEventType type, const PointerEventData& data) override;
};

}  // namespace Engine::UI
