/*
 * Turns animation, panel and popup happenings into events on the engine's stream. Each public
 * reporter returns early when nobody listens, then gathers the component's path and a readable
 * text and emits them as named fields. Element events go through one shared helper that adds the
 * effect's type and state.
 */
#include "ui_animation/ui_timeline.h"

#include "core/type_name.h"
#include "platform/engine/event_stream.h"
#include "ui_animation/ui_element_animation.h"

#include <fmt/core.h>

#include <typeinfo>

namespace UIAnimation::Timeline {

namespace {

std::string PathOf(const Engine::Component& c) {
  // A component without a scene object still gets a printable path.
  return c.GetSceneObject() ? c.GetSceneObject()->Path() : std::string("(detached)");
}

// Does not check for listeners itself; both callers do so first, which also saves them formatting
// the text.
void Element(const UIElementAnimation& element, const char* state, std::string text) {
  const std::string path = PathOf(element);
  Engine::EventStream::Emit(Engine::EventKind::Animation,
                            Engine::EventFields{{"text", fmt::format("'{}' {}", path, text)},
                                                {"element", path},
                                                {"effect", Qor::Common::PlainTypeName(typeid(element))},
                                                {"state", state}});
}

}  // namespace

bool Listening() {
  return Engine::EventStream::HasListeners();
}

void Panel(const Engine::Component& panel, std::string_view what) {
  if (!Listening()) return;
  const std::string path = PathOf(panel);
  Engine::EventStream::Emit(
      Engine::EventKind::Panel,
      Engine::EventFields{{"text", fmt::format("'{}' {}", path, what)}, {"panel", path}});
}

void Animation(const Engine::Component& who, std::string_view what) {
  if (!Listening()) return;
  const std::string path = PathOf(who);
  Engine::EventStream::Emit(
      Engine::EventKind::Animation,
      Engine::EventFields{{"text", fmt::format("'{}' {}", path, what)}, {"element", path}});
}

void ElementStarts(const UIElementAnimation& element, bool show) {
  if (!Listening()) return;
  Element(element, show ? "show" : "hide",
          fmt::format("{} ({})", show ? "shows" : "hides", Qor::Common::PlainTypeName(typeid(element))));
}

void ElementEnds(const UIElementAnimation& element, bool shown) {
  if (!Listening()) return;
  // State and text are the same word here: an element at path Shop that ends a show gives the text
  // 'Shop' shown.
  Element(element, shown ? "shown" : "hidden", shown ? "shown" : "hidden");
}

void Popup(const Engine::Component& popups, std::string_view what) {
  if (!Listening()) return;
  const std::string path = PathOf(popups);
  // Unlike the other events, the text is the message alone; the path is carried only in its own
  // field.
  Engine::EventStream::Emit(Engine::EventKind::Popup, Engine::EventFields{{"text", what}, {"popup", path}});
}

}  // namespace UIAnimation::Timeline
