#pragma once
// DecalProjectorBase: the projector type of static decals meshes.
#include "decals/generic_decal_projector.h"

namespace Qor::DecalSystem {

class Decals;
class DecalsMesh;

class DecalProjectorBase : public GenericDecalProjector<Decals, DecalProjectorBase, DecalsMesh> {
 protected:
  DecalProjectorBase() = default;
  DecalProjectorBase(const DecalProjectorBase&) = default;
};

}  // namespace Qor::DecalSystem
