/*
 * Hands events to one process-wide list of listeners. The field and text forms of Emit build a
 * JSON object and pass it to the JSON form, which delivers at once or posts the event to the main
 * thread.
 */
#include "platform/engine/event_stream.h"

#include "platform/engine/main_thread.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {
struct Entry {
  int id;
  EventStream::Listener listener;
};
struct ListenerState {
  std::vector<Entry> entries;    // main thread only
  std::atomic<size_t> count{0};  // entries.size(), for HasListeners on other threads
  int nextId = 1;
};
// Per process, not per run, like the log: each listener leaves with its owner.
ListenerState& State() {
  static ListenerState state;
  return state;
}

void Deliver(std::string_view kind, const nlohmann::json& fields) {
  auto& listeners = State().entries;
  // Fixed before the loop, so a listener appended during delivery does not extend it; the second
  // test ends the loop if the list has shrunk.
  const size_t count = listeners.size();
  for (size_t i = 0; i < count && i < listeners.size(); ++i)
    listeners[i].listener(kind, fields);
}
}  // namespace

bool EventStream::HasListeners() {
  return State().count.load(std::memory_order_relaxed) != 0;
}

void EventStream::Emit(std::string_view kind, const nlohmann::json& fields) {
  if (MainThread::IsCurrent() && !MainThread::Capturing()) {
    Deliver(kind, fields);
    return;
  }
  // The lambda owns copies, because the caller's text and fields may be gone when it runs.
  MainThread::Post([kind = std::string(kind), fields] { Deliver(kind, fields); });
}

void EventStream::Emit(std::string_view kind, const EventFields& fields) {
  if (!HasListeners()) return;
  nlohmann::json object = nlohmann::json::object();
  // A key given twice keeps its last value.
  for (const EventField& f : fields)
    std::visit([&](const auto& v) { object[f.key] = v; }, f.value);
  Emit(kind, object);
}

void EventStream::Emit(std::string_view kind, std::string_view text) {
  if (!HasListeners()) return;
  Emit(kind, nlohmann::json{{"text", text}});
}

int EventStream::AddListener(Listener listener) {
  ListenerState& state = State();
  state.entries.push_back({state.nextId, std::move(listener)});
  state.count.store(state.entries.size());
  // Ids only count up, so removing an old id again does not hit a later listener.
  return state.nextId++;
}

void EventStream::RemoveListener(int id) {
  ListenerState& state = State();
  std::erase_if(state.entries, [id](const Entry& e) { return e.id == id; });
  state.count.store(state.entries.size());
}

}  // namespace Engine
