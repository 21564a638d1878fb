#include "decals/minimizer_ear_guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qor::DecalSystem {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr size_t kGridRingSize = 48;  // nodes; smaller rings are tested vertex by vertex
constexpr float kNodesPerCell = 2.0f;
// The margin beyond a cell: 1e-5 of the largest coordinate is some 80 units in the
// last place, far beyond the rounding of the plane coordinates and the edge tests.
constexpr float kRoundingMargin = 1e-5f;

float Cross2(const Vec2& a, const Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

void MinimizerEarGuard::PlaneAxes(const Vec3& reference, Vec3& u, Vec3& w) {
  const Vec3 axis = std::fabs(reference.x) < 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  u = Engine::Math::Normalize(glm::cross(reference, axis));
  w = glm::cross(reference, u);
}

float MinimizerEarGuard::Turn(const Vec2& previous, const Vec2& q, const Vec2& next) {
  return Cross2(q - previous, next - q);
}

bool MinimizerEarGuard::InEar(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  if (p == a || p == b || p == c) return false;
  if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) || p.y < std::min({a.y, b.y, c.y}) ||
      p.y > std::max({a.y, b.y, c.y}))
    return false;
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

void MinimizerEarGuard::Begin(std::span<const Vec3> vertices, std::span<const int32_t> ring,
                              const Vec3& reference, std::span<const int32_t> previous,
                              std::span<const int32_t> next) {
  const size_t n = ring.size();
  Vec3 u, w;
  PlaneAxes(reference, u, w);
  flat.resize(n);
  for (size_t i = 0; i < n; ++i)
    flat[i] = Vec2(glm::dot(vertices[ring[i]], u), glm::dot(vertices[ring[i]], w));
  notConvex.resize(n);
  for (size_t i = 0; i < n; ++i)
    notConvex[i] = Turn(flat[previous[i]], flat[i], flat[next[i]]) <= 0.0f;

  // the grid over the ring's extent, about two nodes to a cell
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vec2& p : flat) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  useGrid = n > kGridRingSize && std::isfinite(extent) && extent > 0.0f;
  notConvexNodes.clear();
  if (!useGrid) {
    for (size_t i = 0; i < n; ++i)
      if (notConvex[i]) notConvexNodes.push_back(static_cast<int32_t>(i));
    return;
  }
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n) / kNodesPerCell))));
  origin = lo;
  cell = extent / static_cast<float>(side);
  inverseCell = 1.0f / cell;
  const float largest = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
  margin = cell + kRoundingMargin * largest;
  columns = std::clamp(static_cast<int>((hi.x - lo.x) * inverseCell) + 1, 1, side + 1);
  rows = std::clamp(static_cast<int>((hi.y - lo.y) * inverseCell) + 1, 1, side + 1);

  // every node goes in (a convex one may turn later); the flags filter
  cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
  for (const Vec2& p : flat)
    ++cellStart[static_cast<size_t>(CellRow(p.y)) * columns + CellColumn(p.x) + 1];
  for (size_t k = 1; k < cellStart.size(); ++k)
    cellStart[k] += cellStart[k - 1];
  cellNodes.resize(n);
  cursor.assign(cellStart.begin(), cellStart.end() - 1);
  for (size_t i = 0; i < n; ++i)
    cellNodes[cursor[static_cast<size_t>(CellRow(flat[i].y)) * columns + CellColumn(flat[i].x)]++] =
        static_cast<int32_t>(i);
}

void MinimizerEarGuard::Update(int node, int previous, int next) {
  const bool was = notConvex[node];
  notConvex[node] = Turn(flat[previous], flat[node], flat[next]) <= 0.0f;
  if (!useGrid && notConvex[node] && !was) notConvexNodes.push_back(node);
}

// Monotone in the coordinate, so a point between two bounds falls in a cell between
// theirs.
int MinimizerEarGuard::CellColumn(float x) const {
  float c = (x - origin.x) * inverseCell;
  return c < 0.0f ? 0 : c >= static_cast<float>(columns) ? columns - 1 : static_cast<int>(c);
}
int MinimizerEarGuard::CellRow(float y) const {
  float r = (y - origin.y) * inverseCell;
  return r < 0.0f ? 0 : r >= static_cast<float>(rows) ? rows - 1 : static_cast<int>(r);
}

bool MinimizerEarGuard::Blocks(int a, int b, int c) {
  if (useGrid) return BlocksByGrid(a, b, c);
  const Vec2 &pa = flat[a], &pb = flat[b], &pc = flat[c];
  size_t kept = 0;
  bool blocks = false;
  for (int32_t q : notConvexNodes) {
    if (!notConvex[q]) continue;  // cut, or convex now: dropped from the list
    notConvexNodes[kept++] = q;
    if (!blocks && q != a && q != b && q != c) blocks = InEar(flat[q], pa, pb, pc);
  }
  notConvexNodes.resize(kept);
  return blocks;
}

// Row by row: the ear's x-extent within the row's band (widened by the margin) from
// its corners in the band and its edges cut at the band's bounds.
bool MinimizerEarGuard::BlocksByGrid(int a, int b, int c) {
  const Vec2 corners[3] = {flat[a], flat[b], flat[c]};
  const float lowY = std::min({corners[0].y, corners[1].y, corners[2].y});
  const float highY = std::max({corners[0].y, corners[1].y, corners[2].y});
  const int firstRow = CellRow(lowY - margin), lastRow = CellRow(highY + margin);
  for (int row = firstRow; row <= lastRow; ++row) {
    const float y0 = origin.y + static_cast<float>(row) * cell - margin;
    const float y1 = origin.y + static_cast<float>(row + 1) * cell + margin;
    float lowX = std::numeric_limits<float>::max(), highX = std::numeric_limits<float>::lowest();
    auto include = [&](float x) {
      lowX = std::min(lowX, x);
      highX = std::max(highX, x);
    };
    for (int k = 0; k < 3; ++k) {
      const Vec2 &p = corners[k], &q = corners[(k + 1) % 3];
      if (p.y >= y0 && p.y <= y1) include(p.x);
      if (std::max(p.y, q.y) < y0 || std::min(p.y, q.y) > y1) continue;
      if (p.y == q.y) {
        include(p.x);
        include(q.x);
        continue;
      }
      for (float y : {y0, y1}) {
        float t = std::clamp((y - p.y) / (q.y - p.y), 0.0f, 1.0f);
        include(p.x + (q.x - p.x) * t);
      }
    }
    if (lowX > highX) continue;
    const int lastColumn = CellColumn(highX + margin);
    for (int column = CellColumn(lowX - margin); column <= lastColumn; ++column) {
      const size_t k = static_cast<size_t>(row) * columns + column;
      for (int32_t i = cellStart[k]; i < cellStart[k + 1]; ++i) {
        const int32_t q = cellNodes[i];
        if (notConvex[q] && q != a && q != b && q != c && InEar(flat[q], corners[0], corners[1], corners[2]))
          return true;
      }
    }
  }
  return false;
}

}  // namespace Qor::DecalSystem
