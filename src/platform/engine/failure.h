#pragma once
// The failure barrier of the frame loop. Game code runs from lifecycle hooks,
// routines, tween completions, UI events, dispatched actions and scene builders;
// what one of them throws is caught where the engine called it, logged as one
// error line, and the frame goes on with the next hook:
//
//   [World] OnUpdate of BackManager on 'Canvas/Back Button' threw: <what()>
//
// Only the innermost barrier sees a failure, so each is logged once. The decal
// system and the encrypted strings raise to their callers: they are called
// directly, and a hook that lets their errors pass is caught by its barrier.
//
// Cost: with zero-cost exceptions a try block around a call adds nothing on the
// path that does not throw; the report is out of line and allocates only then.
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

class Object;

// The plain name of a type: "BackManager" for Qor::BackManager (no namespace, no
// template arguments).
std::string PlainTypeName(const std::type_info& type);

// Logs the exception being handled; call it from a catch block only. `what` says
// which call failed ("OnUpdate", "a tween completion"); `owner` whom it belongs to:
// a component (its type and its object's path), a scene object (its path) or none.
// Never throws.
[[gnu::cold, gnu::noinline]] void ReportFailure(std::string_view what, const Object* owner) noexcept;

// Runs `call` behind a barrier.
template <class Call>
inline void Guarded(std::string_view what, const Object* owner, Call&& call) noexcept {
  try {
    call();
  } catch (...) {
    ReportFailure(what, owner);
  }
}

}  // namespace Engine
