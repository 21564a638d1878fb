/*
 * Wraps a map with a checked insert and a checked lookup, which turn a duplicate or an unknown
 * triangle index into an ArgumentError, while Set overwrites without complaint.
 */
#include "decals/optimize_triangle_normals.h"

#include "platform/errors.h"

namespace Qor::DecalSystem {

void OptimizeTriangleNormals::AddTriangleNormal(int32_t triangleIndex, const Engine::Vec3& normal) {
  // emplace leaves the stored normal untouched when the key exists, so a refused add changes
  // nothing.
  if (!m_TriangleIndexToNormalDictionary.emplace(triangleIndex, normal).second)
    throw Engine::ArgumentError("An item with the same key has already been added.");
}

const Engine::Vec3& OptimizeTriangleNormals::operator[](int32_t triangleIndex) const {
  auto it = m_TriangleIndexToNormalDictionary.find(triangleIndex);
  if (it == m_TriangleIndexToNormalDictionary.end())
    throw Engine::ArgumentError("The given key was not present in the dictionary.");
  return it->second;
}

}  // namespace Qor::DecalSystem
