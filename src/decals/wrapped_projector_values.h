#pragma once
// What a wrapped projector (static or skinned) reads from its component and node,
// with the values of a default component once either is gone.
#include "decals/generic_decal_projector_base_component.h"
#include "platform/engine/scene_object.h"

namespace Qor::DecalSystem::detail {

inline Engine::Vec3 WrappedPosition(const Engine::SceneObject* node) {
  return node ? node->Position() : Engine::Vec3(0.0f);
}
inline Engine::Quat WrappedRotation(const Engine::SceneObject* node) {
  return node ? node->Rotation() : Engine::Quat(1, 0, 0, 0);
}
inline Engine::Vec3 WrappedScale(const Engine::SceneObject* node) {
  return node ? node->LocalScale() : Engine::Vec3(1.0f);
}

}  // namespace Qor::DecalSystem::detail
