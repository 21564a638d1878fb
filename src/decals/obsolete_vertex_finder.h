#pragma once
// ObsoleteVertexFinder: whether a vertex adds no shape and may be removed.
//
// A vertex is obsolete when all its triangles with a normal face the same way (within
// the run's tolerance, against the first such triangle) and every neighbour lying on
// top of it carries the same properties, so that merging them shows nothing.
//
// The per-vertex operations gather the triangles by scanning, as a caller without an
// adjacency has to; the minimizer reads the same decision off its adjacency
// (MinimizerTopology::IsObsolete) and shares AreVertexPropertiesIdentical.
// Not thread-safe; scratch lists are kept between calls.
#include "decals/minimizer_triangle.h"
#include "decals/optimize_edge.h"
#include "decals/optimize_triangle_normals.h"
#include "platform/math/math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

class DecalsMesh;

// The vertex-aligned lists AreVertexPropertiesIdentical compares, and which of them
// the decals instance's modes bring from the target meshes.
struct VertexPropertySources {
  std::span<const Engine::Vec3> vertices;
  std::span<const Engine::Vec3> normals;
  std::span<const Engine::Vec4> tangents;
  std::span<const Engine::Vec2> uvs;
  std::span<const Engine::Vec2> uv2s;
  bool compareNormals = false;
  bool compareTangents = false;
  bool compareUVs = false;
  bool compareUV2s = false;

  // Reads the lists and modes of the mesh's decals instance.
  static VertexPropertySources Of(const DecalsMesh& decalsMesh);
  // Whether every compared list covers the vertex range [lower, upper].
  bool Covers(int32_t lowerVertexIndex, int32_t upperVertexIndex) const;
};

class ObsoleteVertexFinder {
 public:
  // An inner vertex, with its triangles found through the internal edge list.
  bool IsInternalVertexObsolete(const DecalsMesh& decalsMesh, int32_t vertexIndex,
                                std::span<const OptimizeEdge> internalEdges);
  // A border vertex, with its triangles found in the active projector's range.
  bool IsExternalVertexObsolete(const DecalsMesh& decalsMesh, int32_t vertexIndex);
  void ClearAll();

  // The decision on gathered neighbours: the normals of the vertex's triangles in
  // neighbour order, and the neighbouring vertices with their distances.
  static bool IsVertexObsolete(const VertexPropertySources& properties, int32_t vertexIndex,
                               std::span<const Engine::Vec3> triangleNormals,
                               std::span<const int32_t> neighboringVertexIndices,
                               std::span<const float> neighboringVertexDistances);
  static bool AreVertexPropertiesIdentical(const VertexPropertySources& properties, int32_t firstVertexIndex,
                                           int32_t secondVertexIndex);
  // The two corners other than the vertex, appended when new, with their distances.
  static void AddNeighboringVertices(std::span<const Engine::Vec3> vertices, int32_t vertexIndex,
                                     const TriangleCorners& triangle, std::vector<int32_t>& vertexIndices,
                                     std::vector<float>& distances);

 private:
  void AddNeighborTriangleIfNeeded(const DecalsMesh& decalsMesh, int32_t vertexIndex, int32_t triangleIndex);
  bool IsVertexObsolete(const DecalsMesh& decalsMesh, int32_t vertexIndex);

  OptimizeTriangleNormals m_TriangleNormals;
  std::vector<int32_t> m_NeighboringTriangles;  // index-list positions, in the order found
  std::vector<int32_t> m_NeighboringVertexIndices;
  std::vector<float> m_NeighboringVertexDistances;  // parallel to m_NeighboringVertexIndices
  std::vector<float> m_NeighboringVertexWeight;     // not used by the decision
  std::vector<Engine::Vec3> m_NormalsInOrder;       // scratch: m_TriangleNormals in neighbour order
};

}  // namespace Qor::DecalSystem
