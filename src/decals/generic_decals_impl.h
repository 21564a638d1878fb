/*
 * Checks that guard the hand-over of a decals mesh to renderers. UpdateDecalsMeshes comes first
 * and drops the old snapshots; the three refresh operations later compare the snapshots' total
 * length with the mesh's current list. Each refresh tests in turn the link, the instance's mode,
 * the preserve flag and the length, and throws at the first mismatch. Filling the snapshots is
 * left to the overrides.
 */
#pragma once
// Member definitions of GenericDecals<D, P, DM>. Include this only in the source
// file that instantiates the template for one concrete instance type.
#include "decals/generic_decals.h"
#include "platform/errors.h"

#include <vector>

namespace Qor::DecalSystem {

namespace detail {
// One mesh list may be spread over several arrays: lengths 3 and 2 match a list of 5. No arrays
// give 0, which matches only an empty list.
template <class T>
size_t TotalLength(const std::vector<std::vector<T>>& arrays) {
  size_t total = 0;
  for (const auto& a : arrays)
    total += a.size();
  return total;
}
}  // namespace detail

template <class D, class P, class DM>
void GenericDecals<D, P, DM>::RequireLinkedMesh(DM* decalsMesh) const {
  if (!decalsMesh) throw Engine::NullReferenceError("The passed decals mesh is null.");
  // A mesh without a living instance has a null Decals(), which differs from this, so it is
  // refused here too.
  if (static_cast<const GenericDecalsBase*>(decalsMesh->Decals()) != this)
    throw Engine::InvalidOperationError("The decals mesh is not linked to this decals instance.");
}

template <class D, class P, class DM>
void GenericDecals<D, P, DM>::UpdateDecalsMeshes(DM* decalsMesh) {
  RequireLinkedMesh(decalsMesh);
  // Cleared before an override adds new arrays, so that leftovers of an earlier update don't count
  // in the total length checked later.
  decalsMesh->m_PreservedVertexColorArrays.clear();
  decalsMesh->m_PreservedProjectedUVArrays.clear();
  decalsMesh->m_PreservedProjectedUV2Arrays.clear();
}

template <class D, class P, class DM>
void GenericDecals<D, P, DM>::UpdateVertexColors(DM* decalsMesh) {
  RequireLinkedMesh(decalsMesh);
  if (!UseVertexColors()) throw Engine::InvalidOperationError("Vertex colors are not used.");
  if (!decalsMesh->PreserveVertexColorArrays())
    throw Engine::InvalidOperationError(
        "Vertex colors can only be updated if the decals mesh preserves them.");
  if (detail::TotalLength(decalsMesh->m_PreservedVertexColorArrays) != decalsMesh->VertexColors().size())
    throw Engine::InvalidOperationError(
        "The preserved vertex color count doesn't match the one from the decals mesh. Avoid changes on the "
        "decals mesh which affect the number of vertices, after it was used to update the decals instance as "
        "preserving arrays are used.");
}

template <class D, class P, class DM>
void GenericDecals<D, P, DM>::UpdateProjectedUVs(DM* decalsMesh) {
  RequireLinkedMesh(decalsMesh);
  if (!IsProjected(CurrentUVMode()))
    throw Engine::InvalidOperationError("The current uv mode is not projecting.");
  if (!decalsMesh->PreserveProjectedUVArrays())
    throw Engine::InvalidOperationError(
        "Projected UVs can only be updated if the decals mesh preserves them.");
  // UVs() recomputes outdated projected UVs before its size is taken, so a call that passes leaves
  // the list current for the override. Coming last, it costs nothing when an earlier check
  // refuses.
  if (detail::TotalLength(decalsMesh->m_PreservedProjectedUVArrays) != decalsMesh->UVs().size())
    throw Engine::InvalidOperationError(
        "The preserved UV count doesn't match the one from the decals mesh. Avoid changes on the decals mesh "
        "which affect the number of vertices, after it was used to update the decals instance as preserving "
        "arrays are used.");
}

template <class D, class P, class DM>
void GenericDecals<D, P, DM>::UpdateProjectedUV2s(DM* decalsMesh) {
  RequireLinkedMesh(decalsMesh);
  if (!IsProjected(CurrentUV2Mode()))
    throw Engine::InvalidOperationError("The current uv2 mode is not projecting.");
  if (!decalsMesh->PreserveProjectedUV2Arrays())
    throw Engine::InvalidOperationError(
        "Projected UV2s can only be updated if the decals mesh preserves them.");
  // As with UVs(), reading the size triggers the recalculation; VertexColors() is a plain accessor
  // and does not.
  if (detail::TotalLength(decalsMesh->m_PreservedProjectedUV2Arrays) != decalsMesh->UV2s().size())
    throw Engine::InvalidOperationError(
        "The preserved UV2 count doesn't match the one from the decals mesh. Avoid changes on the decals "
        "mesh "
        "which affect the number of vertices, after it was used to update the decals instance as preserving "
        "arrays are used.");
}

}  // namespace Qor::DecalSystem
