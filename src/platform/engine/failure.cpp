/*
 * Builds the error line for a caught exception from the failed call's name, the owner's
 * description and the message of the exception in flight.
 */
#include "platform/engine/failure.h"

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace Engine {

std::string PlainTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments go first, as they may contain "::": "A::Box<B::C>" becomes "A::Box", then
  // "Box". The other order would leave "C>".
  if (const size_t angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

namespace {

std::string Reason() {
  try {
    // Rethrows the exception being handled to learn its type; with none in flight this would
    // terminate the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

// " of BackManager on 'Canvas/Back Button'", or " on 'Canvas'", or nothing.
std::string OwnerText(const Object* owner) {
  if (!owner) return {};
  if (const auto* c = dynamic_cast<const Component*>(owner)) {
    std::string text = " of " + PlainTypeName(typeid(*c));
    if (const SceneObject* o = c->GetSceneObject()) text += " on '" + o->Path() + "'";
    return text;
  }
  if (const auto* o = dynamic_cast<const SceneObject*>(owner)) return " on '" + o->Path() + "'";
  return " of '" + owner->Name() + "'";
}

}  // namespace

void ReportFailure(std::string_view what, const Object* owner) noexcept {
  try {
    Log::Error("[World] " + std::string(what) + OwnerText(owner) + " threw: " + Reason());
  } catch (...) {
    // Out of memory while reporting, or a log sink that throws: nothing more to do.
  }
}

}  // namespace Engine
