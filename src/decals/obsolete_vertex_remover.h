#pragma once
// ObsoleteVertexRemover: deletes the triangles around one removable vertex and fills
// the hole over the ring of its neighbours.
//
// The ring is read from the vertex's triangles, in index-list order, by following
// the winding: each triangle (v, a, b) links a to b. An inner vertex needs a closed
// fan, a border vertex an open one. The hole is filled by clipping ears off the
// ring, always the first one whose normal does not face away from the reference
// normal, so the new triangles keep the winding of the old ones, and which holds no
// other ring vertex, so that they neither overlap nor meet a ring vertex mid-edge
// (a T-junction there breaks the fans of later removals).
//
// The per-vertex operations scan the projector's triangles, as a caller without an
// adjacency has to. The minimizer gathers the triangles itself and calls the ring
// and fill steps directly. Not thread-safe; scratch lists are kept between calls.
#include "decals/minimizer_ear_guard.h"
#include "decals/minimizer_triangle.h"
#include "decals/optimize_edge.h"
#include "platform/math/math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

class DecalsMesh;

class ObsoleteVertexRemover {
 public:
  // Removes the triangles around the inner vertex and fills the hole. success is
  // false, and the mesh unchanged, when the fan around the vertex is not closed.
  // Raises InvalidOperationError when the fan is closed in a way that contradicts
  // its own winding. The vertex itself stays in the vertex lists.
  void RemoveObsoleteInternalVertex(DecalsMesh& decalsMesh, int32_t vertexIndex,
                                    std::span<const OptimizeEdge> internalEdges, bool& success);
  // The same for a border vertex, whose fan must be one open chain.
  void RemoveObsoleteExternalVertex(DecalsMesh& decalsMesh, int32_t vertexIndex, bool& success);

  // 0, 1 or 2: where the vertex sits in the triangle at index-list position
  // triangleIndex. A vertex not in the triangle is an InvalidOperationError.
  static int InnerTriangleIndexOfVertexIndex(const DecalsMesh& decalsMesh, int32_t triangleIndex,
                                             int32_t vertexIndex);
  static int SuccessorInnerTriangleVertexIndex(int innerTriangleIndex) {
    return (innerTriangleIndex + 1) % 3;
  }

  // The ring of an inner vertex from its triangles in index-list order. Leaves
  // SortedNeighboringVerticesInitialized() false when the fan does not close
  // (fewer than two triangles, or a gap), raises the two fan errors.
  void InitializeSortedNeighboringInternalVertices(int32_t vertexIndex,
                                                   std::span<const TriangleCorners> triangles);
  // The ring of a border vertex: one open chain, grown at both ends. Left not
  // initialized when the triangles do not form one chain, or when the vertex no
  // longer lies on the line between the chain's ends (the fill would cut the border).
  void InitializeSortedNeighboringExternalVertices(std::span<const Engine::Vec3> vertices,
                                                   int32_t vertexIndex,
                                                   std::span<const TriangleCorners> triangles);
  // Takes a ring built elsewhere, the one the initializers would build.
  void UseSortedNeighboringVertices(std::span<const int32_t> ring) {
    m_SortedNeighboringVertices.assign(ring.begin(), ring.end());
    m_SortedNeighboringVerticesInitialized = true;
  }
  bool SortedNeighboringVerticesInitialized() const { return m_SortedNeighboringVerticesInitialized; }
  const std::vector<int32_t>& SortedNeighboringVertices() const { return m_SortedNeighboringVertices; }

  // Appends the triangles that fill the ring (three indices each) to triangles,
  // clipping the first ear whose normal faces the reference normal (a zero normal
  // counts as facing) and which holds no other ring vertex, inside or on its edges;
  // stops, leaving the rest open, when no ear qualifies.
  void AddNewTriangles(std::span<const Engine::Vec3> vertices, const Engine::Vec3& referenceNormal,
                       std::vector<int32_t>& triangles);

  // Whether AddNewTriangles fills the ring as a fan from its first node: (ring[0],
  // ring[k], ring[k + 1]) for k = 1 .. n - 2.
  bool FillsAsFan(std::span<const Engine::Vec3> vertices, const int32_t* ring, int n,
                  const Engine::Vec3& referenceNormal);
  // When it does, writes those n - 2 triangles to out and returns true.
  bool FillAsFan(std::span<const Engine::Vec3> vertices, const int32_t* ring, int n,
                 const Engine::Vec3& referenceNormal, int32_t* out);

  // Judges removing the vertex on its fan as it stands, the triangles (vertex,
  // ring[i], ring[i + 1]) (for an inner vertex also the last back to ring[0]), and
  // returns how far, at most, removing it and filling the ring moves the surface;
  // not a number when the fan no longer faces the reference within the run's
  // tolerance, or a coordinate is not finite.
  // - Facing: the cosine between the reference and the cross product of the
  //   directions from the vertex to ring[i] and ring[i + 1] is 1 within the
  //   tolerance. A triangle whose sides meet at the vertex at a sine below 1e-5 (or
  //   one of no length) has no direction and passes, as a zero normal passes the
  //   finder.
  // - Deviation: the fan and the fill lie between the planes through the lowest and
  //   the highest of the vertex and its ring along the reference, and both face it
  //   (each is a height field over its plane), so no point of one is further from
  //   the other than that span. A border vertex also gives up the triangle between
  //   itself and its chain's ends: the deviation is no less than its distance to
  //   that segment.
  //   Given the fill (three ring vertices per triangle) of an inner vertex's ring of
  //   up to kExactRing nodes, the deviation is the exact largest gap along the
  //   reference between the fan and the fill instead: both are linear between the
  //   points where the fan's spokes cross the fill's diagonals, so it is the larger
  //   of the gap at the vertex and at those crossings (never more than the span).
  // leastSquaredDistance, when given, receives the least squared distance from the
  // vertex to a ring node.
  static constexpr int kExactRing = 32;
  static float JudgeFan(std::span<const Engine::Vec3> vertices, int32_t vertexIndex, const int32_t* ring,
                        int n, bool isInternal, const Engine::Vec3& referenceNormal,
                        std::span<const int32_t> fill = {}, float* leastSquaredDistance = nullptr);
  // A border vertex's distance to the segment between its chain's ends ring[0] and
  // ring[n - 1] (n >= 2); not a number when a coordinate is not finite.
  static float BorderGap(std::span<const Engine::Vec3> vertices, int32_t vertexIndex, const int32_t* ring,
                         int n);
  // Whether a deviation counts as no distance within the run's tolerances, as the
  // finder judges the distance between two vertices (false for not a number).
  static bool IsDeviationWithinTolerance(float deviation);

  void ClearAll();

 private:
  void RemoveObsoleteVertex(DecalsMesh& decalsMesh, int32_t vertexIndex, bool isInternal, bool& success);
  void InitializeNeighboringTriangles(const DecalsMesh& decalsMesh, int32_t vertexIndex);
  void RemoveUnneededTriangles(DecalsMesh& decalsMesh);
  void PrepareFan(int32_t vertexIndex, std::span<const TriangleCorners> triangles, bool withPredecessors);
  // The first unused triangle (but the last, which starts the ring) whose corner
  // after the vertex (byAfter) or after that is the given one, or -1.
  int FirstUnusedWith(bool byAfter, int32_t vertex) {
    if (!m_LinearFan) return FirstUnusedInTable(byAfter, vertex);
    const int32_t* keys = byAfter ? m_After.data() : m_AfterNext.data();
    const int last = m_FanSize - 1;
    for (int i = 0; i < last; ++i)
      if (keys[i] == vertex && !m_Used[i]) return i;
    return -1;
  }
  int FirstUnusedInTable(bool byAfter, int32_t vertex);
  void FinishRing(int32_t vertexIndex);

  Engine::Vec3 m_ReferenceTriangleNormal{0, 0, 0};
  std::vector<int32_t> m_NeighboringTriangles;  // index-list positions, ascending
  std::vector<TriangleCorners> m_NeighboringCorners;
  bool m_SortedNeighboringVerticesInitialized = false;
  std::vector<int32_t> m_SortedNeighboringVertices;  // the ring, in winding order

  // Scratch of the ring building: per neighbour triangle the corners after the
  // vertex, the lookups by those corners and the triangles already used.
  std::vector<int32_t> m_After;
  std::vector<int32_t> m_AfterNext;
  std::vector<uint8_t> m_Used;
  int m_FanSize = 0;         // the entries of the lists above in use
  bool m_LinearFan = false;  // a small fan: the lookups scan the lists instead
  // Large fans: per vertex the first triangle (in list order) not known to be used
  // whose corner after the vertex, or after that, is it, in a hash table of the
  // fan's corners; per triangle the next one with the same corner.
  struct FanKey {
    static constexpr int32_t kEmpty = -1;
    int32_t vertex = kEmpty;
    int32_t headByAfter = -1;
    int32_t headByAfterNext = -1;
  };
  FanKey& KeySlot(int32_t vertex);
  std::vector<FanKey> m_FanKeys;
  uint32_t m_FanKeyMask = 0;
  std::vector<int32_t> m_NextByAfter;
  std::vector<int32_t> m_NextByAfterNext;
  std::vector<int32_t> m_Chain;  // an open ring grows at both ends from the middle
  // Hole filling: the guard of small rings (their links and places are on the
  // stack), and for larger ones the ring as a circular linked list with its places.
  SmallRingEarGuard m_SmallGuard;
  ReferencePlane m_FanPlane;
  std::vector<int32_t> m_Next;
  std::vector<int32_t> m_Previous;
  std::vector<Engine::Vec3> m_Positions;
  MinimizerEarGuard m_EarGuard;
};

}  // namespace Qor::DecalSystem
