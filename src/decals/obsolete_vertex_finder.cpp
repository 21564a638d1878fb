#include "decals/obsolete_vertex_finder.h"

#include "decals/decals_mesh_minimizer.h"
#include "decals/float_extension.h"
#include "decals/geometry_utilities.h"

#include <algorithm>

namespace Qor::DecalSystem {

using Engine::Vec3;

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
  if (reference != triangleNormals.end()) {
    for (const Vec3& normal : triangleNormals)
      if (hasNormal(normal) &&
          !FloatExtension::Approximately(glm::dot(*reference, normal), 1.0f, absolute, relative))
        return false;
  }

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
  if (p.compareNormals &&
      !Float3Extension::Approximately(p.normals[first], p.normals[second], absolute, relative))
    return false;
  if (p.compareTangents &&
      !Float3Extension::Approximately(Vec3(p.tangents[first]), Vec3(p.tangents[second]), absolute, relative))
    return false;
  if (p.compareUVs && !Float2Extension::Approximately(p.uvs[first], p.uvs[second], absolute, relative))
    return false;
  if (p.compareUV2s && !Float2Extension::Approximately(p.uv2s[first], p.uv2s[second], absolute, relative))
    return false;
  return true;
}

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
    if (std::find(vertexIndices.begin(), vertexIndices.end(), other) != vertexIndices.end()) continue;
    vertexIndices.push_back(other);
    distances.push_back(glm::length(vertices[vertexIndex] - vertices[other]));
  }
}

void ObsoleteVertexFinder::ClearAll() {
  m_TriangleNormals.Clear();
  m_NeighboringTriangles.clear();
  m_NeighboringVertexIndices.clear();
  m_NeighboringVertexDistances.clear();
  m_NeighboringVertexWeight.clear();
}

}  // namespace Qor::DecalSystem
