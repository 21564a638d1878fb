#pragma once
// SkinnedDecalsMesh: the decals mesh of skinned targets. Every decal vertex is kept
// twice: in the target's current pose (m_Vertices, in decals space), which the
// projector box selects and clips and from which the projected UVs come, and in
// the target's bind pose (m_OriginalVertices, also in decals space), which a
// skinned renderer draws. Each vertex carries the bone weights of its target
// vertex; the bones and bind poses of every target added are concatenated, one
// contiguous range per projector. Stored bind poses already include the inverse
// mesh-to-decals matrix, so a renderer under the decals node draws the stored
// vertices deformed exactly as the target is.
//
// Skinning is linear blending: the current-pose position of a vertex is
// (W2D * sum of weight * bone local-to-world * bind pose) applied to it, with at
// most 1, 2 or 4 influences as the skin quality says.
//
// As the static decals mesh does, Add leaves out what the cutter would throw away
// before any plane cuts it (SetPrefiltersAddedGeometry(false) keeps the whole target).
// Cost per Add: the per-bone matrices once, then one weighted matrix sum per
// vertex; the normals of culled-out-of-box vertices are never transformed.
#include "decals/array_arg.h"
#include "decals/generic_decals_mesh.h"
#include "decals/skinned_decal_projector_base.h"
#include "decals/skinned_decals.h"
#include "platform/engine/object.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/deformed_mesh_renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Qor::DecalSystem {

class SkinnedDecalsMesh
    : public GenericDecalsMesh<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh> {
 public:
  SkinnedDecalsMesh();
  explicit SkinnedDecalsMesh(DecalsType* decals);
  ~SkinnedDecalsMesh() override;

  std::vector<Engine::Vec3>& OriginalVertices() { return m_OriginalVertices; }
  const std::vector<Engine::Vec3>& OriginalVertices() const { return m_OriginalVertices; }
  std::vector<Engine::BoneWeight>& BoneWeights() { return m_BoneWeights; }
  const std::vector<Engine::BoneWeight>& BoneWeights() const { return m_BoneWeights; }
  const std::vector<Engine::Handle<Engine::SceneObject>>& Bones() const { return l_Bones; }
  const std::vector<Engine::Mat4>& BindPoses() const { return m_BindPoses; }

  // A whole skinned mesh with the bones that deform it.
  void Add(Engine::Mesh* mesh, ArrayArg<Engine::SceneObject*> bones, Engine::SkinningQuality skinQuality,
           const Engine::Mat4& worldToMeshMatrix, const Engine::Mat4& meshToWorldMatrix);
  void Add(ArrayArg<Engine::Vec3> vertices, ArrayArg<Engine::Vec3> normals, ArrayArg<Engine::Vec4> tangents,
           ArrayArg<Engine::Vec2> uvs, ArrayArg<Engine::Vec2> uv2s, ArrayArg<Engine::BoneWeight> boneWeights,
           ArrayArg<int32_t> triangles, ArrayArg<Engine::SceneObject*> bones,
           ArrayArg<Engine::Mat4> bindPoses, Engine::SkinningQuality skinQuality,
           const Engine::Mat4& worldToMeshMatrix, const Engine::Mat4& meshToWorldMatrix);
  // Besides the checks of the static form: one bone-weight record per vertex
  // (FormatError), every bone given (NullReferenceError), every weighted bone index
  // within the bones (ArgumentOutOfRangeError), every triangle index within the
  // vertices and whole triangles, and a skin quality the instance can apply
  // (Auto needs the engine setting one, two or four bones; InvalidOperationError).
  // Nothing is changed when a check fails, not even the bones.
  void Add(ArrayArg<Engine::Vec3> vertices, ArrayArg<Engine::Vec3> normals, ArrayArg<Engine::Vec4> tangents,
           ArrayArg<Engine::Color> colors, ArrayArg<Engine::Vec2> uvs, ArrayArg<Engine::Vec2> uv2s,
           ArrayArg<Engine::BoneWeight> boneWeights, ArrayArg<int32_t> triangles,
           ArrayArg<Engine::SceneObject*> bones, ArrayArg<Engine::Mat4> bindPoses,
           Engine::SkinningQuality skinQuality, const Engine::Mat4& worldToMeshMatrix,
           const Engine::Mat4& meshToWorldMatrix);

  void ClearAll() override;
  void RemoveRange(int start, int count) override;
  void RemoveRanges(const std::vector<IndexRun>& descendingRuns) override;
  // Moves the bind-pose vertices (only those) along their normals by the mesh offset.
  void OffsetActiveProjectorVertices() override;

  bool PrefiltersAddedGeometry() const { return prefilter; }
  void SetPrefiltersAddedGeometry(bool value) { prefilter = value; }

  // index - offset when index > upperIndex, else index.
  static int AdjustedIndex(int index, int upperIndex, int offset) {
    return index > upperIndex ? index - offset : index;
  }

  std::vector<Engine::Vec3> m_OriginalVertices;
  std::vector<Engine::BoneWeight> m_BoneWeights;
  std::vector<Engine::Handle<Engine::SceneObject>> l_Bones;
  std::vector<Engine::Mat4> m_BindPoses;

 protected:
  void SetRangesForAddedProjector(SkinnedDecalProjectorBase* projector) override;
  void RemoveRangesOfVertexAlignedLists(int lowerIndex, int count) override;
  int BoneIndexOffset(SkinnedDecalProjectorBase* projector) const override;
  void RemoveBonesAndAdjustBoneWeightIndices(SkinnedDecalProjectorBase* projector) override;
  void AdjustProjectorIndices(SkinnedDecalProjectorBase* projector, int vertexIndexOffset,
                              int triangleIndexOffset, int boneIndexOffset) override;

 private:
  struct Scratch;
  struct AddInput;
  void CheckAddPreconditions() const;
  int BonesPerVertex(Engine::SkinningQuality skinQuality) const;  // 0: none the instance can apply
  void InternalAdd(const AddInput& in, int bonesPerVertex);
  template <class F>
  void ForEachRemovableList(F&& apply);

  bool prefilter = true;
  std::unique_ptr<Scratch> scratch;
};

extern template class GenericDecalsMesh<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>;

}  // namespace Qor::DecalSystem
