#include "decals/decals_mesh_minimizer.h"

#include "decals/decal_projector_base.h"
#include "decals/decals.h"
#include "decals/decals_mesh.h"
#include "decals/float_extension.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Qor::DecalSystem {

using Engine::Vec3;

namespace {

constexpr const char* kNoDecalsInstance = "Decals mesh is not initialized with a decals instance.";

// The mesh must hold what the active projector's bookkeeping claims, or the run
// would read outside its lists: the ranges inside the lists, the triangle range
// running to the end of the index list, every index inside the vertex range.
void CheckActiveProjectorRanges(const DecalsMesh& mesh, const DecalProjectorBase& p,
                                const VertexPropertySources& properties) {
  const auto& triangles = mesh.Triangles();
  const int64_t lowerV = p.m_DecalsMeshLowerVertexIndex, upperV = p.m_DecalsMeshUpperVertexIndex;
  const int64_t lowerT = p.m_DecalsMeshLowerTriangleIndex, upperT = p.m_DecalsMeshUpperTriangleIndex;
  const int64_t triangleEntries = static_cast<int64_t>(triangles.size());
  if (lowerV < 0 || upperV < lowerV - 1 || lowerT < 0 || lowerT > triangleEntries ||
      upperT != triangleEntries - 1 || (triangleEntries - lowerT) % 3 != 0 ||
      !properties.Covers(p.m_DecalsMeshLowerVertexIndex, p.m_DecalsMeshUpperVertexIndex))
    throw Engine::ArgumentError(
        "The ranges of the active decal projector do not match the lists of the decals mesh.");
  for (int64_t i = lowerT; i < triangleEntries; ++i)
    if (triangles[i] < lowerV || triangles[i] > upperV)
      throw Engine::ArgumentError(
          "The triangles of the active decal projector use vertices outside its vertex range.");
}

}  // namespace

void DecalsMeshMinimizer::MinimizeActiveProjectorOfDecalsMesh(DecalsMesh* decalsMesh) {
  if (decalsMesh == nullptr)
    throw Engine::ArgumentNullError("Decals mesh argument is not allowed to be null.");
  const Decals* decals = decalsMesh->Decals();
  if (decals == nullptr) throw Engine::InvalidOperationError(kNoDecalsInstance);
  MinimizeActiveProjectorOfDecalsMesh(decalsMesh, decals->MeshMinimizerMaximumAbsoluteError(),
                                      decals->MeshMinimizerMaximumRelativeError());
}

void DecalsMeshMinimizer::MinimizeActiveProjectorOfDecalsMesh(DecalsMesh* decalsMesh,
                                                              float maximumAbsoluteError,
                                                              float maximumRelativeError) {
  if (decalsMesh == nullptr)
    throw Engine::ArgumentNullError("Decals mesh argument is not allowed to be null.");
  if (decalsMesh->ActiveDecalProjector() == nullptr)
    throw Engine::ArgumentNullError("Active decal projector of decals mesh is not allowed to be null.");
  // NaN fails both range tests, as it fails every comparison.
  if (!(maximumAbsoluteError >= 0.0f) || !(maximumRelativeError >= 0.0f && maximumRelativeError <= 1.0f))
    throw Engine::ArgumentOutOfRangeError(!(maximumAbsoluteError >= 0.0f)
                                              ? "The maximum absolute error has to be greater than zero."
                                              : "The maximum relative error has to be within [0.0f, 1.0f].");
  if (decalsMesh->Decals() == nullptr) throw Engine::InvalidOperationError(kNoDecalsInstance);
  CheckActiveProjectorRanges(*decalsMesh, *decalsMesh->ActiveDecalProjector(),
                             VertexPropertySources::Of(*decalsMesh));

  ClearAll();
  s_CurrentMaximumAbsoluteError = maximumAbsoluteError;
  s_CurrentMaximumRelativeError = maximumRelativeError;
  ComputePotentialObsoleteVertices(*decalsMesh);
  KeepObsoleteVertices(*decalsMesh);
  RemoveObsoleteVertices(*decalsMesh);
  ClearAll();
}

bool DecalsMeshMinimizer::AreEdgesParallelOrIsAtLeastOneAPoint(const DecalsMesh& decalsMesh,
                                                               const OptimizeEdge& edge1,
                                                               const OptimizeEdge& edge2) {
  const auto& v = decalsMesh.Vertices();
  return MinimizerTopology::AreDirectionsParallelOrIsAtLeastOneAPoint(
      Engine::Math::Normalize(v.at(edge1.vertex2Index) - v.at(edge1.vertex1Index)),
      Engine::Math::Normalize(v.at(edge2.vertex2Index) - v.at(edge2.vertex1Index)));
}

void DecalsMeshMinimizer::ClearAll() {
  m_ObsoleteInternalVertexIndices.clear();
  m_ObsoleteExternalVertexIndices.clear();
  m_RemovedIndices.Clear();
  m_ObsoleteVertexFinder.ClearAll();
  m_ObsoleteVertexRemover.ClearAll();
}

void DecalsMeshMinimizer::ComputePotentialObsoleteVertices(const DecalsMesh& decalsMesh) {
  const DecalProjectorBase& p = *decalsMesh.ActiveDecalProjector();
  std::span<const int32_t> triangles(decalsMesh.Triangles());
  m_Topology.Build(decalsMesh.Vertices(), p.m_DecalsMeshLowerVertexIndex, p.m_DecalsMeshUpperVertexIndex,
                   triangles.subspan(static_cast<size_t>(p.m_DecalsMeshLowerTriangleIndex)));
}

// The finder's verdicts depend on the original mesh only, so the order of the tests
// does not matter; the lists keep the candidates' order.
void DecalsMeshMinimizer::KeepObsoleteVertices(const DecalsMesh& decalsMesh) {
  const VertexPropertySources properties = VertexPropertySources::Of(decalsMesh);
  m_Topology.KeepObsolete(properties, m_Topology.InternalCandidates(), true, m_ObsoleteInternalVertexIndices);
  m_Topology.KeepObsolete(properties, m_Topology.ExternalCandidates(), false,
                          m_ObsoleteExternalVertexIndices);
}

void DecalsMeshMinimizer::RemoveObsoleteVertices(DecalsMesh& decalsMesh) {
  // remove inner vertices from the highest index down, then border vertices in
  // reverse order of finding; a vertex whose ring cannot be built is kept
  auto removeAll = [&](std::vector<int32_t>& list, bool isInternal) {
    size_t kept = 0;  // removed vertices gather at the end, in the order of removal
    for (size_t i = list.size(); i-- > 0;)
      if (m_Topology.RemoveVertex(list[i], isInternal, m_ObsoleteVertexRemover))
        list[list.size() - ++kept] = list[i];
    list.erase(list.begin(), list.end() - static_cast<ptrdiff_t>(kept));
    return kept;
  };
  m_Topology.BeginRemoval(VertexPropertySources::Of(decalsMesh));
  size_t removed = 0;
  try {
    removed += removeAll(m_ObsoleteInternalVertexIndices, true);
    if (!m_ObsoleteExternalVertexIndices.empty()) m_Topology.BeginBorderRemovals();
    removed += removeAll(m_ObsoleteExternalVertexIndices, false);
  } catch (...) {
    // A fan error: the removals made so far stand, as they would have been written
    // one by one; no vertex is deleted.
    WriteTriangles(decalsMesh);
    throw;
  }
  if (removed > 0) WriteTriangles(decalsMesh);

  // delete the removed vertices (ascending: marked, then read in vertex order) and
  // renumber the index list
  DecalProjectorBase& p = *decalsMesh.ActiveDecalProjector();
  const int32_t lower = p.m_DecalsMeshLowerVertexIndex;
  m_IsRemoved.assign(static_cast<size_t>(std::max(0, p.m_DecalsMeshUpperVertexIndex - lower + 1)), 0);
  for (const auto* list : {&m_ObsoleteInternalVertexIndices, &m_ObsoleteExternalVertexIndices})
    for (int32_t v : *list)
      m_IsRemoved[v - lower] = 1;
  for (size_t local = 0; local < m_IsRemoved.size();) {
    if (!m_IsRemoved[local]) {
      ++local;
      continue;
    }
    const size_t run = local;
    while (local < m_IsRemoved.size() && m_IsRemoved[local])
      ++local;
    m_RemovedIndices.AddRemovedRange(lower + static_cast<int32_t>(run), static_cast<int>(local - run));
  }
  decalsMesh.RemoveAndAdjustIndices(p.m_DecalsMeshLowerTriangleIndex, m_RemovedIndices);
  p.m_IsUV1ProjectionCalculated = false;
  p.m_IsUV2ProjectionCalculated = false;
  p.m_IsTangentProjectionCalculated = false;
}

void DecalsMeshMinimizer::WriteTriangles(DecalsMesh& decalsMesh) {
  DecalProjectorBase& p = *decalsMesh.ActiveDecalProjector();
  std::vector<int32_t>& triangles = decalsMesh.Triangles();
  triangles.resize(static_cast<size_t>(p.m_DecalsMeshLowerTriangleIndex));
  m_Topology.LiveTriangles(triangles);
  p.m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(triangles.size()) - 1;
}

}  // namespace Qor::DecalSystem
