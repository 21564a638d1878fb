/*
 * Passes changes of a component's enabled flag and its routine calls on to the World that owns the
 * running state.
 */
#include "platform/engine/component.h"

#include "platform/engine/world.h"

namespace Engine {

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // On an inactive object, before OnCreate or after destruction, only the flag changes and the
  // World is not called.
  if (!object || !object->ActiveInHierarchy() || !created || destroyed) return;
  World& world = object->GetWorld();
  if (value && !enabledState)
    world.EnableComponent(this);
  else if (!value && enabledState)
    world.DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  GetWorld().StopRoutine(handle);
}

void Component::StopAllRoutines() {
  GetWorld().StopAllRoutines(*this);
}

}  // namespace Engine
