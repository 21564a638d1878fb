#include "decals/minimizer_ear_guard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Qor::DecalSystem {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr size_t kTreeRingSize = 48;  // nodes; smaller rings are tested vertex by vertex
constexpr int32_t kLeafSize = 8;      // nodes in a box that is not split further
// 1e-5 of the largest coordinate and of the ring's extent is some 80 units in the
// last place, far beyond the rounding of the plane coordinates and of the edge tests.
constexpr float kRoundingMargin = 1e-5f;

float Cross2(const Vec2& a, const Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

// InEar with the ear's bounds taken once per ear; the same answer for finite corners.
bool InEarWithin(const Vec2& p, const Vec2& low, const Vec2& high, const Vec2& a, const Vec2& b,
                 const Vec2& c) {
  if (p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y) return false;
  if (p == a || p == b || p == c) return false;
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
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
  // neighbouring holes share their reference as a rule: the axes are kept for it
  if (!hasAxes || std::memcmp(&reference, &axesReference, sizeof(Vec3)) != 0) {
    PlaneAxes(reference, axisU, axisW);
    axesReference = reference;
    hasAxes = true;
  }
  flat.resize(n);
  for (size_t i = 0; i < n; ++i)
    flat[i] = Vec2(glm::dot(vertices[ring[i]], axisU), glm::dot(vertices[ring[i]], axisW));
  notConvex.resize(n);
  for (size_t i = 0; i < n; ++i)
    notConvex[i] = Turn(flat[previous[i]], flat[i], flat[next[i]]) <= 0.0f;

  notConvexNodes.clear();
  useTree = false;
  if (n > kTreeRingSize) {
    // The tree sorts by coordinate: a NaN or infinite one (a corrupt mesh) would break
    // the ordering, so such a ring is tested vertex by vertex.
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool finite = true;
    for (const Vec2& p : flat) {
      finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    useTree = finite && std::isfinite(extent);
    if (useTree) {
      BeginTree(lo, hi, extent);
      return;
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (notConvex[i]) notConvexNodes.push_back(static_cast<int32_t>(i));
}

void MinimizerEarGuard::BeginTree(const Vec2& lo, const Vec2& hi, float extent) {
  const size_t n = flat.size();
  // every node goes in (a convex one may turn later); the flags filter
  const float largest = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
  margin = kRoundingMargin * (largest + extent);
  order.resize(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = static_cast<int32_t>(i);
  boxes.clear();
  BuildBox(0, static_cast<int32_t>(n));
}

int32_t MinimizerEarGuard::BuildBox(int32_t first, int32_t count) {
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (int32_t k = first; k < first + count; ++k) {
    lo = glm::min(lo, flat[order[k]]);
    hi = glm::max(hi, flat[order[k]]);
  }
  const int32_t index = static_cast<int32_t>(boxes.size());
  boxes.push_back({lo, hi, first, count, -1, -1});
  if (count <= kLeafSize) return index;
  const int axis = hi.x - lo.x >= hi.y - lo.y ? 0 : 1;
  const int32_t half = count / 2;
  std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                   [&](int32_t x, int32_t y) { return flat[x][axis] < flat[y][axis]; });
  const int32_t left = BuildBox(first, half);
  const int32_t right = BuildBox(first + half, count - half);
  boxes[index].left = left;
  boxes[index].right = right;
  return index;
}

void MinimizerEarGuard::Update(int node, int previous, int next) {
  const bool was = notConvex[node];
  notConvex[node] = Turn(flat[previous], flat[node], flat[next]) <= 0.0f;
  if (!useTree && notConvex[node] && !was) notConvexNodes.push_back(node);
}

bool MinimizerEarGuard::Blocks(int a, int b, int c) {
  if (useTree) return BlocksByTree(a, b, c);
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

bool MinimizerEarGuard::BlocksByTree(int a, int b, int c) {
  const Vec2 corners[3] = {flat[a], flat[b], flat[c]};
  const Vec2 low = glm::min(glm::min(corners[0], corners[1]), corners[2]);
  const Vec2 high = glm::max(glm::max(corners[0], corners[1]), corners[2]);
  // A box lies outside the edge p -> q when even its innermost corner (the one
  // farthest to the left of the edge: Cross2(d, corner - p) grows with y where d.x > 0
  // and falls with x where d.y > 0) is farther out than the margin (the distance
  // scaled by |q - p|, taken generously as the L1 norm).
  Vec2 d[3];
  float slack[3];
  for (int k = 0; k < 3; ++k) {
    d[k] = corners[(k + 1) % 3] - corners[k];
    slack[k] = -margin * (std::fabs(d[k].x) + std::fabs(d[k].y));
  }
  auto outsideAnEdge = [&](const Box& box) {
    for (int k = 0; k < 3; ++k) {
      const Vec2 innermost(d[k].y > 0.0f ? box.low.x : box.high.x, d[k].x > 0.0f ? box.high.y : box.low.y);
      if (Cross2(d[k], innermost - corners[k]) < slack[k]) return true;
    }
    return false;
  };
  stack.clear();
  stack.push_back(0);
  while (!stack.empty()) {
    const Box& box = boxes[stack.back()];
    stack.pop_back();
    if (box.high.x < low.x || box.low.x > high.x || box.high.y < low.y || box.low.y > high.y) continue;
    if (outsideAnEdge(box)) continue;
    if (box.left >= 0) {
      stack.push_back(box.left);
      stack.push_back(box.right);
      continue;
    }
    for (int32_t k = box.first; k < box.first + box.count; ++k) {
      const int32_t q = order[k];
      if (notConvex[q] && q != a && q != b && q != c &&
          InEarWithin(flat[q], low, high, corners[0], corners[1], corners[2]))
        return true;
    }
  }
  return false;
}

}  // namespace Qor::DecalSystem
