#pragma once
// TriangleCorners: the three vertex indices of one triangle in index-list order, as
// the minimizer's vertex tests and removals read them. A triangle may name a vertex
// twice (degenerate input); the position of a vertex is then its first corner.
#include <cstdint>

namespace Qor::DecalSystem {

struct TriangleCorners {
  int32_t corner[3] = {0, 0, 0};

  int32_t operator[](int k) const { return corner[k]; }
  // 0, 1 or 2, or -1 when v is no corner.
  int PositionOf(int32_t v) const {
    return corner[0] == v ? 0 : corner[1] == v ? 1 : corner[2] == v ? 2 : -1;
  }
};

}  // namespace Qor::DecalSystem
