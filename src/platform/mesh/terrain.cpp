/*
 * Stores a square grid of normalised heights and derives world heights and surface normals from
 * it. Heights are scaled by size.y when read, so changing the size needs no rewrite of the grid.
 * GetInterpolatedNormal blends four results of SampleNormal, which in turn takes slopes from
 * GetHeight.
 */
#include "platform/mesh/terrain.h"

#include "platform/errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

TerrainData::TerrainData(int heightmapResolution, Vec3 size) : resolution(heightmapResolution), size(size) {
  // At least two samples per side are needed, since the spacing divides by resolution - 1.
  if (heightmapResolution < 2)
    throw ArgumentOutOfRangeError("The heightmap resolution " + std::to_string(heightmapResolution) +
                                  " is below 2.");
  heights.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0.0f);
}

Vec3 TerrainData::HeightmapScale() const {
  // There is one step fewer than samples: 33 samples across 100 units lie 100 / 32 = 3.125 apart.
  float steps = static_cast<float>(resolution - 1);
  return Vec3(size.x / steps, size.y, size.z / steps);
}

void TerrainData::SetHeights(std::vector<float> normalisedHeights) {
  if (normalisedHeights.size() != heights.size())
    throw ArgumentError("The heightmap needs " + std::to_string(heights.size()) + " heights, not " +
                        std::to_string(normalisedHeights.size()) + ".");
  heights = std::move(normalisedHeights);
}

float TerrainData::NormalisedHeight(int x, int z) const {
  x = std::clamp(x, 0, resolution - 1);
  z = std::clamp(z, 0, resolution - 1);
  return heights[static_cast<size_t>(z) * static_cast<size_t>(resolution) + static_cast<size_t>(x)];
}

float TerrainData::GetHeight(int x, int z) const {
  return NormalisedHeight(x, z) * size.y;
}

Vec3 TerrainData::SampleNormal(int x, int z) const {
  // Central differences (one-sided at the border) of the height field.
  Vec3 scale = HeightmapScale();
  // At a border one neighbour is the sample itself, so the span is 1 step instead of 2; the slopes
  // divide by the actual span, which is never zero with two or more samples.
  int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, resolution - 1);
  int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, resolution - 1);
  float dhdx = (GetHeight(x1, z) - GetHeight(x0, z)) / (static_cast<float>(x1 - x0) * scale.x);
  float dhdz = (GetHeight(x, z1) - GetHeight(x, z0)) / (static_cast<float>(z1 - z0) * scale.z);
  // A surface rising along x leans its normal towards negative x: slope 1 gives (-1, 1, 0) before
  // normalising.
  return Math::Normalize(Vec3(-dhdx, 1.0f, -dhdz));
}

Vec3 TerrainData::GetInterpolatedNormal(float u, float v) const {
  float fx = Math::Clamp01(u) * static_cast<float>(resolution - 1);
  float fz = Math::Clamp01(v) * static_cast<float>(resolution - 1);
  // Stopping at resolution - 2 keeps x + 1 on the grid. For u = 1 and 33 samples, fx is 32, x is
  // 31 and tx is 1, which lands on the last sample.
  int x = std::min(static_cast<int>(std::floor(fx)), resolution - 2);
  int z = std::min(static_cast<int>(std::floor(fz)), resolution - 2);
  float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
  Vec3 a = glm::mix(SampleNormal(x, z), SampleNormal(x + 1, z), tx);
  Vec3 b = glm::mix(SampleNormal(x, z + 1), SampleNormal(x + 1, z + 1), tx);
  // Blending unit vectors shortens them, so the result is normalised again.
  return Math::Normalize(glm::mix(a, b, tz));
}

}  // namespace Engine
