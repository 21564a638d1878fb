/*
 * Guards a projector's blend value and derives, from the scene node it sits on, its decals
 * instance, its unscaled matrix and its world box.
 */
#include "decals/generic_decal_projector_base_component.h"

#include "decals/generic_decal_projector_base.h"
#include "decals/generic_decals_base.h"
#include "platform/errors.h"

namespace Qor::DecalSystem {

void GenericDecalProjectorBaseComponent::SetVertexColorBlending(float value) {
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(value >= 0.0f && value <= 1.0f))
    throw Engine::ArgumentOutOfRangeError("The blend value has to be in [0.0f, 1.0f].");
  m_VertexColorBlending = value;
}

GenericDecalsBase* GenericDecalProjectorBaseComponent::GetDecalsBase() const {
  const Engine::SceneObject* node = GetSceneObject();
  return node ? node->GetComponentInParent<GenericDecalsBase>() : nullptr;
}

Engine::Mat4 GenericDecalProjectorBaseComponent::UnscaledLocalToWorldMatrix() const {
  const Engine::SceneObject* node = GetSceneObject();
  if (!node) return Engine::Mat4(1.0f);
  return Engine::Math::TRS(node->Position(), node->Rotation(), Engine::Vec3(1.0f));
}

Engine::Bounds GenericDecalProjectorBaseComponent::WorldBounds() const {
  const Engine::SceneObject* node = GetSceneObject();
  // The scale is passed apart from the matrix, so it counts once. Without a node: identity and
  // size 1, so y runs from 0 to -1.
  return ProjectorWorldBounds(UnscaledLocalToWorldMatrix(), node ? node->LocalScale() : Engine::Vec3(1.0f));
}

}  // namespace Qor::DecalSystem
