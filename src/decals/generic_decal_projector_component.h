#pragma once
// GenericDecalProjectorComponent<D, P, DM>: a projector component of the decals
// instance type D.
#include "decals/generic_decal_projector_base_component.h"

namespace Qor::DecalSystem {

template <class D, class P, class DM>
class GenericDecalProjectorComponent : public GenericDecalProjectorBaseComponent {
 public:
  // The first instance of type D on the own node or its ancestors; nullptr without one.
  D* GetDecals() const {
    const Engine::SceneObject* node = GetSceneObject();
    return node ? node->GetComponentInParent<D>() : nullptr;
  }

 protected:
  GenericDecalProjectorComponent() = default;
  GenericDecalProjectorComponent(const GenericDecalProjectorComponent&) = default;
};

}  // namespace Qor::DecalSystem
