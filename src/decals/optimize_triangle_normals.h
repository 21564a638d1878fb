#pragma once
// OptimizeTriangleNormals: triangle normals cached by triangle index (a position in
// the decals mesh's index list), in index order.
#include "platform/math/math.h"

#include <cstdint>
#include <map>

namespace Qor::DecalSystem {

class OptimizeTriangleNormals {
 public:
  int Count() const { return static_cast<int>(m_TriangleIndexToNormalDictionary.size()); }
  void Clear() { m_TriangleIndexToNormalDictionary.clear(); }
  bool HasTriangleNormal(int32_t triangleIndex) const {
    return m_TriangleIndexToNormalDictionary.count(triangleIndex) != 0;
  }
  // Adding a triangle twice is an ArgumentError.
  void AddTriangleNormal(int32_t triangleIndex, const Engine::Vec3& normal);
  bool RemoveTriangleNormal(int32_t triangleIndex) {
    return m_TriangleIndexToNormalDictionary.erase(triangleIndex) != 0;
  }
  // The cached normal; an unknown triangle is an ArgumentError.
  const Engine::Vec3& operator[](int32_t triangleIndex) const;
  void Set(int32_t triangleIndex, const Engine::Vec3& normal) {
    m_TriangleIndexToNormalDictionary[triangleIndex] = normal;
  }

 private:
  std::map<int32_t, Engine::Vec3> m_TriangleIndexToNormalDictionary;
};

}  // namespace Qor::DecalSystem
