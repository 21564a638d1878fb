#pragma once
// GenericDecalProjector<D, P, DM>: a projector that knows the decals mesh (of type DM)
// holding it. The static decal path uses D = Decals, P = DecalProjectorBase,
// DM = DecalsMesh; the skinned path its own three types.
#include "decals/generic_decal_projector_base.h"

namespace Qor::DecalSystem {

template <class D, class P, class DM>
class GenericDecalProjector : public GenericDecalProjectorBase {
 public:
  // The decals mesh this projector is part of, or nullptr. Set by that mesh only.
  DM* DecalsMesh() const { return m_DecalsMesh; }

  DM* m_DecalsMesh = nullptr;

 protected:
  GenericDecalProjector() = default;
  // A copied projector is in no mesh: a mesh holds each projector at most once.
  GenericDecalProjector(const GenericDecalProjector& other) : GenericDecalProjectorBase() { (void)other; }
  GenericDecalProjector& operator=(const GenericDecalProjector&) = delete;
};

}  // namespace Qor::DecalSystem
