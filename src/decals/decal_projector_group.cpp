/*
 * Finds the decals instance a projector group belongs to by searching upward from the group's
 * node.
 */
#include "decals/decal_projector_group.h"

#include "decals/generic_decals_base.h"

namespace Qor::DecalSystem {

GenericDecalsBase* DecalProjectorGroupBase::GetDecalsBase() const {
  const Engine::SceneObject* node = GetSceneObject();
  return node ? node->GetComponentInParent<GenericDecalsBase>() : nullptr;
}

}  // namespace Qor::DecalSystem
