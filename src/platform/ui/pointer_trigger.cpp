#include "platform/ui/pointer_trigger.h"

namespace Engine::UI {

PointerTrigger::Entry& PointerTrigger::AddEntry(PointerEventType type, Event<>::Listener listener) {
  Entry& entry = entries.emplace_back();
  entry.type = type;
  entry.callback.AddListener(std::move(listener));
  return entry;
}

bool PointerTrigger::HandlesPointer(PointerEventType type) const {
  for (const Entry& e : entries)
    if (e.type == type) return true;
  return false;
}

void PointerTrigger::OnPointer(PointerEventType type, const PointerEventData&) {
  // A listener may add entries: index, and run a copy of each entry's list.
  const size_t count = entries.size();
  for (size_t i = 0; i < count && i < entries.size(); ++i)
    if (entries[i].type == type) {
      const Event<> callback = entries[i].callback;
      callback.Invoke();
    }
}

}  // namespace Engine::UI
