/*
 * Makes the vertex that appears where a triangle edge is cut and gives it a blended entry in the
 * per-vertex lists in use. CutEdgeUnoptimized reads both endpoints, appends the new values and
 * records the edge in m_CutEdges, while LerpBoneWeights joins the two bone records.
 * InitializeDelegates hands this code to the shared cutter as two callbacks. Blends share the
 * buffer m_BoneWeightElements, so one cutter cannot blend on two threads at once.
 */
#include "decals/skinned_decals_mesh_cutter.h"

#include "decals/generic_decals_mesh_cutter_impl.h"

#include <algorithm>

namespace Qor::DecalSystem {

// Counterpart of the extern template declaration in the header: the shared cutter's code for the
// skinned types is generated here, which needs the implementation header above.
template class GenericDecalsMeshCutter<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>;

using Engine::BoneWeight;
using Engine::Vec3;

// With a = bone 2 at 0.6 and bone 5 at 0.4, b = bone 5 at 1.0 and t = 0.25, the scaled weights are
// 0.45, 0.3 and 0.25; bone 5 merges to 0.55 and comes out first, bone 2 second at 0.45.
BoneWeight SkinnedDecalsMeshCutter::LerpBoneWeights(const BoneWeight& a, const BoneWeight& b, float t) {
  auto& e = m_BoneWeightElements;
  e[0] = {a.boneIndex0, (1.0f - t) * a.weight0};
  e[1] = {a.boneIndex1, (1.0f - t) * a.weight1};
  e[2] = {a.boneIndex2, (1.0f - t) * a.weight2};
  e[3] = {a.boneIndex3, (1.0f - t) * a.weight3};
  e[4] = {b.boneIndex0, t * b.weight0};
  e[5] = {b.boneIndex1, t * b.weight1};
  e[6] = {b.boneIndex2, t * b.weight2};
  e[7] = {b.boneIndex3, t * b.weight3};

  // one element per bone
  for (size_t u = 0; u < 4; ++u)
    for (size_t v = 4; v < 8; ++v)
      if (e[u].index == e[v].index) {
        // Emptying b's slot after moving its weight keeps that weight from being counted twice.
        e[u].weight += e[v].weight;
        e[v] = {0, 0.0f};
      }

  std::stable_sort(e.begin(), e.end(),
                   [](const BoneWeightElement& x, const BoneWeightElement& y) { return x.CompareTo(y) < 0; });
  // Dropping the weaker influences can leave less than one: 0.3, 0.2, 0.2 and 0.2 kept beside a
  // lost 0.1 sum to 0.9, so 0.3 becomes about 0.333.
  const float sum = e[0].weight + e[1].weight + e[2].weight + e[3].weight;
  // Two records without weight blend into one: the vertex takes the first bone.
  const float scale = sum > 0.0f ? 1.0f / sum : 0.0f;
  BoneWeight out;
  out.boneIndex0 = e[0].index;
  out.boneIndex1 = e[1].index;
  out.boneIndex2 = e[2].index;
  out.boneIndex3 = e[3].index;
  out.weight0 = sum > 0.0f ? e[0].weight * scale : 1.0f;
  out.weight1 = e[1].weight * scale;
  out.weight2 = e[2].weight * scale;
  out.weight3 = e[3].weight * scale;
  return out;
}

int SkinnedDecalsMeshCutter::CutEdgeUnoptimized(int, int indexA, int indexB, const Vec3& vertexA,
                                                const Vec3& vertexB, bool isVertexAInside, float factor) {
  SkinnedDecalsMesh& mesh = *m_DecalsMesh;
  const SkinnedDecals& decals = *mesh.Decals();
  ::Qor::DecalSystem::CutEdge edge(indexA, indexB);
  // Taken before the appends, so it is the index the new vertex will get.
  const int newIndex = static_cast<int>(mesh.m_Vertices.size());
  const float t = Engine::Math::Clamp01(factor);
  const size_t a = static_cast<size_t>(indexA), b = static_cast<size_t>(indexB);

  // Values first: appending may move the lists the endpoints are read from.
  const Vec3 originalA = mesh.m_OriginalVertices[a], originalB = mesh.m_OriginalVertices[b];
  const Vec3 normalA = mesh.m_Normals[a], normalB = mesh.m_Normals[b];
  const BoneWeight weightsA = mesh.m_BoneWeights[a], weightsB = mesh.m_BoneWeights[b];
  mesh.m_Vertices.push_back(vertexA + (vertexB - vertexA) * t);
  mesh.m_OriginalVertices.push_back(originalA + (originalB - originalA) * t);
  mesh.m_Normals.push_back(normalA + (normalB - normalA) * t);  // not renormalised
  mesh.m_BoneWeights.push_back(LerpBoneWeights(weightsA, weightsB, factor));
  // The new vertex sits at the end of the lists, so the active projector's range grows by one to
  // take it in.
  m_ActiveProjector->m_DecalsMeshUpperVertexIndex += 1;

  // The optional lists grow under the mode that fills them; a missed append here would shift the
  // entries of later vertices against m_Vertices.
  if (decals.CurrentTangentsMode() == TangentsMode::Target) {
    const Engine::Vec4 tangentA = mesh.m_Tangents[a], tangentB = mesh.m_Tangents[b];
    mesh.m_Tangents.push_back(tangentA + (tangentB - tangentA) * t);
  }
  if (decals.UseVertexColors()) {
    const Engine::Color targetA = mesh.m_TargetVertexColors[a], targetB = mesh.m_TargetVertexColors[b];
    const Engine::Color colorA = mesh.m_VertexColors[a], colorB = mesh.m_VertexColors[b];
    mesh.m_TargetVertexColors.push_back(Engine::Math::Lerp(targetA, targetB, t));
    mesh.m_VertexColors.push_back(Engine::Math::Lerp(colorA, colorB, t));
  }
  if (IsTargetChannel(decals.CurrentUVMode())) {
    const Engine::Vec2 uvA = mesh.m_UVs[a], uvB = mesh.m_UVs[b];
    mesh.m_UVs.push_back(uvA + (uvB - uvA) * t);
  }
  if (IsTargetChannel(decals.CurrentUV2Mode())) {
    const Engine::Vec2 uvA = mesh.m_UV2s[a], uvB = mesh.m_UV2s[b];
    mesh.m_UV2s.push_back(uvA + (uvB - uvA) * t);
  }

  // The new vertex replaces the outside end of the edge: with A inside, the second end becomes
  // newIndex.
  if (isVertexAInside)
    edge.newVertex2Index = newIndex;
  else
    edge.newVertex1Index = newIndex;
  m_CutEdges.AddEdge(edge);
  return newIndex;
}

void SkinnedDecalsMeshCutter::InitializeDelegates() {
  // Both callbacks capture this, so they must not outlive the cutter.
  m_CreateCutEdgeDelegate = [this](int offset, int a, int b, const Vec3& va, const Vec3& vb, bool inside,
                                   float factor) {
    return CutEdgeUnoptimized(offset, a, b, va, vb, inside, factor);
  };
  m_GetCutEdgeDelegate = [this](int offset, int a, int b, const Vec3& va, const Vec3& vb, bool inside,
                                float factor) { return CutEdge(offset, a, b, va, vb, inside, factor); };
}

}  // namespace Qor::DecalSystem
