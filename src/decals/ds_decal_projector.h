#pragma once
// DS_DecalProjector: the projector component the game's scenes place under a DS_Decals node.
#include "decals/decal_projector_component.h"

class DS_DecalProjector : public Qor::DecalSystem::DecalProjectorComponent {
 public:
  DS_DecalProjector() = default;
  DS_DecalProjector(const DS_DecalProjector&) = default;
};
