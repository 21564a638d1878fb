#pragma once
// SkinnedDecalProjectorBase: the projector type of skinned decals meshes. Beside
// its vertex and index ranges it owns the range of bones (and bind poses) that the
// targets added while it was active brought into the mesh.
#include "decals/generic_decal_projector.h"

#include <cstdint>

namespace Qor::DecalSystem {

class SkinnedDecals;
class SkinnedDecalsMesh;
class SkinnedDecalProjectorBase;

class SkinnedDecalProjectorBase
    : public GenericDecalProjector<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh> {
 public:
  int32_t DecalsMeshLowerBonesIndex() const { return m_DecalsMeshLowerBonesIndex; }
  void SetDecalsMeshLowerBonesIndex(int32_t value) { m_DecalsMeshLowerBonesIndex = value; }
  int32_t DecalsMeshUpperBonesIndex() const { return m_DecalsMeshUpperBonesIndex; }
  void SetDecalsMeshUpperBonesIndex(int32_t value) { m_DecalsMeshUpperBonesIndex = value; }
  int DecalsMeshBonesCount() const { return m_DecalsMeshUpperBonesIndex - m_DecalsMeshLowerBonesIndex + 1; }

  // Inclusive bounds in the mesh's bone list; upper = lower - 1 without bones.
  int32_t m_DecalsMeshLowerBonesIndex = 0;
  int32_t m_DecalsMeshUpperBonesIndex = -1;

 protected:
  SkinnedDecalProjectorBase() = default;
  SkinnedDecalProjectorBase(const SkinnedDecalProjectorBase&) = default;
};

}  // namespace Qor::DecalSystem
