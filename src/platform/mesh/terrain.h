#pragma once
// Terrain: a heightmap of resolution x resolution samples spread over size.x by
// size.z, heights scaled to size.y, and the component that places it in a scene.
// Sample (x, z) lies at (x * HeightmapScale().x, height, z * HeightmapScale().z)
// in the terrain's local space, which is its node's position without rotation.
#include "platform/engine/component.h"
#include "platform/math/math.h"

#include <memory>
#include <vector>

namespace Engine {

class TerrainData {
 public:
  // resolution >= 2 samples per side; fewer is an ArgumentOutOfRangeError. All heights start at 0.
  explicit TerrainData(int heightmapResolution = 33, Vec3 size = Vec3(100, 60, 100));

  int HeightmapResolution() const { return resolution; }
  const Vec3& Size() const { return size; }
  void SetSize(const Vec3& s) { size = s; }
  // World units per sample step in x and z, and the full height range in y.
  Vec3 HeightmapScale() const;
  // Normalised heights in [0, 1], row by row: heights[z * resolution + x]. The count
  // must be resolution squared, else ArgumentError.
  void SetHeights(std::vector<float> normalisedHeights);
  float NormalisedHeight(int x, int z) const;
  // The height of sample (x, z) in world units; indices are clamped to the heightmap.
  float GetHeight(int x, int z) const;
  // The surface normal at normalised coordinates (u, v) in [0, 1] (clamped),
  // interpolated bilinearly between the normals of the four nearest samples.
  Vec3 GetInterpolatedNormal(float u, float v) const;

 private:
  Vec3 SampleNormal(int x, int z) const;

  int resolution;
  Vec3 size;
  std::vector<float> heights;  // resolution * resolution, row-major in z
};

class Terrain : public Component {
 public:
  std::shared_ptr<TerrainData> terrainData;
};

}  // namespace Engine
