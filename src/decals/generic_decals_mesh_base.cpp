/*
 * Each getter runs the derived mesh's recalculation hook, then returns a reference to the member
 * list itself, not a copy.
 */
#include "decals/generic_decals_mesh_base.h"

#include "platform/errors.h"

namespace Qor::DecalSystem {

std::vector<Engine::Vec2>& GenericDecalsMeshBase::UVs() {
  RecalculateUVs();
  return m_UVs;
}

std::vector<Engine::Vec2>& GenericDecalsMeshBase::UV2s() {
  // Tested before recalculating, so a refused call changes no UV2s; it applies even when they are
  // already current.
  if (HasUV2LightmappingMode() && IsApplicationPlaying())
    throw Engine::InvalidOperationError(
        "The lightmap for the UV2s can not be recalculated if the application is playing!");
  RecalculateUV2s();
  return m_UV2s;
}

std::vector<Engine::Vec4>& GenericDecalsMeshBase::Tangents() {
  RecalculateTangents();
  return m_Tangents;
}

}  // namespace Qor::DecalSystem
