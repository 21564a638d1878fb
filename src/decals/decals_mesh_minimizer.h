#pragma once
// DecalsMeshMinimizer: removes the vertices of the active projector's part of a
// decals mesh that add no shape (inside flat areas and along straight borders) and
// re-triangulates the holes, within an absolute and a relative tolerance. Every other
// projector's geometry is left untouched.
//
// A run: classify the edges (border: one triangle, internal: two, overused: three or
// more); inner vertices and border vertices between two parallel border edges are
// candidates; keep those the finder accepts; remove them one by one (inner ones from
// the highest index down, then border ones in reverse order of finding) with the
// remover; finally delete the removed vertices and renumber the index list.
//
// Removal keeps what the mesh looked like: a hole is filled only with ears that hold
// no other ring vertex (ObsoleteVertexRemover), and a border vertex is kept once it
// no longer lies on the line between its current border neighbours. A vertex whose
// fan does not close (or chain) is kept too. The finder judges the original mesh,
// but every removal changes its neighbours' fans: so each vertex is judged again
// when its turn comes, on the mesh as it stands (its fan still faces one way within
// the tolerance, its hole fills completely, and the surface, counting what earlier
// removals moved it, moves no further than the tolerance; MinimizerTopology::
// JudgeRemoval). A triangle naming a vertex twice keeps its vertices.
//
// The result is exactly that of walking the rules with the edge sets and scans they
// are written in (the tests keep such a walk as their reference); the lookups go
// through MinimizerTopology instead, so a run costs about O(T) rather than O(T^2).
// Reusable; all collections are cleared at the start and end of a run and keep
// their memory.
//
// Thread safety: the tolerances of the run in progress are shared by all instances
// (the finder and remover read them), so minimize on one thread only.
#include "decals/minimizer_topology.h"
#include "decals/obsolete_vertex_finder.h"
#include "decals/obsolete_vertex_remover.h"
#include "decals/optimize_edge.h"
#include "decals/removed_indices.h"

#include <cstdint>
#include <vector>

namespace Qor::DecalSystem {

class DecalsMesh;

class DecalsMeshMinimizer {
 public:
  // The tolerances of the run in progress; they keep the last run's values. Per
  // process, not per World: every minimization sets them before it reads them.
  static inline float s_CurrentMaximumAbsoluteError = 1e-4f;
  static inline float s_CurrentMaximumRelativeError = 1e-4f;

  // With the decals instance's mesh-minimizer tolerances.
  void MinimizeActiveProjectorOfDecalsMesh(DecalsMesh* decalsMesh);
  // Errors, in this order: no mesh (ArgumentNullError), no active projector
  // (ArgumentNullError), a negative absolute error or a relative error outside
  // [0, 1] (ArgumentOutOfRangeError; NaN counts as outside). An absolute error of 0 is
  // accepted. Then: a mesh without a decals instance (InvalidOperationError), a mesh
  // whose active projector's ranges or indices do not fit its lists (ArgumentError).
  // A fan that contradicts its winding raises an InvalidOperationError mid-run; the
  // mesh is then partly minimized (triangles replaced, no vertex deleted yet).
  void MinimizeActiveProjectorOfDecalsMesh(DecalsMesh* decalsMesh, float maximumAbsoluteError,
                                           float maximumRelativeError);

  // Whether two edges point the same or the opposite way within the run's tolerance,
  // or one of them has no length.
  static bool AreEdgesParallelOrIsAtLeastOneAPoint(const DecalsMesh& decalsMesh, const OptimizeEdge& edge1,
                                                   const OptimizeEdge& edge2);

 private:
  void ClearAll();
  void ComputePotentialObsoleteVertices(const DecalsMesh& decalsMesh);
  void KeepObsoleteVertices(const DecalsMesh& decalsMesh);
  void RemoveObsoleteVertices(DecalsMesh& decalsMesh);
  void WriteTriangles(DecalsMesh& decalsMesh);

  MinimizerTopology m_Topology;
  std::vector<int32_t> m_ObsoleteInternalVertexIndices;
  std::vector<int32_t> m_ObsoleteExternalVertexIndices;
  ObsoleteVertexFinder m_ObsoleteVertexFinder;
  ObsoleteVertexRemover m_ObsoleteVertexRemover;
  RemovedIndices m_RemovedIndices;
  std::vector<uint8_t> m_IsRemoved;  // scratch: per vertex of the projector's range
};

}  // namespace Qor::DecalSystem
