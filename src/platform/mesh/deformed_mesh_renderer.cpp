/*
 * Works out on the CPU where a bone-deformed mesh lies in world space. SkinnedVertices takes one
 * matrix per bone from BoneMatrices and the influence cap from BonesPerVertex, then blends each
 * vertex from its weight record. Nothing is cached, so each call reflects the current bone
 * transforms, quality and mesh. Without a mesh both lists come back empty, and mismatched array
 * sizes throw.
 */
#include "platform/mesh/deformed_mesh_renderer.h"

#include "platform/engine/world.h"
#include "platform/errors.h"

#include <fmt/format.h>

namespace Engine {

int DeformedMeshRenderer::BonesPerVertex() const {
  switch (quality) {
    case SkinningQuality::OneBone:
      return 1;
    case SkinningQuality::TwoBones:
      return 2;
    case SkinningQuality::FourBones:
      return 4;
    case SkinningQuality::Auto:
    default:
      break;
  }
  const SceneObject* node = GetSceneObject();
  // A renderer on a node asks that node's world; one without a node falls back to the current
  // world, and with neither the cap is four.
  const World* world = node ? &node->GetWorld() : (World::HasCurrent() ? &World::Current() : nullptr);
  const BoneInfluenceLimit setting = world ? world->device.skinWeights : BoneInfluenceLimit::FourBones;
  switch (setting) {
    case BoneInfluenceLimit::OneBone:
      return 1;
    case BoneInfluenceLimit::TwoBones:
      return 2;
    default:
      return 4;
  }
}

std::vector<Mat4> DeformedMeshRenderer::BoneMatrices() const {
  std::vector<Mat4> out;
  if (!sharedMesh) return out;
  const std::vector<Mat4>& bindposes = sharedMesh->Bindposes();
  // The two lists are paired by position, so a count mismatch is refused before the loop indexes
  // the bind poses with a bone's number.
  if (bindposes.size() != bones.size())
    throw InvalidOperationError(
        fmt::format("The renderer has {} bones but its mesh {} bind poses.", bones.size(), bindposes.size()));
  const SceneObject* node = GetSceneObject();
  // Stands in for a bone whose handle yields nothing; without a node it is the identity, leaving
  // just the bind pose.
  const Mat4 still = node ? node->LocalToWorldMatrix() : Mat4(1.0f);
  out.reserve(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const SceneObject* bone = bones[i].Get();
    out.push_back((bone ? bone->LocalToWorldMatrix() : still) * bindposes[i]);
  }
  return out;
}

std::vector<Vec3> DeformedMeshRenderer::SkinnedVertices() const {
  std::vector<Vec3> out;
  if (!sharedMesh) return out;
  const std::vector<Mat4> matrices = BoneMatrices();
  const std::vector<Vec3>& vertices = sharedMesh->Vertices();
  const std::vector<BoneWeight>& weights = sharedMesh->BoneWeights();
  // Surplus weight records are accepted and ignored; too few would let the loop read past their
  // end.
  if (weights.size() < vertices.size())
    throw InvalidOperationError(
        fmt::format("The mesh has {} vertices but {} bone weight records.", vertices.size(), weights.size()));
  const int used = BonesPerVertex();
  out.reserve(vertices.size());
  for (size_t v = 0; v < vertices.size(); ++v) {
    const BoneWeight& w = weights[v];
    const int32_t index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    // Sums just the influences in use, so dividing by it restores a full weight of 1. Weights 0.5,
    // 0.3, 0.2 with two in use total 0.8 and become 0.625 and 0.375.
    float total = 0.0f;
    for (int k = 0; k < used; ++k)
      total += weight[k];
    // A vertex without weight stays where the mesh puts it, at the renderer's node.
    Vec3 p(0.0f);
    // This branch also keeps the division by the total below away from zero.
    if (total <= 0.0f) {
      const SceneObject* node = GetSceneObject();
      out.push_back(node ? node->TransformPoint(vertices[v]) : vertices[v]);
      continue;
    }
    for (int k = 0; k < used; ++k) {
      // A slot of zero weight is skipped before its index is checked, so an unused slot may hold
      // an index that matches no bone.
      if (weight[k] == 0.0f) continue;
      if (index[k] < 0 || static_cast<size_t>(index[k]) >= matrices.size())
        throw InvalidOperationError(
            fmt::format("Vertex {} uses bone {} of {} bones.", v, index[k], matrices.size()));
      p += (weight[k] / total) * Math::MultiplyPoint3x4(matrices[static_cast<size_t>(index[k])], vertices[v]);
    }
    out.push_back(p);
  }
  return out;
}

Bounds DeformedMeshRenderer::WorldBounds() const {
  const SceneObject* node = GetSceneObject();
  return TransformBounds(node ? node->LocalToWorldMatrix() : Mat4(1.0f), localBounds);
}

}  // namespace Engine
