/*
 * Keeps the geometry of several projectors in shared vertex-aligned lists plus one index list,
 * where each projector owns a contiguous range. Projectors are appended and the newest becomes
 * active, so its ranges end where the lists end; cutting and deletion depend on that. Removing a
 * projector closes the gap and shifts the ranges and indices behind it. Projected uvs and tangents
 * are filled lazily: flags on each projector say whether its values are current, and the
 * Recalculate methods handle those that are not. The decals instance supplies modes, rectangles
 * and matrices.
 */
#pragma once
// Member definitions of GenericDecalsMesh<D, P, DM>. Include this only in the source
// file that instantiates the template for one concrete mesh type.
#include "decals/generic_decals_mesh.h"
#include "platform/engine/world.h"
#include "platform/errors.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace Qor::DecalSystem {

namespace detail {
inline constexpr const char* kNotInitialized = "Decals mesh is not initialized with a decals instance.";
inline constexpr const char* kNotPart = "Projector is not part of the decals mesh.";
inline constexpr const char* kNoPreservingInstance =
    "Unable to set preserving value while no valid decals instance is set.";

// tint * (base + target * blending), per channel.
inline Engine::Color BlendedVertexColor(const Engine::Color& tint, const Engine::Color& base,
                                        const Engine::Color& target, float blending) {
  return {tint.r * (base.r + target.r * blending), tint.g * (base.g + target.g * blending),
          tint.b * (base.b + target.b * blending), tint.a * (base.a + target.a * blending)};
}
inline Engine::Color ScaledColor(const Engine::Color& c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a * f};
}

// The rectangle a projector's index selects, or an IndexOutOfRangeError.
inline const UVRectangle& RectangleAt(const std::vector<UVRectangle>* rectangles, int index,
                                      const char* message) {
  if (!rectangles || index < 0 || static_cast<size_t>(index) >= rectangles->size())
    throw Engine::IndexOutOfRangeError(message);
  return (*rectangles)[static_cast<size_t>(index)];
}
inline constexpr const char* kBadUV1Rectangle =
    "The uv rectangle index of the projector is not a valid index within the decals uv rectangles array!";
inline constexpr const char* kBadUV2Rectangle =
    "The uv2 rectangle index of the projector is not a valid index within the decals uv2 rectangles array!";

// Overwrites entry i or appends at the end. An index past the end is not padded for, so callers
// fill the list up to their lower index first and then go upwards one by one.
template <class T>
void WriteAt(std::vector<T>& list, size_t i, const T& value) {
  if (i < list.size())
    list[i] = value;
  else
    list.push_back(value);
}
}  // namespace detail

// The link is cleared only while it still names this mesh, so an instance that is linked to
// another mesh keeps that link.
template <class D, class P, class DM>
GenericDecalsMesh<D, P, DM>::~GenericDecalsMesh() {
  // The projectors are not touched: they may be gone already. One that outlives the
  // mesh still names it and is refused by other meshes; ClearAll first to reuse it.
  if (D* decals = m_Decals.Get(); decals && decals->LinkedDecalsMesh() == this)
    decals->SetLinkedDecalsMesh(nullptr);
}

template <class D, class P, class DM>
D& GenericDecalsMesh<D, P, DM>::RequireDecals() const {
  D* decals = m_Decals.Get();
  if (!decals) throw Engine::InvalidOperationError(detail::kNotInitialized);
  return *decals;
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RequireMember(const P* projector) const {
  if (!ContainsProjector(projector)) throw Engine::ArgumentError(detail::kNotPart);
}

// Preserving is switched off because the setters permit it according to the modes of the instance
// set at that time. ClearAll then releases the projectors and empties the lists, so no geometry is
// carried over to the new instance.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::Initialize(D* decals) {
  m_Decals = decals;
  m_PreserveVertexColorArrays = m_PreserveProjectedUVArrays = m_PreserveProjectedUV2Arrays = false;
  m_PreservedVertexColorArrays.clear();
  m_PreservedProjectedUVArrays.clear();
  m_PreservedProjectedUV2Arrays.clear();
  ClearAll();
}

template <class D, class P, class DM>
bool GenericDecalsMesh<D, P, DM>::ContainsProjector(const P* projector) const {
  return projector && std::find(m_Projectors.begin(), m_Projectors.end(), projector) != m_Projectors.end();
}

// All checks come before the first change, so a refused projector leaves the mesh as it was. The
// previous active projector loses its flag but keeps its geometry; the new one now owns the tail
// of the lists.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::AddProjector(P* projector) {
  if (!projector) throw Engine::ArgumentNullError("Projector parameter is not allowed to be null!");
  if (projector->DecalsMesh() != nullptr)
    throw Engine::InvalidOperationError("Projector is already used in this or another instance!");
  D* decals = m_Decals.Get();
  if (!decals) throw Engine::NullReferenceError("Projectors can only be added if the decals is not null!");
  GenericDecalsMeshBase* linked = decals->LinkedDecalsMesh();
  if (linked && linked != this)
    throw Engine::InvalidOperationError("The decals instance is already linked to another decals mesh.");

  if (P* previous = ActiveDecalProjector()) previous->m_IsActiveProjector = false;
  m_Projectors.push_back(projector);
  projector->m_DecalsMesh = static_cast<DM*>(this);
  projector->m_IsActiveProjector = true;
  SetRangesForAddedProjector(projector);
  decals->SetLinkedDecalsMesh(this);
}

// The new range is empty and starts at the end of the lists: lower is the size and upper one less.
// With 24 vertices and 36 indices it is 24..23 and 36..35, so loops from lower to upper do
// nothing.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::SetRangesForAddedProjector(P* projector) {
  projector->m_DecalsMeshLowerVertexIndex = static_cast<int32_t>(m_Vertices.size());
  projector->m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(m_Vertices.size()) - 1;
  projector->m_DecalsMeshLowerTriangleIndex = static_cast<int32_t>(m_Triangles.size());
  projector->m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(m_Triangles.size()) - 1;
}

// Null or a projector of another mesh is ignored without an error. The counts and bounds are
// copied first because the lists shrink step by step while they are still needed. When the active
// projector goes, its flag is not passed to an earlier one.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveProjector(P* projector) {
  if (!projector || projector->DecalsMesh() != static_cast<DM*>(this)) return;
  const int vertexCount = projector->DecalsMeshVertexCount();
  const int triangleCount = projector->DecalsMeshTriangleCount();
  const int lowerTriangle = projector->m_DecalsMeshLowerTriangleIndex;
  const int upperVertex = projector->m_DecalsMeshUpperVertexIndex;

  // its triangles, then the renumbering of the later projectors' indices
  if (triangleCount > 0)
    m_Triangles.erase(m_Triangles.begin() + lowerTriangle,
                      m_Triangles.begin() + lowerTriangle + triangleCount);
  // Only indices above the removed vertices move. If the projector held vertices 10 to 14, a later
  // index 20 becomes 15. Entries before lowerTriangle belong to earlier projectors and refer to
  // lower vertices, so the loop can start there.
  for (size_t i = static_cast<size_t>(lowerTriangle); i < m_Triangles.size(); ++i)
    if (m_Triangles[i] > upperVertex) m_Triangles[i] -= vertexCount;
  RemoveRangesOfVertexAlignedLists(projector->m_DecalsMeshLowerVertexIndex, vertexCount);
  const int boneOffset = BoneIndexOffset(projector);
  RemoveBonesAndAdjustBoneWeightIndices(projector);

  // the projector list and the ranges of the projectors after it
  auto it = std::find(m_Projectors.begin(), m_Projectors.end(), projector);
  if (projector->m_IsActiveProjector) {
    // The active projector is the last one in the list, so nothing follows whose ranges would need
    // shifting.
    m_Projectors.pop_back();
  } else {
    for (auto later = it + 1; later != m_Projectors.end(); ++later)
      AdjustProjectorIndices(*later, vertexCount, triangleCount, boneOffset);
    m_Projectors.erase(it);
  }
  ResetMeshLink(projector);
  if (m_Projectors.empty())
    if (D* decals = m_Decals.Get()) decals->SetLinkedDecalsMesh(nullptr);
}

// Called for the projectors behind the removed one. triangleIndexOffset counts entries of the
// index list, not triangles: removing two triangles shifts the bounds by 6.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::AdjustProjectorIndices(P* projector, int vertexIndexOffset,
                                                         int triangleIndexOffset, int /*boneIndexOffset*/) {
  projector->m_DecalsMeshLowerVertexIndex -= vertexIndexOffset;
  projector->m_DecalsMeshUpperVertexIndex -= vertexIndexOffset;
  projector->m_DecalsMeshLowerTriangleIndex -= triangleIndexOffset;
  projector->m_DecalsMeshUpperTriangleIndex -= triangleIndexOffset;
}

template <class D, class P, class DM>
int GenericDecalsMesh<D, P, DM>::BoneIndexOffset(P* /*projector*/) const {
  return 0;
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveBonesAndAdjustBoneWeightIndices(P* /*projector*/) {}

// Erases only the part of the range that the list holds. With 5 entries, start 3 and count 4,
// entries 3 and 4 go; with 3 entries nothing does.
template <class D, class P, class DM>
template <class T>
void GenericDecalsMesh<D, P, DM>::EraseClamped(std::vector<T>& list, int start, int count) {
  // Lazily filled lists may end inside the range.
  if (static_cast<int>(list.size()) <= start) return;
  auto end = list.begin() + std::min(static_cast<int>(list.size()), start + count);
  list.erase(list.begin() + start, end);
}

// Lists that run parallel to the vertices have to lose the same range, otherwise entry i would
// describe another vertex than m_Vertices[i].
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveRangesOfVertexAlignedLists(int lowerIndex, int count) {
  EraseClamped(m_Vertices, lowerIndex, count);
  EraseClamped(m_Normals, lowerIndex, count);
  EraseClamped(m_UVs, lowerIndex, count);
  EraseClamped(m_UV2s, lowerIndex, count);
  EraseClamped(m_Tangents, lowerIndex, count);
  EraseClamped(m_TargetVertexColors, lowerIndex, count);
  EraseClamped(m_VertexColors, lowerIndex, count);
}

// A null mesh pointer is what lets AddProjector accept the projector again. RemoveProjector calls
// this only after it has finished with the ranges.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::ResetMeshLink(P* projector) {
  projector->m_DecalsMesh = nullptr;
  projector->m_IsActiveProjector = false;
  projector->m_DecalsMeshLowerVertexIndex = 0;
  projector->m_DecalsMeshUpperVertexIndex = 0;
  projector->m_IsUV1ProjectionCalculated = false;
  projector->m_IsUV2ProjectionCalculated = false;
  projector->m_IsTangentProjectionCalculated = false;
}

// The projectors are written to before the list is emptied, so they all have to be alive still.
// Unlinking the instance lets another mesh use it; the preserved arrays and their flags are left
// alone.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::ClearAll() {
  for (P* p : m_Projectors)
    ResetMeshLink(p);
  m_Projectors.clear();
  m_Vertices.clear();
  m_Normals.clear();
  m_Tangents.clear();
  m_TargetVertexColors.clear();
  m_VertexColors.clear();
  m_UVs.clear();
  m_UV2s.clear();
  m_Triangles.clear();
  if (D* decals = m_Decals.Get()) decals->SetLinkedDecalsMesh(nullptr);
}

// --- preserved arrays

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::SetPreserveVertexColorArrays(bool value) {
  // Only switching on is checked. Switching off works without an instance as well and discards the
  // arrays preserved so far.
  if (value) {
    D* decals = m_Decals.Get();
    if (!decals) throw Engine::InvalidOperationError(detail::kNoPreservingInstance);
    if (!decals->UseVertexColors())
      throw Engine::InvalidOperationError(
          "Unable to preserve vertex color arrays for a decals instance that does not use them.");
  }
  m_PreserveVertexColorArrays = value;
  if (!value) m_PreservedVertexColorArrays.clear();
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::SetPreserveProjectedUVArrays(bool value) {
  if (value) {
    D* decals = m_Decals.Get();
    if (!decals) throw Engine::InvalidOperationError(detail::kNoPreservingInstance);
    if (!IsProjected(decals->CurrentUVMode()))
      throw Engine::InvalidOperationError(
          "Unalble to preserve uv arrays for a decals instance that does not use them.");
  }
  m_PreserveProjectedUVArrays = value;
  if (!value) m_PreservedProjectedUVArrays.clear();
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::SetPreserveProjectedUV2Arrays(bool value) {
  if (value) {
    D* decals = m_Decals.Get();
    if (!decals) throw Engine::InvalidOperationError(detail::kNoPreservingInstance);
    if (!IsProjected(decals->CurrentUV2Mode()))
      throw Engine::InvalidOperationError(
          "Unable to preserve uv arrays for a decals instance that does not use them.");
  }
  m_PreserveProjectedUV2Arrays = value;
  if (!value) m_PreservedProjectedUV2Arrays.clear();
}

// --- per-projector updates

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::UpdateVertexColors(P* projector) {
  D& decals = RequireDecals();
  RequireMember(projector);
  // Without vertex colours the colour lists are empty: nothing to index.
  if (!decals.UseVertexColors()) throw Engine::InvalidOperationError("Vertex colors are not used.");
  const float blending = projector->VertexColorBlending();
  // The result is built from the target colours each time, so repeated calls do not accumulate.
  // With blending 0.25, projector colour 0.8, target 0.4 and tint 1, base is 0.6 and the result
  // 0.6 + 0.4 * 0.25 = 0.7.
  const Engine::Color base = detail::ScaledColor(projector->VertexColor(), 1.0f - blending);
  const Engine::Color tint = decals.VertexColorTint();
  for (int i = projector->m_DecalsMeshLowerVertexIndex; i <= projector->m_DecalsMeshUpperVertexIndex; ++i)
    m_VertexColors[static_cast<size_t>(i)] =
        detail::BlendedVertexColor(tint, base, m_TargetVertexColors[static_cast<size_t>(i)], blending);
}

// Recalculates even if the projector's flag says its uvs are current, which is needed after a
// change of its rectangle index. The index itself is checked in CalculateProjectedUV.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::UpdateProjectedUV(P* projector) {
  D& decals = RequireDecals();
  if (!decals.CurrentUvRectangles()) throw Engine::InvalidOperationError("Empty uv rectangles.");
  if (!IsProjected(decals.CurrentUVMode()))
    throw Engine::InvalidOperationError("UV mode of the decals is not projected!");
  RequireMember(projector);
  CalculateProjectedUV(projector);
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::UpdateProjectedUV2(P* projector) {
  D& decals = RequireDecals();
  if (!decals.CurrentUv2Rectangles()) throw Engine::InvalidOperationError("Empty uv rectangles.");
  if (!IsProjected(decals.CurrentUV2Mode()))
    throw Engine::InvalidOperationError("UV2 mode of the decals is not projected!");
  RequireMember(projector);
  CalculateProjectedUV2(projector);
}

// Does nothing without an active projector. The uv mode is not tested: anything but ProjectWrapped
// is calculated in the plain form.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::CalculateProjectedUV1ForActiveProjector() {
  if (P* active = ActiveDecalProjector()) CalculateProjectedUV(active);
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::CalculateProjectedUV2ForActiveProjector() {
  if (P* active = ActiveDecalProjector()) CalculateProjectedUV2(active);
}

// Moves each normal of the active projector towards the projector's up axis and normalises it
// again. Factor 0 keeps the direction, 1 replaces it by the axis, and 0.5 gives the direction
// halfway between two unit vectors.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::SmoothActiveProjectorNormals(float smoothFactor) {
  P* active = ActiveDecalProjector();
  if (!active) throw Engine::InvalidOperationError("There is no active projector.");
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // as well.
  if (!(smoothFactor >= 0.0f && smoothFactor <= 1.0f))
    throw Engine::ArgumentOutOfRangeError("The smooth factor has to be in [0.0f, 1.0f].");
  // The projector's up axis is a world direction; the normals are in decals space.
  Engine::Mat4 worldToDecalsNormals(1.0f);
  // Normals transform with the inverse transpose. For world to decals that is the transpose of
  // local to world, so no inversion is needed and uneven scale is handled. Without an instance the
  // identity stays and the axis is used as it is.
  if (D* decals = m_Decals.Get()) worldToDecalsNormals = glm::transpose(decals->LocalToWorldMatrix());
  const Engine::Vec3 target = Engine::Math::Normalize(
      Engine::Math::MultiplyVector(worldToDecalsNormals, active->Rotation() * Engine::Vec3(0, 1, 0)));
  const float t = Engine::Math::Clamp01(smoothFactor);
  for (int i = active->m_DecalsMeshLowerVertexIndex; i <= active->m_DecalsMeshUpperVertexIndex; ++i) {
    Engine::Vec3& n = m_Normals[static_cast<size_t>(i)];
    n = Engine::Math::Normalize(n + (target - n) * t);
  }
}

// --- deletion

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveTrianglesAt(int index, int count) {
  // index is a position in the index list while count is in triangles: index 6 and count 2 remove
  // entries 6 to 11. Projector ranges are not updated here.
  if (index < 0 || count < 0 ||
      static_cast<size_t>(index) + 3 * static_cast<size_t>(count) > m_Triangles.size())
    throw Engine::ArgumentOutOfRangeError("The triangles to remove are not within the index list.");
  m_Triangles.erase(m_Triangles.begin() + index, m_Triangles.begin() + index + 3 * count);
}

// Compacts the list in one pass, moving each kept stretch down over the gaps. With 12 entries and
// positions 3 and 9, entries 6 to 8 move to 3 to 5 and the size becomes 6. Updating the active
// projector's upper bound is left to the caller.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveTriangles(const std::vector<int>& ascendingPositions) {
  if (ascendingPositions.empty()) return;
  // The whole input is checked before the first move, so an error leaves the list intact.
  // Positions less than 3 apart would name overlapping triangles.
  for (size_t k = 0; k < ascendingPositions.size(); ++k) {
    int p = ascendingPositions[k];
    if (p < 0 || static_cast<size_t>(p) + 3 > m_Triangles.size() ||
        (k > 0 && p < ascendingPositions[k - 1] + 3))
      throw Engine::ArgumentOutOfRangeError(
          "The triangles to remove are not ascending positions in the index list.");
  }
  size_t write = static_cast<size_t>(ascendingPositions[0]);
  size_t read = write;
  for (int p : ascendingPositions) {
    for (; read < static_cast<size_t>(p); ++read, ++write)
      m_Triangles[write] = m_Triangles[read];
    read = static_cast<size_t>(p) + 3;
  }
  for (; read < m_Triangles.size(); ++read, ++write)
    m_Triangles[write] = m_Triangles[read];
  m_Triangles.resize(write);
}

// Entries before lowerTriangleIndex belong to earlier projectors, whose vertices keep their
// numbers. A negative start is treated as 0.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::AdjustTriangleIndices(int lowerTriangleIndex,
                                                        const RemovedIndices& removed) {
  for (size_t i = static_cast<size_t>(std::max(lowerTriangleIndex, 0)); i < m_Triangles.size(); ++i)
    m_Triangles[i] = removed.AdjustedIndex(m_Triangles[i]);
  if (P* active = ActiveDecalProjector())
    active->m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(m_Triangles.size()) - 1;
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveIndices(const RemovedIndices& removed) {
  // Maximal runs of removed indices, from the highest down.
  std::vector<IndexRun> runs;
  const int last = std::min(removed.Count(), static_cast<int>(m_Vertices.size())) - 1;
  const int first = removed.FirstPossiblyRemovedIndex();
  int runEnd = -1;  // one past the run being collected, or -1
  // The loop goes one step below first, without reading an entry there, so that a run starting at
  // first is closed too. Removed indices 4, 5 and 8 with first = 4 give the runs (8, 1) and (4,
  // 2).
  for (int i = last; i >= first - 1; --i) {
    bool isRemoved = i >= first && removed.Entry(i) < 0;
    if (isRemoved && runEnd < 0) runEnd = i + 1;
    if (!isRemoved && runEnd >= 0) {
      runs.push_back({i + 1, runEnd - (i + 1)});
      runEnd = -1;
    }
  }
  RemoveRanges(runs);
  // The active projector owns the end of the lists, so its upper bound follows from the size,
  // including vertices that a cut appended.
  if (P* active = ActiveDecalProjector())
    active->m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(m_Vertices.size()) - 1;
}

// Each removal shifts only what lies behind it, so going from the highest run down keeps the
// remaining starts valid.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveRanges(const std::vector<IndexRun>& descendingRuns) {
  for (const IndexRun& run : descendingRuns)
    RemoveRange(run.start, run.count);
}

// Expects that no triangle from lowerTriangleIndex on still uses a removed vertex. The cutter
// meets this by rewriting or removing such triangles first.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RemoveAndAdjustIndices(int lowerTriangleIndex,
                                                         const RemovedIndices& removed) {
  AdjustTriangleIndices(lowerTriangleIndex, removed);
  RemoveIndices(removed);
}

// --- lazy projection

template <class D, class P, class DM>
bool GenericDecalsMesh<D, P, DM>::HasUV2LightmappingMode() const {
  D* decals = m_Decals.Get();
  return decals && decals->CurrentUV2Mode() == UV2Mode::Lightmapping;
}

template <class D, class P, class DM>
bool GenericDecalsMesh<D, P, DM>::IsApplicationPlaying() const {
  D* decals = m_Decals.Get();
  return decals ? decals->IsApplicationPlaying() : Engine::IsApplicationPlaying();
}

// Handles only projectors whose flag is not set and leaves the list alone in modes that are not
// projected. Projectors are visited in list order, which is ascending vertex order, so missing
// entries can be appended in place.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RecalculateUVs() {
  D* decals = m_Decals.Get();
  if (!decals || !IsProjected(decals->CurrentUVMode())) return;
  for (P* p : m_Projectors)  // refuse before anything changes
    if (!p->m_IsUV1ProjectionCalculated)
      detail::RectangleAt(decals->CurrentUvRectangles(), p->UV1RectangleIndex(), detail::kBadUV1Rectangle);
  if (m_UVs.size() > m_Vertices.size()) m_UVs.resize(m_Vertices.size());
  for (P* p : m_Projectors)
    if (!p->m_IsUV1ProjectionCalculated) CalculateProjectedUV(p);
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RecalculateUV2s() {
  D* decals = m_Decals.Get();
  if (!decals || !IsProjected(decals->CurrentUV2Mode())) return;
  // The rectangles of stale projectors are checked up front, so a bad index is reported before the
  // first uv2 is written.
  for (P* p : m_Projectors)
    if (!p->m_IsUV2ProjectionCalculated)
      detail::RectangleAt(decals->CurrentUv2Rectangles(), p->UV2RectangleIndex(), detail::kBadUV2Rectangle);
  if (m_UV2s.size() > m_Vertices.size()) m_UV2s.resize(m_Vertices.size());
  for (P* p : m_Projectors)
    if (!p->m_IsUV2ProjectionCalculated) CalculateProjectedUV2(p);
}

// Needs no check beforehand, since tangents depend on normals and matrices but on no rectangle.
template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::RecalculateTangents() {
  D* decals = m_Decals.Get();
  if (!decals || decals->CurrentTangentsMode() != TangentsMode::Project) return;
  if (m_Tangents.size() > m_Vertices.size()) m_Tangents.resize(m_Vertices.size());
  for (P* p : m_Projectors)
    if (!p->m_IsTangentProjectionCalculated) CalculateProjectedTangents(p);
}

namespace detail {
// Projected texture coordinates of a projector's vertices into one channel. The
// plain form maps the box's x and z onto the rectangle; the wrapped form first
// slides each vertex along its normal onto the projector's y = 0 plane, so faces
// steep to the projection are not smeared, and clamps to the box.
inline void ProjectUVs(std::vector<Engine::Vec2>& uvs, const std::vector<Engine::Vec3>& vertices,
                       const std::vector<Engine::Vec3>& normals, int lower, int upper,
                       const Engine::Mat4& decalsToProjector, const UVRectangle& rect, bool wrapped) {
  // WriteAt appends only at the end, so entries of earlier projectors that are not filled yet get
  // zeros. With lower 10 and 4 entries, 6 are added and vertex 10 lands at index 10.
  if (uvs.size() < static_cast<size_t>(lower)) uvs.resize(static_cast<size_t>(lower), Engine::Vec2(0.0f));
  const Engine::Vec2 size = rect.Size();
  for (int i = lower; i <= upper; ++i) {
    Engine::Vec3 q = Engine::Math::MultiplyPoint3x4(decalsToProjector, vertices[static_cast<size_t>(i)]);
    // The box spans -0.5 to 0.5, so adding 0.5 gives the share of the rectangle. x = 0.25 with a
    // rectangle starting at 0.5 and 0.5 wide gives 0.5 + 0.75 * 0.5 = 0.875.
    float u = q.x, v = q.z;
    if (wrapped) {
      Engine::Vec3 m = Engine::Math::MultiplyVector(decalsToProjector, normals[static_cast<size_t>(i)]);
      // Clamping keeps wrapped coordinates inside the rectangle, so -0.7 becomes -0.5, its lower
      // edge. The plain form is not clamped and relies on the vertices having been cut to the box.
      u = std::clamp(q.x - q.y * m.x, -0.5f, 0.5f);
      v = std::clamp(q.z - q.y * m.z, -0.5f, 0.5f);
    }
    WriteAt(uvs, static_cast<size_t>(i),
            Engine::Vec2(rect.lowerLeftUV.x + (u + 0.5f) * size.x, rect.lowerLeftUV.y + (v + 0.5f) * size.y));
  }
}
}  // namespace detail

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::CalculateProjectedUV(P* projector) {
  // The rectangle is looked up before the list is touched and the flag is set last, so a bad index
  // leaves both as they were.
  D& decals = RequireDecals();
  const UVRectangle& rect = detail::RectangleAt(decals.CurrentUvRectangles(), projector->UV1RectangleIndex(),
                                                detail::kBadUV1Rectangle);
  Engine::Mat4 decalsToProjector = projector->WorldToProjectorMatrix() * decals.LocalToWorldMatrix();
  detail::ProjectUVs(m_UVs, m_Vertices, m_Normals, projector->m_DecalsMeshLowerVertexIndex,
                     projector->m_DecalsMeshUpperVertexIndex, decalsToProjector, rect,
                     decals.CurrentUVMode() == UVMode::ProjectWrapped);
  projector->m_IsUV1ProjectionCalculated = true;
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::CalculateProjectedUV2(P* projector) {
  D& decals = RequireDecals();
  const UVRectangle& rect = detail::RectangleAt(decals.CurrentUv2Rectangles(), projector->UV2RectangleIndex(),
                                                detail::kBadUV2Rectangle);
  Engine::Mat4 decalsToProjector = projector->WorldToProjectorMatrix() * decals.LocalToWorldMatrix();
  detail::ProjectUVs(m_UV2s, m_Vertices, m_Normals, projector->m_DecalsMeshLowerVertexIndex,
                     projector->m_DecalsMeshUpperVertexIndex, decalsToProjector, rect,
                     decals.CurrentUV2Mode() == UV2Mode::ProjectWrapped);
  projector->m_IsUV2ProjectionCalculated = true;
}

template <class D, class P, class DM>
void GenericDecalsMesh<D, P, DM>::CalculateProjectedTangents(P* projector) {
  using Engine::Vec3;
  D& decals = RequireDecals();
  const int lower = projector->m_DecalsMeshLowerVertexIndex;
  if (m_Tangents.size() < static_cast<size_t>(lower))
    m_Tangents.resize(static_cast<size_t>(lower), Engine::Vec4(0.0f));
  const Engine::Mat4 decalsToProjector = projector->WorldToProjectorMatrix() * decals.LocalToWorldMatrix();
  // The inverse transpose keeps normals perpendicular to their surface when the box is scaled
  // unevenly.
  const Engine::Mat4 normalsToProjector = glm::transpose(glm::inverse(decalsToProjector));
  const Engine::Mat4 projectorToDecals = decals.WorldToLocalMatrix() * projector->ProjectorToWorldMatrix();
  const Engine::Mat4 normalsToDecals = glm::transpose(glm::inverse(projectorToDecals));
  // The tangent follows the image's u axis: the normal's trace in the image plane turned by 90 degrees.
  for (int i = lower; i <= projector->m_DecalsMeshUpperVertexIndex; ++i) {
    Vec3 m = Engine::Math::MultiplyVector(normalsToProjector, m_Normals[static_cast<size_t>(i)]);
    // Dropping z makes the quarter turn a swap with one sign change: (0.6, 0.8, 0) becomes (0.8,
    // -0.6, 0), and their dot product is 0.
    m = Vec3(m.x, m.y, 0.0f);
    // A normal along z leaves nothing to turn or normalise; (0, 1, 0) takes its place and turns
    // into (1, 0, 0), the x axis of the box.
    if (Engine::Math::Approx(m.x, 0.0f) && Engine::Math::Approx(m.y, 0.0f)) m = Vec3(0, 1, 0);
    Vec3 t = Engine::Math::Normalize(Engine::Math::MultiplyVector(normalsToDecals, Vec3(m.y, -m.x, 0.0f)));
    detail::WriteAt(m_Tangents, static_cast<size_t>(i), Engine::Vec4(t, -1.0f));
  }
  projector->m_IsTangentProjectionCalculated = true;
}

}  // namespace Qor::DecalSystem
