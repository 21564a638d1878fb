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
// - during removal, each vertex lists its triangles in creation order: the original
//   ones (the lists above), then the added ones in chunks of a cache line. A new
//   triangle is appended to the lists of its corners, a deleted one only flagged. A
//   vertex's list is read once, when the vertex is removed (so the deleted entries
//   cost one pass), and its chunks are then reused; the live triangles in creation
//   order are exactly the index list the rules rewrite. Once the inner vertices are
//   done, all lists are made anew from the live triangles, in creation order.
//
// Cost: O(T) to classify (plus sorting the few half-edges of each vertex), O(d) per
// vertex test or removal for a vertex of d triangles. Buffers are kept between runs.
// Not thread-safe.
#include "decals/minimizer_triangle.h"
#include "platform/math/math.h"
#include "platform/memory/large_buffer.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

class ObsoleteVertexRemover;
struct VertexPropertySources;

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

  // The finder's verdict on a candidate, on the original triangles: an inner one's as
  // the internal edge list reaches them, a border one's in index-list order.
  bool IsObsolete(const VertexPropertySources& properties, int32_t vertexIndex, bool isInternal) const;

  // Removal stage. Removes the triangles around the vertex and fills the hole when
  // the remover can build its ring; returns whether it did. Ring errors pass through
  // with nothing changed for this vertex.
  void BeginRemoval();
  bool RemoveVertex(int32_t vertexIndex, bool isInternal, ObsoleteVertexRemover& remover);
  // Between the inner and the border removals: every list is made anew from the
  // live triangles. The border vertices stay to the end, and their lists hold all
  // the triangles the inner removals made around them, nearly all gone by now.
  void CompactLists();
  // The live triangles in creation order: the projector's new index list.
  void LiveTriangles(std::vector<int32_t>& triangles) const;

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
  struct HalfEdge {
    int32_t greater;
    int32_t triangle;
  };
  struct BorderEdge {
    int32_t vertex1;
    int32_t vertex2;
    Engine::Vec3 direction;  // normalised vertex1 -> vertex2
  };
  // Removal stage: each triangle sits in one list per distinct corner.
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
  Engine::Vec3 Normal(int32_t triangle) const;
  void ClassifyEdges();
  void FindExternalCandidates();
  void BuildVertexTriangles();
  void AddTriangles(std::span<const int32_t> indices);
  void Append(TriangleList& list, int32_t triangle) {
    if (list.lastCount == Chunk::kSize) [[unlikely]]
      GrowList(list);
    chunks[list.last].triangles[list.lastCount++] = triangle;
  }
  [[gnu::noinline]] void GrowList(TriangleList& list);
  void ReleaseList(int32_t localVertex);
  // A triangle naming a vertex twice sits in that vertex's list once, by its first corner.
  static bool RepeatsEarlierCorner(const TriangleCorners& c, int k) {
    return (k >= 1 && c[k] == c[0]) || (k == 2 && c[2] == c[1]);
  }
  template <class Visit>
  bool ForEachLiveTriangle(int32_t localVertex, Visit&& visit) const;
  // The vertex's live triangles and their corners, into the scratch lists.
  void GatherLiveTriangles(int32_t vertexIndex);
  // The common removal, done in one pass on the stack: an inner vertex with a closed
  // fan of up to kStackFan triangles whose hole is filled as a fan. Returns false,
  // with nothing changed, for anything else.
  static constexpr int kStackFan = 16;
  bool RemoveClosedFan(int32_t vertexIndex, ObsoleteVertexRemover& remover);
  Engine::Vec3 ReferenceNormal(std::span<const int32_t> triangles) const;
  void Replace(int32_t vertexIndex, std::span<const int32_t> removed, std::span<const int32_t> added);

  std::span<const Engine::Vec3> vertices;
  int32_t lowerVertex = 0;
  int32_t vertexCount = 0;

  Engine::LargeVector<TriangleCorners> corners;  // original triangles, then the ones added by removals
  Engine::LargeVector<Engine::Vec3> normals;     // of the original triangles
  Engine::LargeVector<uint8_t> alive;

  // Edge classification.
  std::vector<HalfEdge> bucket;               // scratch: the half-edges of one vertex
  Engine::LargeVector<uint8_t> nonInternal;   // per local vertex: on a border or overused edge
  Engine::LargeVector<uint8_t> nearNeighbor;  // per local vertex: an edge not Separation::Apart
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
  // Vertex -> the triangles the removals added (every live one after CompactLists).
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
