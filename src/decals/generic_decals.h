#pragma once
// GenericDecals<D, P, DM>: a decals instance bound to its decals mesh type DM and
// projector type P, so that the static and the skinned paths share the code of the
// mesh, the cutter and the projectors.
#include "decals/generic_decals_base.h"

namespace Qor::DecalSystem {

template <class D, class P, class DM>
class GenericDecals : public GenericDecalsBase {
 public:
  using DecalsType = D;
  using ProjectorType = P;
  using DecalsMeshType = DM;

 protected:
  GenericDecals() = default;
  GenericDecals(const GenericDecals&) = default;
};

}  // namespace Qor::DecalSystem
