#pragma once
// GenericDecalsMesh<D, P, DM>: the geometry of every decal of one decals instance
// (type D), with the bookkeeping of its projectors (type P). Each projector owns one
// contiguous vertex range and one contiguous range of the index list; the last
// projector added is the active one, whose ranges grow as target geometry is added
// and shrink as the cutter and the minimizer work on them. Removing a projector
// deletes its ranges and shifts those of later projectors.
//
// Lifetime: the mesh holds its projectors by pointer and does not own them; a
// projector must stay alive while it is in the mesh (RemoveProjector or ClearAll
// before destroying it). Destroying the mesh leaves its projectors alone, linked to
// nothing valid: ClearAll first to use them again. The decals instance is held by
// handle and reads as absent once destroyed.
// Not thread-safe.
//
// The member definitions are in generic_decals_mesh_impl.h, included by the one
// source file of each concrete mesh type, which instantiates the template.
#include "decals/decal_types.h"
#include "decals/generic_decals_mesh_base.h"
#include "platform/engine/object.h"

#include <algorithm>
#include <vector>

namespace Qor::DecalSystem {

template <class D, class P, class DM>
class GenericDecalsMesh : public GenericDecalsMeshBase {
 public:
  using DecalsType = D;
  using ProjectorType = P;

  ~GenericDecalsMesh() override;

  // Binds the mesh to an instance, stops preserving arrays and clears everything.
  void Initialize(D* decals);
  D* Decals() const { return m_Decals.Get(); }
  const std::vector<P*>& Projectors() const { return m_Projectors; }
  P* ActiveDecalProjector() const { return m_Projectors.empty() ? nullptr : m_Projectors.back(); }
  bool ContainsProjector(const P* projector) const;
  // Appends the projector as the new active one, with empty ranges at the end.
  void AddProjector(P* projector);
  // Deletes the projector's geometry. A projector of another mesh is ignored.
  // Removing the active projector leaves no projector active.
  void RemoveProjector(P* projector);
  virtual void ClearAll();

  // Snapshots of the arrays handed to renderers, kept by the decals instance.
  bool PreserveVertexColorArrays() const { return m_PreserveVertexColorArrays; }
  void SetPreserveVertexColorArrays(bool value);
  bool PreserveProjectedUVArrays() const { return m_PreserveProjectedUVArrays; }
  void SetPreserveProjectedUVArrays(bool value);
  bool PreserveProjectedUV2Arrays() const { return m_PreserveProjectedUV2Arrays; }
  void SetPreserveProjectedUV2Arrays(bool value);

  // Per-projector updates, called by the decals instance.
  void UpdateVertexColors(P* projector);
  void UpdateProjectedUV(P* projector);
  void UpdateProjectedUV2(P* projector);
  void CalculateProjectedUV1ForActiveProjector();
  void CalculateProjectedUV2ForActiveProjector();
  // Bends the active projector's normals towards its up axis; factor in [0, 1].
  void SmoothActiveProjectorNormals(float smoothFactor);
  // Moves the active projector's vertices along their normals by its mesh offset.
  virtual void OffsetActiveProjectorVertices() = 0;

  // Deletion on the active projector (used by the cutter and the minimizer).
  void RemoveTriangleAt(int index) { RemoveTrianglesAt(index, 1); }
  // Removes count triangles (3 * count index entries) starting at entry index.
  void RemoveTrianglesAt(int index, int count);
  // Removes the triangles starting at the given index-list positions (ascending,
  // multiples of 3) in one pass, keeping the order of the rest.
  void RemoveTriangles(const std::vector<int>& ascendingPositions);
  // Renumbers every index entry from lowerTriangleIndex on through removed.
  void AdjustTriangleIndices(int lowerTriangleIndex, const RemovedIndices& removed);
  // Deletes the removed vertices from every vertex-aligned list, in one pass.
  void RemoveIndices(const RemovedIndices& removed);
  void RemoveAndAdjustIndices(int lowerTriangleIndex, const RemovedIndices& removed);
  // Removes [start, start + count) from the lists the instance's modes fill.
  virtual void RemoveRange(int start, int count) = 0;
  // Removes several ranges, given from the highest down. The default removes them
  // one by one; meshes override it with one pass over each list.
  virtual void RemoveRanges(const std::vector<IndexRun>& descendingRuns);

  std::vector<std::vector<Engine::Color>> m_PreservedVertexColorArrays;
  std::vector<std::vector<Engine::Vec2>> m_PreservedProjectedUVArrays;
  std::vector<std::vector<Engine::Vec2>> m_PreservedProjectedUV2Arrays;

 protected:
  GenericDecalsMesh() = default;
  explicit GenericDecalsMesh(D* decals) : m_Decals(decals) {}

  void RecalculateUVs() override;
  bool HasUV2LightmappingMode() const override;
  void RecalculateUV2s() override;
  void RecalculateTangents() override;
  bool IsApplicationPlaying() const override;

  virtual void SetRangesForAddedProjector(P* projector);
  virtual void RemoveRangesOfVertexAlignedLists(int lowerIndex, int count);
  virtual int BoneIndexOffset(P* projector) const;
  virtual void RemoveBonesAndAdjustBoneWeightIndices(P* projector);
  virtual void AdjustProjectorIndices(P* projector, int vertexIndexOffset, int triangleIndexOffset,
                                      int boneIndexOffset);

  void CalculateProjectedUV(P* projector);
  void CalculateProjectedUV2(P* projector);
  void CalculateProjectedTangents(P* projector);
  // The decals instance or an InvalidOperationError naming the missing instance.
  D& RequireDecals() const;

  Engine::Handle<D> m_Decals;
  std::vector<P*> m_Projectors;  // in the order added; the last one is active
  bool m_PreserveVertexColorArrays = false;
  bool m_PreserveProjectedUVArrays = false;
  bool m_PreserveProjectedUV2Arrays = false;

 private:
  void ResetMeshLink(P* projector);
  void RequireMember(const P* projector) const;
  // Erases entries [start, start + count) of a list that may be shorter.
  template <class T>
  static void EraseClamped(std::vector<T>& list, int start, int count);
};

// Erases the runs (given from the highest down) from a list in one pass.
template <class T>
void EraseRuns(std::vector<T>& list, const std::vector<IndexRun>& descendingRuns) {
  if (descendingRuns.empty()) return;
  size_t write = std::min(static_cast<size_t>(descendingRuns.back().start), list.size());
  size_t read = write;
  for (auto run = descendingRuns.rbegin(); run != descendingRuns.rend(); ++run) {
    size_t start = std::min(static_cast<size_t>(run->start), list.size());
    for (; read < start; ++read, ++write)
      list[write] = std::move(list[read]);
    read = std::min(static_cast<size_t>(run->start + run->count), list.size());
  }
  for (; read < list.size(); ++read, ++write)
    list[write] = std::move(list[read]);
  list.resize(write);
}

}  // namespace Qor::DecalSystem
