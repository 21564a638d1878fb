#pragma once
// GenericDecals<D, P, DM>: a decals instance bound to its decals mesh type DM and
// projector type P, so that the static and the skinned paths share the code of the
// mesh, the cutter and the projectors.
//
// The update operations hand a decals mesh's lists to the instance's renderers.
// Here they only validate (the mesh is given and linked with this instance, and
// the preserved arrays they refresh are there and match); the instance type
// overrides each one, calls this first and then fills its renderers.
//
// The member definitions are in generic_decals_impl.h, included by the one source
// file of each concrete instance type, which instantiates the template.
#include "decals/generic_decals_base.h"

namespace Qor::DecalSystem {

template <class D, class P, class DM>
class GenericDecals : public GenericDecalsBase {
 public:
  using DecalsType = D;
  using ProjectorType = P;
  using DecalsMeshType = DM;

  // Shows the whole mesh in the renderers; forgets the arrays preserved so far.
  virtual void UpdateDecalsMeshes(DM* decalsMesh);
  // Refresh the renderers' colours, UVs or UV2s from the mesh, through the arrays
  // it preserved at the last UpdateDecalsMeshes (its vertex count must not have
  // changed since).
  virtual void UpdateVertexColors(DM* decalsMesh);
  virtual void UpdateProjectedUVs(DM* decalsMesh);
  virtual void UpdateProjectedUV2s(DM* decalsMesh);

 protected:
  GenericDecals() = default;
  GenericDecals(const GenericDecals&) = default;

 private:
  void RequireLinkedMesh(DM* decalsMesh) const;
};

}  // namespace Qor::DecalSystem
