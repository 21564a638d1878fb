#pragma once
// SkinnedDecalProjectorComponent: the projector component of skinned decals, with
// the common projector fields only (skinned targets are meshes; there is no minimizer).
#include "decals/generic_decal_projector_component.h"

namespace Qor::DecalSystem {

class SkinnedDecals;
class SkinnedDecalProjectorBase;
class SkinnedDecalsMesh;

class SkinnedDecalProjectorComponent
    : public GenericDecalProjectorComponent<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh> {
 public:
  SkinnedDecalProjectorComponent() = default;
  SkinnedDecalProjectorComponent(const SkinnedDecalProjectorComponent&) = default;
};

}  // namespace Qor::DecalSystem

class DS_SkinnedDecalProjector : public Qor::DecalSystem::SkinnedDecalProjectorComponent {
 public:
  DS_SkinnedDecalProjector() = default;
  DS_SkinnedDecalProjector(const DS_SkinnedDecalProjector&) = default;
};
