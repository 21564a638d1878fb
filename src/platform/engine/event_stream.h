#pragma once
// The runtime's event stream: what a session shows a person (panels shown and
// hidden, fades, scene switches, analytics events sent and dropped, ads, audio).
// Platform facilities and game code Emit; the runtime prints each event on its
// timeline and writes it as a JSON line. With no listener an Emit costs one check.
//
// Threads: HasListeners and Emit from any thread; listeners always run on the main
// thread. An event emitted elsewhere is copied and handed over through
// MainThread::Post (main_thread.h), like a log line: it keeps its place among its
// thread's log lines and events, and one emitted inside a simulated SDK's delivery
// arrives in delivery order. Listeners are added and removed on the main thread.
#include "platform/engine/event_fields.h"
#include "platform/engine/event_kinds.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>

namespace Engine {

class EventStream {
 public:
  using Listener = std::function<void(std::string_view kind, const nlohmann::json& fields)>;

  static bool HasListeners();
  // `fields` is a JSON object; "text" is what the timeline prints.
  static void Emit(std::string_view kind, const nlohmann::json& fields);
  // The same without JSON at the call: the fields become one JSON object here.
  static void Emit(std::string_view kind, const EventFields& fields);
  static void Emit(std::string_view kind, std::string_view text);
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  EventStream() = delete;
};

}  // namespace Engine
