#pragma once
// OptimizeEdge: an edge of the minimizer's edge sets, keyed by its vertex pair in
// ascending order, with the one or two triangles that use it. Triangle "indices" are
// positions in the decals mesh's index list (multiples of 3); -1 means none.
#include <algorithm>
#include <cstdint>

namespace Qor::DecalSystem {

struct OptimizeEdge {
  int32_t vertex1Index = 0;  // the smaller vertex index
  int32_t vertex2Index = 0;  // the greater vertex index
  int32_t triangle1Index = 0;
  int32_t triangle2Index = 0;

  OptimizeEdge() = default;
  OptimizeEdge(int32_t a, int32_t b, int32_t triangle)
      : vertex1Index(std::min(a, b)),
        vertex2Index(std::max(a, b)),
        triangle1Index(triangle),
        triangle2Index(-1) {}

  // vertex1Index first, vertex2Index second; the triangles take no part.
  int CompareTo(const OptimizeEdge& other) const {
    if (vertex1Index != other.vertex1Index) return vertex1Index < other.vertex1Index ? -1 : 1;
    if (vertex2Index != other.vertex2Index) return vertex2Index < other.vertex2Index ? -1 : 1;
    return 0;
  }
  friend bool operator<(const OptimizeEdge& a, const OptimizeEdge& b) { return a.CompareTo(b) < 0; }
};

}  // namespace Qor::DecalSystem
