#pragma once
// GenericDecalsMeshCutter<D, P, DM>: clips the active projector's part of a decals
// mesh against the six faces of the projector box, one plane after the other. A
// triangle is kept, shrunk or split in two; a new vertex on a cut edge interpolates
// every attribute the instance uses, and an edge shared by two triangles is cut
// once (the cut-edge cache), so the decal stays watertight where the target was.
// Vertices outside a plane are deleted after that plane and the index list is
// renumbered.
//
// Cost per plane: linear in the active projector's vertices and triangles; every
// collection is reused between planes and calls. One cutter may serve several
// decals meshes one after the other, never two callers at once.
#include "decals/cut_edges.h"
#include "decals/cut_planes.h"
#include "decals/decal_types.h"
#include "decals/removed_indices.h"

#include <functional>
#include <vector>

namespace Qor::DecalSystem {

// Returns the index of the vertex on edge A->B: (relative vertex locations offset,
// index A, index B, vertex A, vertex B, is A inside, intersection factor along A->B).
using CutEdgeDelegate =
    std::function<int(int, int, int, const Engine::Vec3&, const Engine::Vec3&, bool, float)>;

template <class D, class P, class DM>
class GenericDecalsMeshCutter {
 public:
  virtual ~GenericDecalsMeshCutter() = default;

  // Clips the active projector's geometry to its box. Null mesh: ArgumentNullError;
  // no active projector: NullReferenceError. After any other error the mesh may be
  // partly cut.
  void CutDecalsPlanes(DM* decalsMesh);

  // True when one location is Inside and the other Outside.
  static bool Intersect(RelativeVertexLocation a, RelativeVertexLocation b) {
    return a != RelativeVertexLocation::OnPlane && b != RelativeVertexLocation::OnPlane && a != b;
  }
  // Where the ray meets the plane: 0 at its origin, 1 at origin + direction.
  static float IntersectionFactor(const DecalRay& ray, const DecalPlane& plane) {
    return (plane.distance - glm::dot(plane.normal, ray.origin)) / glm::dot(plane.normal, ray.direction);
  }

 protected:
  GenericDecalsMeshCutter() = default;

  // One clipping pass of the active projector's geometry.
  void PlaneDecalsMeshCutter(DM* decalsMesh, const DecalPlane& plane);
  // The get routine: the cached vertex of edge (A, B) or, the first time, a new one.
  int CutEdge(int relativeVertexLocationsOffset, int indexA, int indexB, const Engine::Vec3& vertexA,
              const Engine::Vec3& vertexB, bool isVertexAInside, float intersectionFactor);
  // Sets both delegates for the modes of the mesh's instance.
  virtual void InitializeDelegates() = 0;

  DM* m_DecalsMesh = nullptr;
  P* m_ActiveProjector = nullptr;
  std::vector<RelativeVertexLocation> m_RelativeVertexLocations;  // entry k: vertex lower + k
  std::vector<int> m_ObsoleteTriangleIndices;                     // index-list positions, ascending
  CutEdges m_CutEdges;
  RemovedIndices m_RemovedIndices;
  CutEdgeDelegate m_GetCutEdgeDelegate;
  CutEdgeDelegate m_CreateCutEdgeDelegate;
};

}  // namespace Qor::DecalSystem
