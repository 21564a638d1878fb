#pragma once
// SkinnedDecalsMeshCutter: the cutter of skinned decals meshes. Clipping is the
// shared algorithm on the current-pose vertices; a vertex made on a cut edge also
// gets the interpolated bind-pose position and blended bone weights, so it follows
// the bones as the points of the target around it do.
#include "decals/generic_decals_mesh_cutter.h"
#include "decals/skinned_decal_projector_base.h"
#include "decals/skinned_decals.h"
#include "decals/skinned_decals_mesh.h"

#include <array>

namespace Qor::DecalSystem {

// One bone influence while two records are blended.
struct BoneWeightElement {
  int32_t index = 0;
  float weight = 0.0f;
  // The negated comparison of the weights: sorting orders by weight, strongest first.
  int CompareTo(const BoneWeightElement& other) const {
    return weight > other.weight ? -1 : (weight < other.weight ? 1 : 0);
  }
};

class SkinnedDecalsMeshCutter
    : public GenericDecalsMeshCutter<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh> {
 public:
  SkinnedDecalsMeshCutter() = default;

  // The record of a point a factor t of the way from a to b: both records' weights
  // scaled by (1 - t) and t, pairs of one bone merged, the four strongest kept and
  // renormalised. Equal weights keep the order a's pairs, then b's.
  Engine::BoneWeight LerpBoneWeights(const Engine::BoneWeight& a, const Engine::BoneWeight& b, float t);

 protected:
  void InitializeDelegates() override;
  int CutEdgeUnoptimized(int offset, int indexA, int indexB, const Engine::Vec3& vertexA,
                         const Engine::Vec3& vertexB, bool isVertexAInside, float factor);

 private:
  std::array<BoneWeightElement, 8> m_BoneWeightElements{};  // reused by every blend
};

extern template class GenericDecalsMeshCutter<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>;

}  // namespace Qor::DecalSystem
