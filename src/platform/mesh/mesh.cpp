/*
 * Implements the mesh operations that do more than store an array: access to index lists per
 * sub-mesh, and normals and bounds derived from the vertices. The derived data is not refreshed by
 * the setters, so after changing vertices or triangles a caller has to run RecalculateNormals and
 * RecalculateBounds again.
 */
#include "platform/mesh/mesh.h"

#include "platform/errors.h"

#include <fmt/format.h>

namespace Engine {

const std::vector<int32_t>& Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount())
    throw ArgumentOutOfRangeError(
        fmt::format("The sub-mesh index {} is not within [0, {}).", subMesh, SubMeshCount()));
  return subMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int32_t> indices, int subMesh) {
  if (subMesh < 0) throw ArgumentOutOfRangeError(fmt::format("The sub-mesh index {} is negative.", subMesh));
  // Growing the list leaves any skipped sub-meshes empty: setting index 2 on a mesh without
  // sub-meshes yields three, with 0 and 1 empty.
  if (static_cast<size_t>(subMesh) >= subMeshes.size()) subMeshes.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
}

std::vector<int32_t> Mesh::Triangles() const {
  std::vector<int32_t> all;
  for (const auto& s : subMeshes)
    all.insert(all.end(), s.begin(), s.end());
  return all;
}

void Mesh::RecalculateNormals() {
  const size_t n = vertices.size();
  // All indices are checked before anything is computed, so the loops below can index freely and a
  // throw leaves the old normals untouched.
  for (const auto& s : subMeshes)
    for (size_t k = 0; k < s.size(); ++k)
      if (s[k] < 0 || static_cast<size_t>(s[k]) >= n)
        throw ArgumentOutOfRangeError(
            fmt::format("The triangle index {} at position {} is outside the {} vertices.", s[k], k, n));

  std::vector<Vec3> sums(n, Vec3(0.0f));
  for (const auto& s : subMeshes) {
    // Three indices make a triangle; one or two left over at the end of a list are ignored.
    for (size_t k = 0; k + 2 < s.size(); k += 3) {
      const Vec3& a = vertices[static_cast<size_t>(s[k])];
      const Vec3& b = vertices[static_cast<size_t>(s[k + 1])];
      const Vec3& c = vertices[static_cast<size_t>(s[k + 2])];
      Vec3 face = glm::cross(b - a, c - a);  // length = twice the area: the weight
      for (size_t j = 0; j < 3; ++j)
        sums[static_cast<size_t>(s[k + j])] += face;
    }
  }
  for (Vec3& v : sums)
    v = Math::Normalize(v);
  normals = std::move(sums);
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
    return;
  }
  // Starting from the first vertex rather than from zero keeps the origin out of the box of a mesh
  // that lies away from it.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds.SetMinMax(lo, hi);
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  tangents.clear();
  colors.clear();
  uv.clear();
  uv2.clear();
  boneWeights.clear();
  bindposes.clear();
  subMeshes.clear();
  bounds = Bounds();
}

}  // namespace Engine
