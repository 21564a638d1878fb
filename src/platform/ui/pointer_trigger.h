#pragma once
// PointerTrigger: forwards pointer events of its object to listeners, one entry per
// event kind and listener list. It answers only the kinds it has entries for.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/ui/pointer_events.h"

#include <vector>

namespace Engine::UI {

class PointerTrigger : public Component, public PointerHandler {
 public:
  struct Entry {
    PointerEventType type = PointerEventType::Click;
    Event<> callback;
  };
  std::vector<Entry> entries;  // run in order for each event of their kind

  // Adds an entry with one listener.
  Entry& AddEntry(PointerEventType type, Event<>::Listener listener);

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(PointerEventType type, const PointerEventData& data) override;
};

}  // namespace Engine::UI
