#include "decals/minimizer_ear_guard.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Qor::DecalSystem {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr int32_t kLeafSize = 8;  // nodes in a box that is not split further
// 1e-5 of the largest coordinate and of the ring's extent is some 80 units in the
// last place, far beyond the rounding of the plane coordinates and of the edge tests.
constexpr float kRoundingMargin = 1e-5f;

float Cross2(const Vec2& a, const Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

constexpr size_t kTreeRingSize = 64;  // nodes; smaller rings are tested vertex by vertex

// InEar with the ear's bounds taken once per ear; the same answer for finite corners.
bool InEarWithin(const Vec2& p, const Vec2& low, const Vec2& high, const Vec2& a, const Vec2& b,
                 const Vec2& c) {
  if (p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y) return false;
  if (p == a || p == b || p == c) return false;
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

}  // namespace

void ReferencePlane::Reset(const Vec3& normal) {
  MinimizerEarGuard::PlaneAxes(normal, axisU, axisW);
  reference = normal;
  set = true;
  const float values[9] = {axisU.x, axisU.y,  axisU.z,  axisW.x, axisW.y,
                           axisW.z, normal.x, normal.y, normal.z};
  for (int i = 0; i < 9; ++i)
    std::fill(std::begin(lanes[i]), std::end(lanes[i]), values[i]);
}

void MinimizerEarGuard::PlaneAxes(const Vec3& reference, Vec3& u, Vec3& w) {
  const Vec3 axis = std::fabs(reference.x) < 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  u = Engine::Math::Normalize(glm::cross(reference, axis));
  w = glm::cross(reference, u);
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
  plane.Set(reference);
  flat.resize(n);
  for (size_t i = 0; i < n; ++i)
    flat[i] = plane.Flat(vertices[ring[i]]);

  canBlock.resize(n);
  for (size_t i = 0; i < n; ++i)
    canBlock[i] = CanBlock(flat[previous[i]], flat[i], flat[next[i]]);
  // A NaN or infinite coordinate (a corrupt mesh) would defeat the box tests, so
  // such a ring is tested vertex by vertex.
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  bool finite = true;
  for (const Vec2& p : flat) {
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  useTree = n > kTreeRingSize && finite && std::isfinite(extent);
  if (useTree) {
    BeginTree(std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)}), extent);
    return;
  }
  blockingNodes.clear();
  for (size_t i = 0; i < n; ++i)
    if (canBlock[i]) blockingNodes.push_back(static_cast<int32_t>(i));
}

// The boxes keep the extent of the nodes they started with; as nodes are cut or
// stop blocking only the counts change, which is all the skipping needs.
void MinimizerEarGuard::BeginTree(float largest, float extent) {
  const int32_t n = static_cast<int32_t>(flat.size());
  margin = kRoundingMargin * (largest + extent);
  const int32_t leaves = (n + kLeafSize - 1) / kLeafSize;
  firstLeaf = 1;
  while (firstLeaf < leaves)
    firstLeaf *= 2;
  const Box empty{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  boxes.assign(2 * static_cast<size_t>(firstLeaf), empty);
  blockers.assign(2 * static_cast<size_t>(firstLeaf), 0);
  for (int32_t node = 0; node < n; ++node) {
    Box& leaf = boxes[firstLeaf + node / kLeafSize];
    leaf.low = glm::min(leaf.low, flat[node]);
    leaf.high = glm::max(leaf.high, flat[node]);
    blockers[firstLeaf + node / kLeafSize] += canBlock[node];
  }
  for (int32_t box = firstLeaf - 1; box >= 1; --box) {
    boxes[box].low = glm::min(boxes[2 * box].low, boxes[2 * box + 1].low);
    boxes[box].high = glm::max(boxes[2 * box].high, boxes[2 * box + 1].high);
    blockers[box] = blockers[2 * box] + blockers[2 * box + 1];
  }
}

void MinimizerEarGuard::Count(int node, int change) {
  for (int32_t box = firstLeaf + node / kLeafSize; box >= 1; box /= 2)
    blockers[box] += change;
}

void MinimizerEarGuard::SetBlocking(int node, bool blocking) {
  if (canBlock[node] == blocking) return;
  canBlock[node] = blocking;
  if (useTree)
    Count(node, blocking ? 1 : -1);
  else if (blocking)
    blockingNodes.push_back(node);
}

bool MinimizerEarGuard::Blocks(int a, int b, int c) {
  if (useTree) return BlocksByTree(a, b, c);
  const Vec2 &pa = flat[a], &pb = flat[b], &pc = flat[c];
  size_t kept = 0;
  bool blocks = false;
  for (int32_t q : blockingNodes) {
    if (!canBlock[q]) continue;  // cut, or no longer blocking: dropped from the list
    blockingNodes[kept++] = q;
    if (!blocks && q != a && q != b && q != c) blocks = InEar(flat[q], pa, pb, pc);
  }
  blockingNodes.resize(kept);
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
  // depth first; the tree is at most 31 levels deep, so the stack never holds more
  // than one box per level and one more
  int32_t stack[64];
  int top = 0;
  stack[top++] = 1;
  const int32_t n = static_cast<int32_t>(flat.size());
  while (top > 0) {
    const int32_t index = stack[--top];
    if (blockers[index] == 0) continue;
    const Box& box = boxes[index];
    if (box.high.x < low.x || box.low.x > high.x || box.high.y < low.y || box.low.y > high.y) continue;
    if (outsideAnEdge(box)) continue;
    if (index < firstLeaf) {
      stack[top++] = 2 * index + 1;
      stack[top++] = 2 * index;
      continue;
    }
    const int32_t first = (index - firstLeaf) * kLeafSize;
    for (int32_t q = first; q < std::min(first + kLeafSize, n); ++q)
      if (canBlock[q] && q != a && q != b && q != c &&
          InEarWithin(flat[q], low, high, corners[0], corners[1], corners[2]))
        return true;
  }
  return false;
}

// --- SmallRingEarGuard

void SmallRingEarGuard::Begin(const Vec3* position, int n, const Vec3& reference, const int16_t* previous,
                              const int16_t* next) {
  // neighbouring holes share their reference as a rule: the axes are kept for it
  plane.Set(reference);
  for (int i = 0; i < n; ++i)
    flat[i] = plane.Flat(position[i]);
  mask = 0;
  stale = n == kCapacity ? ~uint64_t{0} : Bit(n) - 1;  // every turn is taken when first asked about
  ringPrevious = previous;
  ringNext = next;
}

void SmallRingEarGuard::Refresh(uint64_t nodes) {
  stale &= ~nodes;
  for (; nodes != 0; nodes &= nodes - 1) {
    const int q = std::countr_zero(nodes);
    if (MinimizerEarGuard::CanBlock(flat[ringPrevious[q]], flat[q], flat[ringNext[q]]))
      mask |= Bit(q);
    else
      mask &= ~Bit(q);
  }
}

bool SmallRingEarGuard::BlocksBy(uint64_t candidates, int a, int b, int c) const {
  const Vec2 &pa = flat[a], &pb = flat[b], &pc = flat[c];
  for (; candidates != 0; candidates &= candidates - 1)
    if (MinimizerEarGuard::InEar(flat[std::countr_zero(candidates)], pa, pb, pc)) return true;
  return false;
}

}  // namespace Qor::DecalSystem
