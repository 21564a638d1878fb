#pragma once
// MinimizerTopology: the adjacency behind the decals mesh minimizer.
//
// The minimizer's rules are written as scans: every border edge is paired with every
// other, every inner vertex walks the whole internal edge list, every removal scans
// all triangles of the projector. The answers depend on the order of those scans, so
// this class keeps exactly that order while looking things up instead:
// - edges are half-edges gathered at their smaller vertex and sorted by the greater
//   one, which is the key order of the edge sets; each triangle remembers where the
//   internal edge list first mentions it;
// - a vertex's triangles come from vertex -> triangle lists;
// - during removal, every triangle knows its neighbour across each edge, and every
//   vertex one of its live triangles and how many it has. A vertex's triangles are
//   found by walking around it from that one, edge to edge; the walk is trusted
//   only when it meets exactly that many triangles, each taking the shared edge the
//   other way round and naming the vertex once. Where the rules' ring can be read
//   off the walk (a closed or open fan with distinct ring vertices) it is; else the
//   walk's triangles are sorted into creation order, the order the rules scan in.
//   Filling a hole links the new triangles to each other and to the triangles
//   around the hole;
// - a vertex the walk cannot serve (a fan in pieces, an edge of three triangles, a
//   triangle naming the vertex twice, neighbours of opposite winding) has its
//   triangles found by a scan of them all, up to a budget of scans per run. Past
//   it, or where a fill cannot be linked, the run goes on with lists: each vertex
//   lists its live triangles in creation order, in chunks of a cache line. A new
//   triangle is appended to the lists of its corners, a deleted one only flagged; a
//   vertex's list is read once, when the vertex is removed, and its chunks are then
//   reused.
//
// Cost: O(T) to classify (plus sorting the few half-edges of each vertex), O(d) per
// vertex test or removal for a vertex of d triangles, and at most kScanBudget * T
// for the scans. Buffers are kept between runs.
// Not thread-safe.
#include "decals/minimizer_triangle.h"
#include "decals/obsolete_vertex_finder.h"
#include "platform/math/math.h"
#include "platform/memory/large_buffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

class ObsoleteVertexRemover;

class MinimizerTopology {
 public:
  // Classifies the edges of the triangles (three indices each, every one within
  // [lowerVertex, upperVertex]) and lists the candidates. vertices is the whole list.
  // Tolerances are the run's, DecalsMeshMinimizer::s_Current*.
  void Build(std::span<const Engine::Vec3> vertices, int32_t lowerVertex, int32_t upperVertex,
             std::span<const int32_t> triangles);

  // Inner vertices (no border or overused edge), ascending.
  const std::vector<int32_t>& InternalCandidates() const { return internalCandidates; }
  // Border vertices between two parallel border edges (or one of no length), in the
  // order the pairwise scan of the border edges finds them.
  const std::vector<int32_t>& ExternalCandidates() const { return externalCandidates; }

  // Appends to obsolete, in order, the candidates (all inner or all border) that the
  // finder finds obsolete, on the original triangles (IsObsolete).
  void KeepObsolete(const VertexPropertySources& properties, std::span<const int32_t> candidates,
                    bool isInternal, std::vector<int32_t>& obsolete) const;

  // Removal stage. Removes the triangles around the vertex and fills the hole when
  // the remover can build its ring, the vertex still passes the finder's test on
  // its triangles as they stand (JudgeRemoval), the hole fills completely and the
  // surface moves no further than the tolerance; returns whether it did. Ring
  // errors pass through with nothing changed for this vertex.
  void BeginRemoval(const VertexPropertySources& properties);
  bool RemoveVertex(int32_t vertexIndex, bool isInternal, ObsoleteVertexRemover& remover);
  // Between the inner and the border removals. With lists, every list is made anew
  // from the live triangles: the border vertices stay to the end, and their lists
  // hold all the triangles the inner removals made around them, nearly all gone.
  void BeginBorderRemovals();
  // The live triangles in creation order: the projector's new index list.
  void LiveTriangles(std::vector<int32_t>& triangles);

  // The border-edge test on normalised directions: parallel or antiparallel within
  // the run's tolerance, or one of them of no length (normalised to zero).
  static bool AreDirectionsParallelOrIsAtLeastOneAPoint(const Engine::Vec3& direction1,
                                                        const Engine::Vec3& direction2);

 private:
  // Whether two points are surely not at no distance within the run's tolerances:
  // beyond twice the absolute error a distance is not within it, nor (with a
  // relative error below 1) within its own share. Closer ones take the exact test.
  struct Separation {
    bool enabled = false;
    float squared = 0;  // (2 * absolute error)^2
    static Separation OfThisRun();
    bool Apart(const Engine::Vec3& a, const Engine::Vec3& b) const {
      const Engine::Vec3 d = a - b;
      const float s = glm::dot(d, d);
      return enabled && s > squared && s <= std::numeric_limits<float>::max();
    }
  };
  // A half-edge gathered at its smaller vertex: the greater vertex in the high word,
  // the triangle's Side() in the low one. Ordered as integers, the half-edges of an
  // edge sit together, in the order of their sides, which is the order in which the
  // triangles (visited ascending) added them. Written and read whole, as one word.
  using HalfEdge = uint64_t;
  static HalfEdge MakeHalfEdge(int32_t greater, uint32_t side) {
    return static_cast<uint64_t>(static_cast<uint32_t>(greater)) << 32 | side;
  }
  static int32_t GreaterOf(HalfEdge e) { return static_cast<int32_t>(e >> 32); }
  static uint32_t SideOf(HalfEdge e) { return static_cast<uint32_t>(e); }
  struct BorderEdge {
    int32_t vertex1;
    int32_t vertex2;
    Engine::Vec3 direction;  // normalised vertex1 -> vertex2
  };

  // Removal stage, linked: a triangle's side k is its edge from corner k to the next
  // one, named 4 * triangle + k; each side holds the side that runs the same edge the
  // other way, in the triangle across it, or kNoSide.
  static constexpr uint32_t kNoSide = UINT32_MAX;
  static constexpr int32_t kNoTriangle = -1;
  // 4 * triangle + 3 must fit in a side.
  static constexpr size_t kMaxLinkedTriangles = size_t{1} << 30;
  static uint32_t Side(int32_t triangle, int k) { return 4 * static_cast<uint32_t>(triangle) + k; }
  static int32_t TriangleOf(uint32_t side) { return static_cast<int32_t>(side >> 2); }
  static int CornerOf(uint32_t side) { return static_cast<int>(side & 3); }
  // With the triangle's creation stamp (see created), which the walks read beside the twins.
  struct TriangleLinks {
    uint32_t twin[3] = {kNoSide, kNoSide, kNoSide};
    uint32_t made = 0;
  };
  // A ring as a walk found it, node by node: node i's vertex, the old triangle
  // (vertex, ring[i], ring[i + 1]) and the twin of its side ring[i] -> ring[i + 1].
  // An open ring's last node has neither.
  struct WalkedRing {
    const int32_t* vertex;
    const int32_t* triangle;
    const uint32_t* outside;
    int n;
    bool closed;
  };

  // Removal stage, listed: each triangle sits in one list per distinct corner.
  struct Chunk {
    static constexpr int kSize = 15;
    int32_t triangles[kSize];
    int32_t next = -1;  // kNoChunk at the end
  };
  struct TriangleList {
    int32_t first, last;  // chunks, kNoChunk when empty
    int32_t lastCount;    // entries used in the last chunk
  };
  static constexpr int32_t kNoChunk = -1;

  int32_t Local(int32_t vertexIndex) const { return vertexIndex - lowerVertex; }
  // Kept for the original triangles, which the vertex tests read again and again; an
  // added triangle's normal is needed at most once or twice, as a reference.
  Engine::Vec3 Normal(int32_t triangle) const {
    return Created(triangle) < normals.size() ? normals[triangle] : AddedNormal(triangle);
  }
  Engine::Vec3 AddedNormal(int32_t triangle) const;
  // The deviation bound of the triangles just added at [first, end).
  void AddedTriangles(size_t first, float bound) {
    const size_t count = corners.size() - first;
    anyDeviation |= bound != 0.0f;
    std::fill_n(deviation.Extend(count), count, bound);
    if (linked)
      for (size_t t = first; t < corners.size(); ++t)
        links[t].made = nextStamp++;
    else
      for (uint32_t *stamp = created.Extend(count), *end = stamp + count; stamp < end; ++stamp)
        *stamp = nextStamp++;
  }
  // The removal judged on the mesh as it stands: its ring neighbours at no distance
  // carry the same properties, as the finder asks of the original mesh, and its fan
  // still faces the reference within the tolerance (ObsoleteVertexRemover::JudgeFan);
  // then the bound on how far the fill moves the surface, on top of the bounds of
  // the triangles it replaces, must be within the tolerance. Returns that bound for
  // the new triangles, or a negative value when the vertex must stay.
  // fill: the triangles that would fill the ring (JudgeFan weighs them on a curved mesh).
  float JudgeRemoval(int32_t vertexIndex, bool isInternal, std::span<const int32_t> triangles,
                     const int32_t* ring, int n, const Engine::Vec3& reference,
                     std::span<const int32_t> fill) const;
  void ClassifyEdges();
  // The finder's verdict on a candidate, on the original triangles: an inner one's as
  // the internal edge list reaches them, a border one's in index-list order.
  inline bool IsObsolete(const VertexPropertySources& properties, int32_t vertexIndex, bool isInternal) const;
  void FindExternalCandidates();
  void BuildVertexTriangles();
  Engine::Vec3 ReferenceNormal(std::span<const int32_t> triangles) const;
  // A triangle naming a vertex twice counts, and is listed, once: by its first corner.
  static bool RepeatsEarlierCorner(const TriangleCorners& c, int k) {
    return (k >= 1 && c[k] == c[0]) || (k == 2 && c[2] == c[1]);
  }

  // Linked removals.
  // The steps of a walk around a vertex, from its side in one triangle (the side
  // that leaves it there): to the side that leaves it in the next triangle (across
  // the side that comes into it) or the previous one (across this side). kNoSide at
  // an open edge, kOffTheWalk where the links do not go round the vertex (the
  // neighbour winds the other way, or names the vertex twice). No triangle has a
  // side 3, so kOffTheWalk names none.
  static constexpr uint32_t kOffTheWalk = 3;
  inline uint32_t NextAround(int32_t vertexIndex, uint32_t side) const;
  inline uint32_t PreviousAround(int32_t vertexIndex, uint32_t side) const;
  // The vertex's triangles as the links give them (see the class comment), into the
  // scratch lists in creation order; false when the walk cannot be trusted.
  bool WalkLiveTriangles(int32_t vertexIndex);
  // The common removals, from the walk alone: an inner vertex with a closed fan, a
  // border vertex with an open one, the ring's vertices distinct. Then the ring is
  // the walk's (see RemoveByWalk). Anything else is Unsure, with nothing changed.
  enum class Walked { Removed, Kept, Unsure };
  inline Walked RemoveByWalk(int32_t vertexIndex, bool isInternal, ObsoleteVertexRemover& remover);
  // Fills the ring as a fan from its first node (inlined into RemoveByWalk, its one caller).
  inline void ReplaceFan(int32_t vertexIndex, const WalkedRing& ring, float bound);
  // Any other removal, filled over the ring as the remover built it. Returns false
  // when the links cannot follow (a ring naming a vertex twice), with the triangles
  // replaced all the same.
  bool ReplaceLinked(int32_t vertexIndex, std::span<const int32_t> ring,
                     std::span<const int32_t> oldTriangles, std::span<const int32_t> added, float bound);
  // The vertex's live triangles found by scanning them all, for a vertex the walk
  // cannot serve; false once the run's scans would pass kScanBudget times the
  // triangles it started with.
  static constexpr size_t kScanBudget = 16;
  bool ScanLiveTriangles(int32_t vertexIndex);
  // Makes the lists from the live triangles; every later removal uses them.
  void SwitchToLists();

  // Listed removals.
  void AddTriangles(std::span<const int32_t> indices);
  void Append(TriangleList& list, int32_t triangle) {
    if (list.lastCount == Chunk::kSize) [[unlikely]]
      GrowList(list);
    chunks[list.last].triangles[list.lastCount++] = triangle;
  }
  [[gnu::noinline]] void GrowList(TriangleList& list);
  void ReleaseList(int32_t localVertex);
  void CompactLists();
  template <class Visit>
  bool ForEachLiveTriangle(int32_t localVertex, Visit&& visit) const;
  // The vertex's live triangles and their corners, into the scratch lists.
  void GatherLiveTriangles(int32_t vertexIndex);
  // The fast path from the lists: an inner vertex with a closed fan of up to
  // kStackFan triangles whose hole is filled as a fan. Returns false, with nothing
  // changed, for anything else.
  static constexpr int kStackFan = 16;
  bool RemoveClosedFan(int32_t vertexIndex, ObsoleteVertexRemover& remover);
  void Replace(int32_t vertexIndex, std::span<const int32_t> added, float bound);

  std::span<const Engine::Vec3> vertices;
  int32_t lowerVertex = 0;
  int32_t vertexCount = 0;

  Engine::LargeArray<TriangleCorners> corners;  // original triangles, then the ones added by removals
  Engine::LargeVector<Engine::Vec3> normals;    // of the original triangles
  // Per triangle: how far, at most, the part of the original surface it stands for
  // lies from it (0 for an original triangle). Each removal adds its own move to the
  // largest bound it replaces, so the bounds hold across any number of removals.
  Engine::LargeArray<float> deviation;
  // Per triangle: when it was made, in the rules' creation (index-list) order; an
  // original triangle's is its index. A removal that fills its hole as a fan writes
  // the new triangles into the slots of the old ones, so a slot's index says nothing
  // of its age.
  // While linked the stamps are kept in the links (TriangleLinks::made), else here.
  Engine::LargeArray<uint32_t> created;
  uint32_t nextStamp = 0;
  uint32_t Created(int32_t t) const { return linked ? links[t].made : created[t]; }
  bool Older(int32_t a, int32_t b) const { return Created(a) < Created(b); }
  void SortByCreation(std::vector<int32_t>& triangles) const {
    std::sort(triangles.begin(), triangles.end(), [this](int32_t a, int32_t b) { return Older(a, b); });
  }
  // Every original triangle has one and the same normal, or none (zero area), and
  // every position of the range is finite: the
  // mesh lies in planes square to that normal, every fill faces it as its fans do,
  // and a removal moves the surface only where a border vertex goes (its gap).
  static bool IsFlat(std::span<const Engine::Vec3> normals, std::span<const Engine::Vec3> rangeVertices);
  bool flatMesh = false;
  bool anyDeviation = false;                // some bound is not 0 (on a flat mesh none is)
  VertexPropertySources removalProperties;  // the finder's lists, for JudgeRemoval
  // Removal stage: every removal deletes all of its vertex's live triangles, so a
  // triangle is alive while none of its corners is removed.
  Engine::LargeVector<uint8_t> removed;  // per local vertex
  bool Alive(int32_t triangle) const {
    const TriangleCorners& c = corners[triangle];
    return !(removed[Local(c[0])] | removed[Local(c[1])] | removed[Local(c[2])]);
  }

  // Edge classification.
  std::vector<HalfEdge> bucket;  // scratch: the half-edges of one vertex
  // per local vertex: on a border or overused edge, or on a triangle naming a vertex twice
  static constexpr uint8_t kOnBorderOrOverusedEdge = 1;
  static constexpr uint8_t kOnRepeatingTriangle = 2;
  Engine::LargeVector<uint8_t> nonInternal;
  bool anyRepeatingTriangle = false;  // of the original triangles
  // per local vertex: an edge not Separation::Apart, of the original triangles or of
  // one a removal made (NoteEdge), so a vertex without it has no neighbour at no distance
  Engine::LargeVector<uint8_t> nearNeighbor;
  void NoteEdge(int32_t a, int32_t b) {
    if (!separation.Apart(vertices[a], vertices[b])) nearNeighbor[Local(a)] = nearNeighbor[Local(b)] = 1;
  }
  void NoteEdges(std::span<const int32_t> added) {
    for (size_t i = 0; i + 2 < added.size(); i += 3) {
      NoteEdge(added[i], added[i + 1]);
      NoteEdge(added[i + 1], added[i + 2]);
      NoteEdge(added[i + 2], added[i]);
    }
  }
  Separation separation;
  // Per original triangle: 2 * edge rank + slot. An index list holds fewer than 2^31
  // entries, so there are fewer than 2^31 edges and every mention fits below the mark.
  static constexpr uint32_t kNotMentioned = UINT32_MAX;
  Engine::LargeVector<uint32_t> firstInternalMention;
  std::vector<BorderEdge> borderEdges;   // in key order
  std::vector<int32_t> borderEdgeStart;  // per local vertex, into borderEdgesOfVertex
  std::vector<int32_t> borderEdgesOfVertex;
  std::vector<int32_t> internalCandidates;
  std::vector<int32_t> externalCandidates;

  // Vertex -> original triangle lists (the vertex tests).
  Engine::LargeVector<int32_t> vertexTriangleStart;
  Engine::LargeVector<int32_t> vertexTriangles;

  // Removal stage, linked.
  bool linked = false;                      // the links are kept, else the lists
  Engine::LargeArray<TriangleLinks> links;  // per triangle
  // per local vertex: a live triangle at it (as a rule its newest), or kNoTriangle
  Engine::LargeVector<int32_t> anchor;
  Engine::LargeVector<int32_t> liveCount;  // per local vertex: its live triangles
  size_t scansLeft = 0;                    // triangles the scans may still read
  Engine::LargeVector<uint32_t> ringMark;  // per local vertex: the last removal whose ring had it
  uint32_t ringMarkValue = 0;
  // A new ring mark: marks older than it are off the ring.
  void NextRingMark() {
    if (++ringMarkValue == 0) {
      std::fill(ringMark.begin(), ringMark.end(), 0);
      ringMarkValue = 1;
    }
  }
  // Scratch of RemoveByWalk: a ring grows forwards from [count] and backwards below it.
  std::vector<int32_t> walkVertex;
  std::vector<int32_t> walkTriangle;
  std::vector<uint32_t> walkOutside;
  // A hole while it is filled (ReplaceLinked), by ring positions.
  Engine::LargeVector<int32_t> ringPosition;  // per local vertex, valid where ringMark is current
  std::vector<int32_t> holeNext;
  std::vector<uint32_t> holeFacing;  // per hole side: the side facing it from the filled part
  std::vector<uint8_t> holeClipped;

  // Removal stage, listed: vertex -> the triangles the removals added (every live one
  // after CompactLists).
  Engine::LargeVector<TriangleList> lists;
  Engine::LargeVector<Chunk> chunks;
  int32_t freeChunk = kNoChunk;  // chunks of released lists, linked through next

  // Scratch.
  Engine::LargeVector<int32_t> cursor;
  std::vector<int32_t> neighborTriangles;
  std::vector<TriangleCorners> neighborCorners;
  std::vector<int32_t> newTriangles;
};

}  // namespace Qor::DecalSystem
