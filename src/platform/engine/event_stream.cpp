#include "platform/engine/event_stream.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace Engine {
namespace {
struct Entry {
  int id;
  EventStream::Listener listener;
};
// Per process, not per run, like the log: each listener leaves with its owner.
std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}
int nextId = 1;
}  // namespace

bool EventStream::HasListeners() {
  return !Listeners().empty();
}

void EventStream::Emit(std::string_view kind, const nlohmann::json& fields) {
  auto& listeners = Listeners();
  const size_t count = listeners.size();
  for (size_t i = 0; i < count && i < listeners.size(); ++i)
    listeners[i].listener(kind, fields);
}

void EventStream::Emit(std::string_view kind, std::string_view text) {
  if (!HasListeners()) return;
  Emit(kind, nlohmann::json{{"text", text}});
}

int EventStream::AddListener(Listener listener) {
  Listeners().push_back({nextId, std::move(listener)});
  return nextId++;
}

void EventStream::RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace Engine
