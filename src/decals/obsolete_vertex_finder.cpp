/*
 * Decides whether a decals mesh vertex can be dropped: the triangles around it must lie in one
 * plane, and a neighbour at practically the same position must carry the same compared properties.
 * The two mesh-level entry points clear the member lists, gather the vertex's triangles into them
 * and pass on to a shared step that checks index ranges before running the span-based test.
 * Because those lists are reused from call to call, one finder works on one vertex at a time. The
 * tolerances are read from the minimizer's static current errors, so these must be set before a
 * call.
 */
#include "decals/obsolete_vertex_finder.h"

#include "decals/decal_projector_base.h"
#include "decals/decals.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/float_extension.h"
#include "decals/geometry_utilities.h"
#include "platform/errors.h"

#include <algorithm>

namespace Qor::DecalSystem {

using Engine::Vec3;

// The dot product is compared with 1, so the normals are expected at unit length: (0,0,1) against
// (0,1,0) gives 0 and the vertex stays. Without any normals the answer is false.
bool ObsoleteVertexFinder::IsVertexObsolete(const VertexPropertySources& properties, int32_t vertexIndex,
                                            std::span<const Vec3> triangleNormals,
                                            std::span<const int32_t> neighboringVertexIndices,
                                            std::span<const float> neighboringVertexDistances) {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  if (triangleNormals.empty()) return false;

  // Degenerate triangles have a zero normal and neither set nor break the plane.
  auto hasNormal = [](const Vec3& n) { return glm::dot(n, n) >= GeometryUtilities::c_Epsilon; };
  auto reference = std::find_if(triangleNormals.begin(), triangleNormals.end(), hasNormal);
  // When every triangle is degenerate there is no reference, the plane test is skipped and the
  // neighbours alone decide.
  if (reference != triangleNormals.end()) {
    for (const Vec3& normal : triangleNormals)
      if (hasNormal(normal) &&
          !FloatExtension::Approximately(glm::dot(*reference, normal), 1.0f, absolute, relative))
        return false;
  }

  // Indices and distances are parallel lists. A distance near 0 means a second vertex at the same
  // place; if its properties differ, the two form a seam that has to stay.
  for (size_t i = 0; i < neighboringVertexIndices.size(); ++i)
    if (FloatExtension::Approximately(neighboringVertexDistances[i], 0.0f, absolute, relative) &&
        !AreVertexPropertiesIdentical(properties, vertexIndex, neighboringVertexIndices[i]))
      return false;
  return true;
}

bool ObsoleteVertexFinder::AreVertexPropertiesIdentical(const VertexPropertySources& p, int32_t first,
                                                        int32_t second) {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  if (!Float3Extension::Approximately(p.vertices[first], p.vertices[second], absolute, relative))
    return false;
  // Each optional channel is read only when its flag is set, so a channel that is not compared may
  // be shorter than the vertex list.
  if (p.compareNormals &&
      !Float3Extension::Approximately(p.normals[first], p.normals[second], absolute, relative))
    return false;
  // Only x, y and z of the tangents take part in the comparison.
  if (p.compareTangents &&
      !Float3Extension::Approximately(Vec3(p.tangents[first]), Vec3(p.tangents[second]), absolute, relative))
    return false;
  if (p.compareUVs && !Float2Extension::Approximately(p.uvs[first], p.uvs[second], absolute, relative))
    return false;
  if (p.compareUV2s && !Float2Extension::Approximately(p.uv2s[first], p.uv2s[second], absolute, relative))
    return false;
  return true;
}

// The vertex must be a corner of t: the last branch takes it for the third corner without testing.
// For vertex 7 and triangle (4, 7, 9) the others are 4 and 9.
void ObsoleteVertexFinder::AddNeighboringVertices(std::span<const Vec3> vertices, int32_t vertexIndex,
                                                  const TriangleCorners& t,
                                                  std::vector<int32_t>& vertexIndices,
                                                  std::vector<float>& distances) {
  int32_t others[2];
  if (vertexIndex == t[0]) {
    others[0] = t[1];
    others[1] = t[2];
  } else if (vertexIndex == t[1]) {
    others[0] = t[0];
    others[1] = t[2];
  } else {
    others[0] = t[0];
    others[1] = t[1];
  }
  for (int32_t other : others) {
    // Adjacent triangles share a neighbour, which is entered once; skipping both pushes keeps the
    // two lists in step.
    if (std::find(vertexIndices.begin(), vertexIndices.end(), other) != vertexIndices.end()) continue;
    vertexIndices.push_back(other);
    distances.push_back(glm::length(vertices[vertexIndex] - vertices[other]));
  }
}

// Normals are stored by triangle index, so entries left from an earlier call could describe a
// triangle that has since changed.
void ObsoleteVertexFinder::ClearAll() {
  m_TriangleNormals.Clear();
  m_NeighboringTriangles.clear();
  m_NeighboringVertexIndices.clear();
  m_NeighboringVertexDistances.clear();
  m_NeighboringVertexWeight.clear();
}

// --- the per-vertex operations on a decals mesh

namespace {

const DecalProjectorBase& RequireActiveProjector(const DecalsMesh& mesh) {
  const DecalProjectorBase* p = mesh.ActiveDecalProjector();
  if (p == nullptr)
    throw Engine::ArgumentNullError("Active decal projector of decals mesh is not allowed to be null.");
  return *p;
}

}  // namespace

VertexPropertySources VertexPropertySources::Of(const DecalsMesh& mesh) {
  const Decals* decals = mesh.Decals();
  if (decals == nullptr)
    throw Engine::InvalidOperationError("Decals mesh is not initialized with a decals instance.");
  VertexPropertySources p;
  p.vertices = mesh.Vertices();
  p.normals = mesh.Normals();
  p.tangents = mesh.m_Tangents;  // as stored: target tangents are never recomputed
  p.uvs = mesh.m_UVs;
  p.uv2s = mesh.m_UV2s;
  // A channel is compared only when its mode takes the values from the target.
  p.compareNormals = decals->CurrentNormalsMode() == NormalsMode::Target;
  p.compareTangents = decals->CurrentTangentsMode() == TangentsMode::Target;
  p.compareUVs = IsTargetChannel(decals->CurrentUVMode());
  p.compareUV2s = IsTargetChannel(decals->CurrentUV2Mode());
  return p;
}

// Both bounds are inclusive, so an upper of 9 needs 10 entries. An empty range, such as 0 to -1,
// is covered whatever the sizes.
bool VertexPropertySources::Covers(int32_t lower, int32_t upper) const {
  if (upper < lower) return true;
  if (lower < 0) return false;
  const size_t needed = static_cast<size_t>(upper) + 1;
  return vertices.size() >= needed && (!compareNormals || normals.size() >= needed) &&
         (!compareTangents || tangents.size() >= needed) && (!compareUVs || uvs.size() >= needed) &&
         (!compareUV2s || uv2s.size() >= needed);
}

// Triangles shared by several edges are entered once, and those that don't name the vertex are
// ignored, so the edges may be passed unfiltered.
bool ObsoleteVertexFinder::IsInternalVertexObsolete(const DecalsMesh& decalsMesh, int32_t vertexIndex,
                                                    std::span<const OptimizeEdge> internalEdges) {
  ClearAll();
  for (const OptimizeEdge& edge : internalEdges) {
    AddNeighborTriangleIfNeeded(decalsMesh, vertexIndex, edge.triangle1Index);
    AddNeighborTriangleIfNeeded(decalsMesh, vertexIndex, edge.triangle2Index);
  }
  return IsVertexObsolete(decalsMesh, vertexIndex);
}

bool ObsoleteVertexFinder::IsExternalVertexObsolete(const DecalsMesh& decalsMesh, int32_t vertexIndex) {
  const DecalProjectorBase& p = RequireActiveProjector(decalsMesh);
  ClearAll();
  const int32_t end = static_cast<int32_t>(decalsMesh.Triangles().size());
  // Here t is the position of a triangle's first corner in the index list, hence the step of 3.
  // The scan starts at the active projector's first triangle and leaves out an incomplete triple
  // at the end.
  for (int32_t t = std::max(p.m_DecalsMeshLowerTriangleIndex, 0); t + 2 < end; t += 3)
    AddNeighborTriangleIfNeeded(decalsMesh, vertexIndex, t);
  return IsVertexObsolete(decalsMesh, vertexIndex);
}

// The order of the checks matters: t is validated before the corners are read, and the corners
// before any position is looked up. With 12 indices, 9 is the last t accepted.
void ObsoleteVertexFinder::AddNeighborTriangleIfNeeded(const DecalsMesh& decalsMesh, int32_t v, int32_t t) {
  const auto& triangles = decalsMesh.Triangles();
  const auto& vertices = decalsMesh.Vertices();
  if (t < 0 || static_cast<size_t>(t) + 3 > triangles.size())
    throw Engine::ArgumentOutOfRangeError(
        "The triangle index is not within the triangles of the decals mesh.");
  const TriangleCorners corners{{triangles[t], triangles[t + 1], triangles[t + 2]}};
  if (corners.PositionOf(v) < 0) return;
  if (std::find(m_NeighboringTriangles.begin(), m_NeighboringTriangles.end(), t) !=
      m_NeighboringTriangles.end())
    return;
  for (int32_t c : corners.corner)
    if (c < 0 || static_cast<size_t>(c) >= vertices.size())
      throw Engine::ArgumentOutOfRangeError(
          "The triangles of the decals mesh use vertices outside its vertex list.");
  m_NeighboringTriangles.push_back(t);
  AddNeighboringVertices(vertices, v, corners, m_NeighboringVertexIndices, m_NeighboringVertexDistances);
  if (!m_TriangleNormals.HasTriangleNormal(t))
    m_TriangleNormals.AddTriangleNormal(
        t,
        GeometryUtilities::TriangleNormal(vertices[corners[0]], vertices[corners[1]], vertices[corners[2]]));
}

// The normals are lined up in the order the triangles were gathered, so the first non-degenerate
// one found becomes the reference. The property sources are fetched before the test for no
// triangles, so a mesh without a decals instance throws even then.
bool ObsoleteVertexFinder::IsVertexObsolete(const DecalsMesh& decalsMesh, int32_t vertexIndex) {
  m_NormalsInOrder.clear();
  for (int32_t t : m_NeighboringTriangles)
    m_NormalsInOrder.push_back(m_TriangleNormals[t]);
  const VertexPropertySources properties = VertexPropertySources::Of(decalsMesh);
  if (m_NeighboringTriangles.empty()) return false;
  if (!properties.Covers(vertexIndex, vertexIndex))
    throw Engine::ArgumentOutOfRangeError(
        "The vertex index argument is not within the vertex lists of the decals mesh.");
  // The neighbours were checked against the vertex list while gathering, but a compared channel
  // can be shorter than that list.
  for (int32_t other : m_NeighboringVertexIndices)
    if (!properties.Covers(other, other))
      throw Engine::ArgumentOutOfRangeError(
          "The triangles of the decals mesh use vertices outside its vertex list.");
  return IsVertexObsolete(properties, vertexIndex, m_NormalsInOrder, m_NeighboringVertexIndices,
                          m_NeighboringVertexDistances);
}

}  // namespace Qor::DecalSystem
