#pragma once
// EventFields: the named values of one event on the event stream, so that code
// emitting an event needs no JSON library; the stream turns them into a JSON
// object where it hands them on.
//
//   Engine::EventStream::Emit(Engine::EventKind::Scene,
//                             Engine::EventFields{{"text", "scene MainMenu is up"}, {"scene", name}});
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

struct EventField {
  using Value = std::variant<std::string, int64_t, double, bool>;

  EventField(std::string_view k, std::string_view v) : key(k), value(std::string(v)) {}
  EventField(std::string_view k, const char* v) : key(k), value(std::string(v)) {}
  EventField(std::string_view k, std::string v) : key(k), value(std::move(v)) {}
  EventField(std::string_view k, bool v) : key(k), value(v) {}
  EventField(std::string_view k, double v) : key(k), value(v) {}
  EventField(std::string_view k, float v) : key(k), value(static_cast<double>(v)) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) EventField(std::string_view k, I v)
      : key(k), value(static_cast<int64_t>(v)) {}

  std::string key;
  Value value;
};

using EventFields = std::vector<EventField>;

}  // namespace Engine
