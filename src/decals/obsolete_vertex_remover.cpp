#include "decals/obsolete_vertex_remover.h"

#include "decals/decal_projector_base.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/float_extension.h"
#include "decals/geometry_utilities.h"
#include "decals/minimizer_ear_guard.h"
#include "decals/minimizer_topology.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace Qor::DecalSystem {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr int kNext[3] = {1, 2, 0};
constexpr int kLinearFanSize = 12;  // triangles; larger fans are looked up through sorted keys

// An ear's sign is taken from the unnormalised cross product when it is clear: the
// product must exceed the rounding of the normalised path (about 1e-6 of |u||w|) by
// far, and both edges must be long enough not to normalise to zero. Below that the
// exact triangle normal decides, so the outcome is always that of the normal.
constexpr float kClearSignSquared = 1e-6f;  // (1e-3)^2: |cross . n| > 1e-3 |u| |w|
constexpr float kLongEdgeSquared = 2e-10f;  // edges above 1.4e-5, where normalising keeps them
constexpr float kLargestScale = 1e30f;      // beyond this the squares may have overflowed

// Inlined into each clipping loop, which calls it for every ear it tries.
[[gnu::always_inline]] inline bool FacesReference(const Vec3& a, const Vec3& b, const Vec3& c,
                                                  const Vec3& reference) {
  const Vec3 u = b - a;
  const Vec3 w = c - b;
  const float uu = glm::dot(u, u);
  const float ww = glm::dot(w, w);
  const float q = glm::dot(glm::cross(u, w), reference);
  // one test of all conditions (no early outs): the sign is clear nearly always
  const bool clear = (uu > kLongEdgeSquared) & (ww > kLongEdgeSquared) & (uu * ww < kLargestScale) &
                     (q * q > kClearSignSquared * uu * ww);
  if (clear) [[likely]]
    return q > 0.0f;
  return glm::dot(GeometryUtilities::TriangleNormal(a, b, c), reference) >= 0.0f;
}

// Whether any of the ring's nodes 3 .. n - 1 can block an ear where it stands: the
// guard's CanBlock on the plane's coordinates.
bool AnyNodeAfterTheSecondCanBlock(const ReferencePlane& plane, std::span<const Vec3> vertices,
                                   const int32_t* ring, int n) {
  Vec2 before = plane.Flat(vertices[ring[2]]);
  Vec2 at = plane.Flat(vertices[ring[3]]);
  for (int i = 3; i < n; ++i) {
    const Vec2 after = plane.Flat(vertices[ring[i + 1 == n ? 0 : i + 1]]);
    if (MinimizerEarGuard::CanBlock(before, at, after)) return true;
    before = at;
    at = after;
  }
  return false;
}

#if defined(__SSE2__)
// Four points, or four plane coordinates, lane by lane.
struct Lanes3 {
  __m128 x, y, z;
};
struct Lanes2 {
  __m128 x, y;
};

Lanes3 Gather(const Vec3* const* p) {
  return {_mm_setr_ps(p[0]->x, p[1]->x, p[2]->x, p[3]->x), _mm_setr_ps(p[0]->y, p[1]->y, p[2]->y, p[3]->y),
          _mm_setr_ps(p[0]->z, p[1]->z, p[2]->z, p[3]->z)};
}

__m128 Dot(__m128 x1, __m128 y1, __m128 z1, __m128 x2, __m128 y2, __m128 z2) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x1, x2), _mm_mul_ps(y1, y2)), _mm_mul_ps(z1, z2));
}

// (previous[3], group[0 .. 2]) and (group[1 .. 3], following[0])
__m128 Before(__m128 previous, __m128 group) {
  return _mm_shuffle_ps(_mm_shuffle_ps(previous, group, _MM_SHUFFLE(0, 0, 3, 3)), group,
                        _MM_SHUFFLE(2, 1, 2, 0));
}
__m128 After(__m128 group, __m128 following) {
  return _mm_shuffle_ps(group, _mm_shuffle_ps(group, following, _MM_SHUFFLE(0, 0, 3, 3)),
                        _MM_SHUFFLE(2, 0, 2, 1));
}
Lanes3 After(const Lanes3& group, const Lanes3& following) {
  return {After(group.x, following.x), After(group.y, following.y), After(group.z, following.z)};
}

// The plane's coordinates of four points (Flat's operations in its order); lanes is
// ReferencePlane::Lanes().
Lanes2 Flatten(const Lanes3& p, const float* lanes) {
  auto lane = [lanes](int i) { return _mm_load_ps(lanes + 4 * i); };
  return {Dot(p.x, p.y, p.z, lane(0), lane(1), lane(2)), Dot(p.x, p.y, p.z, lane(3), lane(4), lane(5))};
}

// FacesReference on the ears (a, b[i], c[i]) of the lanes in `valid`, with its
// operations in its order lane by lane: a clear lane has its answer, the others ask
// it. pb and pc are the points of the lanes.
[[gnu::always_inline]] inline bool FourEarsFace(const Vec3& a, const Lanes3& b, const Lanes3& c,
                                                const Lanes3& r, int valid, const Vec3* const* pb,
                                                const Vec3* const* pc, const Vec3& reference) {
  const __m128 ax = _mm_set1_ps(a.x), ay = _mm_set1_ps(a.y), az = _mm_set1_ps(a.z);
  const __m128 abx = _mm_sub_ps(b.x, ax), aby = _mm_sub_ps(b.y, ay), abz = _mm_sub_ps(b.z, az);
  const __m128 bcx = _mm_sub_ps(c.x, b.x), bcy = _mm_sub_ps(c.y, b.y), bcz = _mm_sub_ps(c.z, b.z);
  const __m128 uu = Dot(abx, aby, abz, abx, aby, abz);
  const __m128 ww = Dot(bcx, bcy, bcz, bcx, bcy, bcz);
  const __m128 nx = _mm_sub_ps(_mm_mul_ps(aby, bcz), _mm_mul_ps(bcy, abz));
  const __m128 ny = _mm_sub_ps(_mm_mul_ps(abz, bcx), _mm_mul_ps(bcz, abx));
  const __m128 nz = _mm_sub_ps(_mm_mul_ps(abx, bcy), _mm_mul_ps(bcx, aby));
  const __m128 q = Dot(nx, ny, nz, r.x, r.y, r.z);
  const __m128 longEdge = _mm_set1_ps(kLongEdgeSquared);
  const __m128 longEdges = _mm_and_ps(_mm_cmpgt_ps(uu, longEdge), _mm_cmpgt_ps(ww, longEdge));
  const __m128 inScale = _mm_cmplt_ps(_mm_mul_ps(uu, ww), _mm_set1_ps(kLargestScale));
  const __m128 farFromZero =
      _mm_cmpgt_ps(_mm_mul_ps(q, q), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(kClearSignSquared), uu), ww));
  const __m128 clear = _mm_and_ps(_mm_and_ps(longEdges, inScale), farFromZero);
  const int clearLanes = _mm_movemask_ps(clear) & valid;
  const int facingLanes = _mm_movemask_ps(_mm_cmpgt_ps(q, _mm_setzero_ps()));
  if ((clearLanes & ~facingLanes) != 0) return false;
  if (clearLanes != valid) [[unlikely]]
    for (int i = 0; i < 4; ++i)
      if ((valid & ~clearLanes) >> i & 1 && !FacesReference(a, *pb[i], *pc[i], reference)) return false;
  return true;
}

// Whether a node of the group q, in `valid`, can block an ear: CanBlock's operations
// in its order, lane by lane, each node between its neighbours before and after.
bool AnyCanBlock(const Lanes2& before, const Lanes2& q, const Lanes2& after, int valid) {
  const __m128 zero = _mm_setzero_ps();
  const __m128 dx = _mm_sub_ps(q.x, before.x), dy = _mm_sub_ps(q.y, before.y);  // q - previous
  const __m128 ex = _mm_sub_ps(after.x, q.x), ey = _mm_sub_ps(after.y, q.y);    // next - q
  const __m128 turn = _mm_sub_ps(_mm_mul_ps(dx, ey), _mm_mul_ps(dy, ex));
  const __m128 straightOn = _mm_cmpgt_ps(_mm_add_ps(_mm_mul_ps(dx, ex), _mm_mul_ps(dy, ey)), zero);
  const __m128 blocks =
      _mm_or_ps(_mm_cmplt_ps(turn, zero), _mm_andnot_ps(straightOn, _mm_cmpeq_ps(turn, zero)));
  return (_mm_movemask_ps(blocks) & valid) != 0;
}

// The lanes of the first `count` of four.
int FirstLanes(int count) {
  return count >= 4 ? 0xF : count <= 0 ? 0 : (1 << count) - 1;
}

// FanFits for a ring of up to 8 nodes, in registers: nodes 1 .. 4 and 5 .. 8 make
// two groups, where node n and those after it are node 0 again.
[[gnu::always_inline]] inline bool SmallFanFits(const ReferencePlane& plane, bool guard,
                                                std::span<const Vec3> vertices, const int32_t* ring, int n,
                                                const Vec3& reference) {
  const Vec3& a = vertices[ring[0]];
  const Vec3* p[8];  // nodes 1 .. 8
  for (int i = 0; i < 8; ++i)
    p[i] = &vertices[ring[i + 1 < n ? i + 1 : 0]];
  const float* lanes = plane.Lanes();
  const Lanes3 r = guard
                       ? Lanes3{_mm_load_ps(lanes + 24), _mm_load_ps(lanes + 28), _mm_load_ps(lanes + 32)}
                       : Lanes3{_mm_set1_ps(reference.x), _mm_set1_ps(reference.y), _mm_set1_ps(reference.z)};
  const Lanes3 first = Gather(p), second = Gather(p + 4);
  // ears 1 .. n - 2, four in the first group and the rest in the second
  if (!FourEarsFace(a, first, After(first, second), r, FirstLanes(n - 2), p, p + 1, reference)) return false;
  if (n > 6 && !FourEarsFace(a, second, After(second, second), r, FirstLanes(n - 6), p + 4, p + 5, reference))
    return false;
  if (!guard) return true;
  // turns at nodes 3 .. n - 1: lanes 2 and 3 of the first group, the second's from node 5
  const Lanes2 flatFirst = Flatten(first, lanes), flatSecond = Flatten(second, lanes);
  const Lanes2 beforeFirst{Before(flatFirst.x, flatFirst.x), Before(flatFirst.y, flatFirst.y)};
  const Lanes2 afterFirst{After(flatFirst.x, flatSecond.x), After(flatFirst.y, flatSecond.y)};
  if (AnyCanBlock(beforeFirst, flatFirst, afterFirst, FirstLanes(n - 1) & 0xC)) return false;
  if (n <= 5) return true;
  const Lanes2 beforeSecond{Before(flatFirst.x, flatSecond.x), Before(flatFirst.y, flatSecond.y)};
  const Lanes2 afterSecond{After(flatSecond.x, flatSecond.x), After(flatSecond.y, flatSecond.y)};
  return !AnyCanBlock(beforeSecond, flatSecond, afterSecond, FirstLanes(n - 5));
}
#endif

// Whether every ear (ring[0], ring[k], ring[k + 1]) of the fan faces the reference
// and, with guard, no node after the second can block one (the two tests of
// FillsAsFan). Right for any ring; FillsAsFan sends those of up to 8 nodes to
// SmallFanFits instead.
bool FanFits(const ReferencePlane& plane, bool guard, std::span<const Vec3> vertices, const int32_t* ring,
             int n, const Vec3& reference) {
  const Vec3& a = vertices[ring[0]];
  int k = 1;
#if defined(__SSE2__)
  // Four ears at a time (FourEarsFace). The same points give the plane coordinates,
  // node i's at [i + 3] and node 0's again after node n - 1's, and then the turns
  // (AnyCanBlock). The coordinates go in groups of four nodes, 1 .. 4, 5 .. 8 and so
  // on, each stored and loaded whole: a load that straddles stores waits for them to
  // land.
  constexpr int kCapacity = 1024;  // nodes; larger rings test one node at a time
  alignas(16) float flatX[kCapacity + 8], flatY[kCapacity + 8];
  const bool flatten = guard && n <= kCapacity;
  // The guard's plane is the reference's: its lanes serve for both.
  const float* lanes = plane.Lanes();
  const Lanes3 r = guard
                       ? Lanes3{_mm_load_ps(lanes + 24), _mm_load_ps(lanes + 28), _mm_load_ps(lanes + 32)}
                       : Lanes3{_mm_set1_ps(reference.x), _mm_set1_ps(reference.y), _mm_set1_ps(reference.z)};
  for (; k + 4 < n; k += 4) {
    const Vec3* p[5];
    for (int i = 0; i < 5; ++i)
      p[i] = &vertices[ring[k + i]];
    const Lanes3 b = Gather(p), c = Gather(p + 1);
    if (!FourEarsFace(a, b, c, r, 0xF, p, p + 1, reference)) return false;
    if (flatten) {
      const Lanes2 f = Flatten(b, lanes);
      _mm_store_ps(flatX + k + 3, f.x);
      _mm_store_ps(flatY + k + 3, f.y);
    }
  }
#endif
  const int flattened = k;  // nodes 1 .. k - 1 have their plane coordinates
  for (; k + 1 < n; ++k)
    if (!FacesReference(a, vertices[ring[k]], vertices[ring[k + 1]], reference)) return false;
  if (!guard) return true;
#if defined(__SSE2__)
  if (flatten) {
    // the groups from node `flattened` on, to the one holding node 0 again at n
    for (int g = flattened; g <= n; g += 4) {
      const Vec3* p[4];
      for (int i = 0; i < 4; ++i)
        p[i] = &vertices[ring[g + i < n ? g + i : 0]];
      const Lanes2 f = Flatten(Gather(p), lanes);
      _mm_store_ps(flatX + g + 3, f.x);
      _mm_store_ps(flatY + g + 3, f.y);
    }
    // nodes 3 .. n - 1; the first group's nodes 1 and 2 do not count
    Lanes2 previous{_mm_setzero_ps(), _mm_setzero_ps()};
    for (int g = 1; g < n; g += 4) {
      const Lanes2 q{_mm_load_ps(flatX + g + 3), _mm_load_ps(flatY + g + 3)};
      // the following group counts only for the last lane, and is there when that lane is
      const bool following = g + 4 <= n;
      const Lanes2 next = following ? Lanes2{_mm_load_ps(flatX + g + 7), _mm_load_ps(flatY + g + 7)} : q;
      const int valid = FirstLanes(n - g) & (g == 1 ? 0xC : 0xF);
      if (AnyCanBlock({Before(previous.x, q.x), Before(previous.y, q.y)}, q,
                      {After(q.x, next.x), After(q.y, next.y)}, valid))
        return false;
      previous = q;
    }
    return true;
  }
#endif
  return !AnyNodeAfterTheSecondCanBlock(plane, vertices, ring, n);
}

}  // namespace

namespace {

constexpr float kNoDirectionSquaredSine = 1e-10f;  // (1e-5)^2

// What JudgeFan gathers over the ring: heights above the vertex along the reference,
// squared distances from it, and whether every triangle faces the reference.
struct FanVerdict {
  bool sound = true;  // every triangle faces (or has no direction), every height is finite
  float lowest = 0.0f, highest = 0.0f;
  float leastSquaredDistance = std::numeric_limits<float>::infinity();
};

// Ring node p (relative to the vertex), and with `triangle` the triangle to the next
// node q. Each lane of the vector form does these operations in this order.
inline void JudgeNode(const Vec3& p, const Vec3& q, bool triangle, const Vec3& r, float leastCosine,
                      FanVerdict& f) {
  const float h = glm::dot(r, p);
  const float pp = glm::dot(p, p);
  f.sound &= h - h == 0.0f;  // finite
  f.lowest = std::min(f.lowest, h);
  f.highest = std::max(f.highest, h);
  f.leastSquaredDistance = std::min(f.leastSquaredDistance, pp);
  if (!triangle) return;
  const float qq = glm::dot(q, q);
  const Vec3 c = glm::cross(p, q);
  const float cc = glm::dot(c, c);
  const float d = glm::dot(r, c);
  // No direction, or facing: d >= leastCosine * |c|, squared where leastCosine is
  // positive (as with any tolerance below 1), with |c|^2 finite. Not a number fails.
  const bool facing = leastCosine > 0.0f ? d >= 0.0f && d * d >= leastCosine * leastCosine * cc &&
                                               cc <= std::numeric_limits<float>::max()
                                         : d >= leastCosine * std::sqrt(cc);
  f.sound &= cc <= kNoDirectionSquaredSine * pp * qq || facing;
}

}  // namespace

namespace {

float Cross2(const Vec2& a, const Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

// The largest gap along the reference between an inner vertex's fan and the fill of
// its ring (see JudgeFan), or a negative value when the vertex lies in no fill
// triangle (then the span stands).
float ExactFanGap(std::span<const Vec3> vertices, int32_t vertexIndex, const int32_t* ring, int n,
                  const Vec3& reference, std::span<const int32_t> fill) {
  constexpr int kCapacity = ObsoleteVertexRemover::kExactRing;
  Vec3 u, w;
  MinimizerEarGuard::PlaneAxes(reference, u, w);
  const Vec3 v = vertices[vertexIndex];
  Vec2 flat[kCapacity];
  float height[kCapacity];
  for (int i = 0; i < n; ++i) {
    const Vec3 p = vertices[ring[i]] - v;
    flat[i] = Vec2(glm::dot(u, p), glm::dot(w, p));
    height[i] = glm::dot(reference, p);
  }
  auto position = [&](int32_t vertex) {
    for (int i = 0; i < n; ++i)
      if (ring[i] == vertex) return i;
    return -1;
  };
  constexpr float kInside = -1e-6f;  // barycentric slack: on an edge counts as inside
  float gap = -1.0f;
  for (size_t t = 0; t + 2 < fill.size() && gap < 0.0f; t += 3) {
    const int a = position(fill[t]), b = position(fill[t + 1]), c = position(fill[t + 2]);
    if (a < 0 || b < 0 || c < 0) return -1.0f;
    // the gap at the vertex (the origin), from the fill triangle it lies in
    const float area = Cross2(flat[b] - flat[a], flat[c] - flat[a]);
    if (area == 0.0f) continue;
    const float la = Cross2(flat[b], flat[c]) / area, lb = Cross2(flat[c], flat[a]) / area,
                lc = Cross2(flat[a], flat[b]) / area;
    if (la >= kInside && lb >= kInside && lc >= kInside)
      gap = std::fabs(la * height[a] + lb * height[b] + lc * height[c]);
  }
  if (!(gap >= 0.0f)) return -1.0f;
  // the crossings of the spokes (vertex -> ring[i]) with the diagonals (fill edges
  // between ring nodes that are not neighbours)
  for (size_t t = 0; t + 2 < fill.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      int a = position(fill[t + k]), b = position(fill[t + (k + 1) % 3]);
      if (a < 0 || b < 0) return -1.0f;
      if (a > b) std::swap(a, b);
      if (b - a == 1 || (a == 0 && b == n - 1)) continue;  // a side of the ring
      const Vec2 e = flat[b] - flat[a];
      for (int i = 0; i < n; ++i) {
        if (i == a || i == b) continue;
        const float denominator = Cross2(flat[i], e);
        if (denominator == 0.0f) continue;                     // parallel: the ends of both are counted
        const float along = Cross2(flat[a], e) / denominator;  // on the spoke
        const float across = Cross2(flat[a], flat[i]) / denominator;  // on the diagonal
        if (!(along >= 0.0f && along <= 1.0f && across >= 0.0f && across <= 1.0f)) continue;
        gap = std::max(gap, std::fabs(height[a] + across * (height[b] - height[a]) - along * height[i]));
      }
    }
  return gap;
}

}  // namespace

float ObsoleteVertexRemover::JudgeFan(std::span<const Vec3> vertices, int32_t vertexIndex,
                                      const int32_t* ring, int n, bool isInternal,
                                      const Vec3& referenceNormal, std::span<const int32_t> fill,
                                      float* leastSquaredDistance) {
  constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
  // the cosine is 1 within the tolerance when it is at least 1 - max(absolute, relative)
  const float leastCosine = 1.0f - std::max(DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError,
                                            DecalsMeshMinimizer::s_CurrentMaximumRelativeError);
  const Vec3 v = vertices[vertexIndex];
  const Vec3 r = referenceNormal;
  const int triangles = isInternal ? n : n - 1;  // node i starts triangle i
  auto node = [&](int i) { return vertices[ring[i == n ? 0 : i]] - v; };
  FanVerdict f;
  int i = 0;
#if defined(__SSE2__)
  if (n >= 4 && leastCosine > 0.0f) {
    const __m128 leastCosineSquared = _mm_set1_ps(leastCosine * leastCosine);
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 vx = _mm_set1_ps(v.x), vy = _mm_set1_ps(v.y), vz = _mm_set1_ps(v.z);
    const __m128 rx = _mm_set1_ps(r.x), ry = _mm_set1_ps(r.y), rz = _mm_set1_ps(r.z);
    __m128 lowest = _mm_setzero_ps(), highest = _mm_setzero_ps();
    __m128 least = _mm_set1_ps(std::numeric_limits<float>::infinity());
    int failed = 0;
    for (; i + 4 <= n; i += 4) {
      const Vec3* a[4];
      const Vec3* b[4];
      for (int k = 0; k < 4; ++k) {
        a[k] = &vertices[ring[i + k]];
        b[k] = &vertices[ring[i + k + 1 == n ? 0 : i + k + 1]];
      }
      const Lanes3 pa = Gather(a), pb = Gather(b);
      const __m128 px = _mm_sub_ps(pa.x, vx), py = _mm_sub_ps(pa.y, vy), pz = _mm_sub_ps(pa.z, vz);
      const __m128 qx = _mm_sub_ps(pb.x, vx), qy = _mm_sub_ps(pb.y, vy), qz = _mm_sub_ps(pb.z, vz);
      const __m128 h = Dot(rx, ry, rz, px, py, pz);
      const __m128 pp = Dot(px, py, pz, px, py, pz);
      failed |= _mm_movemask_ps(_mm_cmpneq_ps(_mm_sub_ps(h, h), _mm_setzero_ps()));
      lowest = _mm_min_ps(lowest, h);
      highest = _mm_max_ps(highest, h);
      least = _mm_min_ps(least, pp);
      const __m128 qq = Dot(qx, qy, qz, qx, qy, qz);
      const __m128 cx = _mm_sub_ps(_mm_mul_ps(py, qz), _mm_mul_ps(qy, pz));
      const __m128 cy = _mm_sub_ps(_mm_mul_ps(pz, qx), _mm_mul_ps(qz, px));
      const __m128 cz = _mm_sub_ps(_mm_mul_ps(px, qy), _mm_mul_ps(qx, py));
      const __m128 cc = Dot(cx, cy, cz, cx, cy, cz);
      const __m128 noDirection =
          _mm_cmple_ps(cc, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(kNoDirectionSquaredSine), pp), qq));
      const __m128 d = Dot(rx, ry, rz, cx, cy, cz);
      const __m128 facing =
          _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(d, _mm_setzero_ps()),
                                _mm_cmpge_ps(_mm_mul_ps(d, d), _mm_mul_ps(leastCosineSquared, cc))),
                     _mm_cmple_ps(cc, largest));
      failed |= ~_mm_movemask_ps(_mm_or_ps(noDirection, facing)) & FirstLanes(triangles - i);
    }
    alignas(16) float lanes[3][4];
    _mm_store_ps(lanes[0], lowest);
    _mm_store_ps(lanes[1], highest);
    _mm_store_ps(lanes[2], least);
    for (int k = 0; k < 4; ++k) {
      f.lowest = std::min(f.lowest, lanes[0][k]);
      f.highest = std::max(f.highest, lanes[1][k]);
      f.leastSquaredDistance = std::min(f.leastSquaredDistance, lanes[2][k]);
    }
    f.sound = failed == 0;
  }
#endif
  for (; i < n; ++i)
    JudgeNode(node(i), node(i + 1), i < triangles, r, leastCosine, f);
  if (leastSquaredDistance != nullptr) *leastSquaredDistance = f.leastSquaredDistance;
  if (!f.sound) return kNotANumber;
  float deviation = f.highest - f.lowest;
  if (isInternal && !fill.empty() && n >= 3 && n <= kExactRing) {
    const float exact = ExactFanGap(vertices, vertexIndex, ring, n, referenceNormal, fill);
    if (exact >= 0.0f) deviation = std::min(deviation, exact);
  }
  return isInternal || n < 2 ? deviation : std::max(deviation, BorderGap(vertices, vertexIndex, ring, n));
}

float ObsoleteVertexRemover::BorderGap(std::span<const Vec3> vertices, int32_t vertexIndex,
                                       const int32_t* ring, int n) {
  // the vertex's distance to the segment between the chain's ends
  const Vec3& v = vertices[vertexIndex];
  const Vec3& a = vertices[ring[0]];
  const Vec3 d = vertices[ring[n - 1]] - a;
  const float dd = glm::dot(d, d);
  const float t = dd > 0.0f ? std::clamp(glm::dot(v - a, d) / dd, 0.0f, 1.0f) : 0.0f;
  const float gap = glm::length(v - (a + d * t));
  return gap - gap == 0.0f ? gap : std::numeric_limits<float>::quiet_NaN();
}

bool ObsoleteVertexRemover::IsDeviationWithinTolerance(float deviation) {
  return FloatExtension::Approximately(deviation, 0.0f, DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError,
                                       DecalsMeshMinimizer::s_CurrentMaximumRelativeError);
}

void ObsoleteVertexRemover::ClearAll() {
  m_NeighboringTriangles.clear();
  m_NeighboringCorners.clear();
  m_SortedNeighboringVerticesInitialized = false;
  m_SortedNeighboringVertices.clear();
}

// Per neighbour triangle the corner after the vertex and the one after that, and the
// lookup "first unused triangle in list order whose corner after the vertex is x"
// (and, for border vertices, "whose corner after that is x"). A large fan chains the
// triangles of each corner in list order from a small hash table of its own
// corners; the head moves past used triangles, so every lookup costs amortised O(1).
void ObsoleteVertexRemover::PrepareFan(int32_t vertexIndex, std::span<const TriangleCorners> triangles,
                                       bool withPredecessors) {
  const int n = static_cast<int>(triangles.size());
  // the lists only grow: a fan uses their first n entries
  m_FanSize = n;
  if (m_After.size() < static_cast<size_t>(n)) {
    m_After.resize(n);
    m_AfterNext.resize(n);
    m_Used.resize(n);
  }
  for (int i = 0; i < n; ++i) {
    const int k = triangles[i].PositionOf(vertexIndex);
    if (k < 0)
      throw Engine::InvalidOperationError("The vertex index argument is not in the provided triangle.");
    m_After[i] = triangles[i][kNext[k]];
    m_AfterNext[i] = triangles[i][kNext[kNext[k]]];
  }
  std::fill_n(m_Used.begin(), n, uint8_t{0});
  // A small fan is searched in list order directly, which finds the same triangles.
  m_LinearFan = n <= kLinearFanSize;
  if (m_LinearFan) return;
  int32_t lowest = 0;
  for (int i = 0; i < n; ++i)
    lowest = std::min(lowest, std::min(m_After[i], m_AfterNext[i]));
  m_LinearFan = lowest < 0;  // -1 marks the table's empty slots
  if (m_LinearFan) return;

  // at most 2n keys, so the table stays at most half full
  size_t size = 16;
  while (size < 4 * static_cast<size_t>(n))
    size *= 2;
  m_FanKeys.assign(size, FanKey{});
  m_FanKeyMask = static_cast<uint32_t>(size - 1);
  // The last triangle starts the ring and is never looked up.
  m_NextByAfter.resize(n);
  m_NextByAfterNext.resize(n);
  for (int i = n - 2; i >= 0; --i) {
    FanKey& byAfter = KeySlot(m_After[i]);
    byAfter.vertex = m_After[i];
    m_NextByAfter[i] = byAfter.headByAfter;
    byAfter.headByAfter = i;
    if (!withPredecessors) continue;
    FanKey& byAfterNext = KeySlot(m_AfterNext[i]);
    byAfterNext.vertex = m_AfterNext[i];
    m_NextByAfterNext[i] = byAfterNext.headByAfterNext;
    byAfterNext.headByAfterNext = i;
  }
}

// Open addressing with a multiplicative hash: the vertex's slot, or the empty one
// where it goes.
ObsoleteVertexRemover::FanKey& ObsoleteVertexRemover::KeySlot(int32_t vertex) {
  uint32_t slot = (static_cast<uint32_t>(vertex) * 2654435761u) & m_FanKeyMask;
  while (m_FanKeys[slot].vertex != vertex && m_FanKeys[slot].vertex != FanKey::kEmpty)
    slot = (slot + 1) & m_FanKeyMask;
  return m_FanKeys[slot];
}

int ObsoleteVertexRemover::FirstUnusedInTable(bool byAfter, int32_t vertex) {
  if (vertex < 0) return -1;
  FanKey& key = KeySlot(vertex);
  if (key.vertex != vertex) return -1;
  int32_t& head = byAfter ? key.headByAfter : key.headByAfterNext;
  const std::vector<int32_t>& next = byAfter ? m_NextByAfter : m_NextByAfterNext;
  while (head >= 0 && m_Used[head])
    head = next[head];
  return head;
}

void ObsoleteVertexRemover::InitializeSortedNeighboringInternalVertices(
    int32_t vertexIndex, std::span<const TriangleCorners> triangles) {
  m_SortedNeighboringVerticesInitialized = false;
  m_SortedNeighboringVertices.clear();
  // One triangle, or none, cannot close around the vertex: such a vertex is kept.
  if (triangles.size() < 2) return;
  PrepareFan(vertexIndex, triangles, false);

  const int n = static_cast<int>(triangles.size());
  m_SortedNeighboringVertices.push_back(m_After[n - 1]);
  m_SortedNeighboringVertices.push_back(m_AfterNext[n - 1]);
  m_Used[n - 1] = 1;
  for (int remaining = n - 1; remaining > 1; --remaining) {
    int i = FirstUnusedWith(true, m_SortedNeighboringVertices.back());
    if (i < 0) return;  // a gap in the fan
    m_Used[i] = 1;
    m_SortedNeighboringVertices.push_back(m_AfterNext[i]);
  }

  const int last = static_cast<int>(std::find(m_Used.begin(), m_Used.begin() + n, 0) - m_Used.begin());
  if (m_After[last] != m_SortedNeighboringVertices.back())
    throw Engine::InvalidOperationError("The last triangle doesn't match the previous ones.");
  if (m_AfterNext[last] != m_SortedNeighboringVertices.front())
    throw Engine::InvalidOperationError("The last triangle doesn't match to the first one.");
  FinishRing(vertexIndex);
}

void ObsoleteVertexRemover::InitializeSortedNeighboringExternalVertices(
    std::span<const Vec3> vertices, int32_t vertexIndex, std::span<const TriangleCorners> triangles) {
  m_SortedNeighboringVerticesInitialized = false;
  m_SortedNeighboringVertices.clear();
  if (triangles.empty()) return;
  PrepareFan(vertexIndex, triangles, true);

  // The chain grows at both ends, at most one vertex per triangle.
  const int n = static_cast<int>(triangles.size());
  m_Chain.resize(2 * static_cast<size_t>(n) + 2);
  int front = n;
  int back = n;  // one past the last
  m_Chain[back++] = m_After[n - 1];
  m_Chain[back++] = m_AfterNext[n - 1];
  m_Used[n - 1] = 1;
  for (int remaining = n - 1; remaining > 0; --remaining) {
    // The first triangle in list order that continues the chain at either end.
    int appending = FirstUnusedWith(true, m_Chain[back - 1]);
    int prepending = FirstUnusedWith(false, m_Chain[front]);
    if (appending < 0 && prepending < 0) return;  // a gap: not one chain
    int i = appending < 0 ? prepending : prepending < 0 ? appending : std::min(appending, prepending);
    m_Used[i] = 1;
    if (m_After[i] == m_Chain[back - 1])
      m_Chain[back++] = m_AfterNext[i];
    else
      m_Chain[--front] = m_After[i];
  }
  m_SortedNeighboringVertices.assign(m_Chain.begin() + front, m_Chain.begin() + back);
  FinishRing(vertexIndex);

  // The vertex was found between two parallel border edges of the mesh as it was.
  // Removals since may have replaced them (its coincident twin gone, a corner
  // reached): filling the chain is only right while the vertex still lies on the
  // line between its ends, or on one of them; otherwise the fill would cut the
  // border and lose area, so the vertex is kept.
  if (m_SortedNeighboringVerticesInitialized) {
    const Vec3& v = vertices[vertexIndex];
    m_SortedNeighboringVerticesInitialized = MinimizerTopology::AreDirectionsParallelOrIsAtLeastOneAPoint(
        Engine::Math::Normalize(vertices[m_SortedNeighboringVertices.front()] - v),
        Engine::Math::Normalize(vertices[m_SortedNeighboringVertices.back()] - v));
  }
}

// A ring through the vertex itself comes from triangles that name it twice; filling
// it would make triangles of a vertex about to be deleted, so the vertex is kept.
void ObsoleteVertexRemover::FinishRing(int32_t vertexIndex) {
  const auto& ring = m_SortedNeighboringVertices;
  m_SortedNeighboringVerticesInitialized = std::find(ring.begin(), ring.end(), vertexIndex) == ring.end();
}

namespace {

// Without a reference (all old triangles degenerate) every ear faces it, and no
// side of an ear can be told: the ears are taken as they come.
struct NoEarGuard {
  static bool Blocks(int, int, int) { return false; }
  static void Remove(int) {}
  static void Update(int, int, int) {}
};

// Ear clipping from the front of the ring: take the first ear i (from 0) that faces
// the reference and that the guard does not block, cut ring[i + 1], start again.
//
// An ear that fails to face the reference fails while its corners stay, so the
// search resumes just before the cut, or at the first ear the guard blocked (the
// cut may have freed it); the ears it finds are those of starting at 0. next and
// previous link the n nodes; position holds their places. Returns the end of the
// triangles written to out (at most n - 2).
template <class Link, class Guard>
int32_t* ClipEars(int n, Link* next, Link* previous, const Vec3* position, const int32_t* ring,
                  const Vec3& reference, Guard& guard, int32_t* out) {
  int head = 0;       // the node at ring position 0
  int start = 0;      // ears before this position fail to face the reference
  int startNode = 0;  // the node at position start
  while (n > 2) {
    int blocked = -1, blockedNode = -1;  // the first ear in this pass that the guard blocked
    bool clipped = false;
    int node = startNode;
    for (int i = start; i < n; ++i, node = next[node]) {
      const int a = node, b = next[a], c = next[b];
      if (!FacesReference(position[a], position[b], position[c], reference)) continue;
      if (guard.Blocks(a, b, c)) {
        if (blocked < 0) {
          blocked = i;
          blockedNode = node;
        }
        continue;
      }

      out[0] = ring[a];
      out[1] = ring[b];
      out[2] = ring[c];
      out += 3;
      next[a] = static_cast<Link>(c);
      previous[c] = static_cast<Link>(a);
      --n;
      guard.Remove(b);
      guard.Update(a, previous[a], c);
      guard.Update(c, a, next[c]);
      if (b == head) {
        // The ear closed over position 0: the positions moved, start over.
        head = c;
        start = 0;
        startNode = head;
      } else {
        start = i > 0 ? i - 1 : 0;
        startNode = i > 0 ? previous[a] : a;
        if (blocked >= 0 && blocked < start) {
          start = blocked;
          startNode = blockedNode;
        }
      }
      clipped = true;
      break;
    }
    if (!clipped) break;  // no ear qualifies: the rest of the hole stays open
  }
  return out;
}

template <class Link>
void LinkRing(int n, Link* next, Link* previous) {
  for (int i = 0; i < n; ++i) {
    next[i] = static_cast<Link>(i + 1 == n ? 0 : i + 1);
    previous[i] = static_cast<Link>(i == 0 ? n - 1 : i - 1);
  }
}

}  // namespace

// The ears are taken from the front, so a fan is what clipping makes of a ring when
// each ear (ring[0], ring[k], ring[k + 1]) faces the reference and nothing blocks
// it. Only nodes that can block ever do, and a node after ring[2] keeps its
// neighbours until it is a corner: so it is enough that none of them can block
// where it stands.
bool ObsoleteVertexRemover::FillsAsFan(std::span<const Vec3> vertices, const int32_t* ring, int n,
                                       const Vec3& referenceNormal) {
  if (n < 3) return false;
  // the guard's test where it guards, on the plane coordinates it uses
  const bool guard = referenceNormal != Vec3(0.0f) && n > 3;
  if (guard) m_FanPlane.Set(referenceNormal);
#if defined(__SSE2__)
  if (n <= 8) return SmallFanFits(m_FanPlane, guard, vertices, ring, n, referenceNormal);
#endif
  return FanFits(m_FanPlane, guard, vertices, ring, n, referenceNormal);
}

bool ObsoleteVertexRemover::FillAsFan(std::span<const Vec3> vertices, const int32_t* ring, int n,
                                      const Vec3& referenceNormal, int32_t* out) {
  if (!FillsAsFan(vertices, ring, n, referenceNormal)) return false;
  for (int k = 1; k + 1 < n; ++k, out += 3) {
    out[0] = ring[0];
    out[1] = ring[k];
    out[2] = ring[k + 1];
  }
  return true;
}

// A ring of up to SmallRingEarGuard::kCapacity nodes is filled on the stack (links
// of 16 bits, which the compiler knows apart from the triangles written); larger
// ones use the kept buffers and the general guard.
void ObsoleteVertexRemover::AddNewTriangles(std::span<const Vec3> vertices, const Vec3& referenceNormal,
                                            std::vector<int32_t>& triangles) {
  const int32_t* ring = m_SortedNeighboringVertices.data();
  const int n = static_cast<int>(m_SortedNeighboringVertices.size());
  if (n < 3) return;
  const size_t written = triangles.size();
  triangles.resize(written + 3 * static_cast<size_t>(n - 2));
  int32_t* out = triangles.data() + written;
  if (FillAsFan(vertices, ring, n, referenceNormal, out)) return;
  const bool guardEars = referenceNormal != Vec3(0.0f);

  if (n <= SmallRingEarGuard::kCapacity) {
    Vec3 position[SmallRingEarGuard::kCapacity];
    int16_t next[SmallRingEarGuard::kCapacity], previous[SmallRingEarGuard::kCapacity];
    for (int i = 0; i < n; ++i)
      position[i] = vertices[ring[i]];
    LinkRing(n, next, previous);
    if (guardEars) {
      m_SmallGuard.Begin(position, n, referenceNormal, previous, next);
      out = ClipEars(n, next, previous, position, ring, referenceNormal, m_SmallGuard, out);
    } else {
      NoEarGuard none;
      out = ClipEars(n, next, previous, position, ring, referenceNormal, none, out);
    }
  } else {
    m_Next.resize(n);
    m_Previous.resize(n);
    m_Positions.resize(n);
    for (int i = 0; i < n; ++i)
      m_Positions[i] = vertices[ring[i]];
    LinkRing(n, m_Next.data(), m_Previous.data());
    if (guardEars) {
      m_EarGuard.Begin(vertices, m_SortedNeighboringVertices, referenceNormal, m_Previous, m_Next);
      out = ClipEars(n, m_Next.data(), m_Previous.data(), m_Positions.data(), ring, referenceNormal,
                     m_EarGuard, out);
    } else {
      NoEarGuard none;
      out =
          ClipEars(n, m_Next.data(), m_Previous.data(), m_Positions.data(), ring, referenceNormal, none, out);
    }
  }
  triangles.resize(static_cast<size_t>(out - triangles.data()));
}

// --- the per-vertex operations on a decals mesh

void ObsoleteVertexRemover::RemoveObsoleteInternalVertex(DecalsMesh& decalsMesh, int32_t vertexIndex,
                                                         std::span<const OptimizeEdge> /*internalEdges*/,
                                                         bool& success) {
  // The edge list is not needed: the triangles are found by scanning the projector's.
  RemoveObsoleteVertex(decalsMesh, vertexIndex, true, success);
}

void ObsoleteVertexRemover::RemoveObsoleteExternalVertex(DecalsMesh& decalsMesh, int32_t vertexIndex,
                                                         bool& success) {
  RemoveObsoleteVertex(decalsMesh, vertexIndex, false, success);
}

int ObsoleteVertexRemover::InnerTriangleIndexOfVertexIndex(const DecalsMesh& decalsMesh,
                                                           int32_t triangleIndex, int32_t vertexIndex) {
  const auto& triangles = decalsMesh.Triangles();
  if (triangleIndex < 0 || static_cast<size_t>(triangleIndex) + 3 > triangles.size())
    throw Engine::ArgumentOutOfRangeError(
        "The triangle index is not within the triangles of the decals mesh.");
  const TriangleCorners corners{
      {triangles[triangleIndex], triangles[triangleIndex + 1], triangles[triangleIndex + 2]}};
  const int k = corners.PositionOf(vertexIndex);
  if (k < 0)
    throw Engine::InvalidOperationError("The vertex index argument is not in the provided triangle.");
  return k;
}

void ObsoleteVertexRemover::RemoveObsoleteVertex(DecalsMesh& decalsMesh, int32_t vertexIndex, bool isInternal,
                                                 bool& success) {
  success = false;
  DecalProjectorBase* p = decalsMesh.ActiveDecalProjector();
  if (p == nullptr)
    throw Engine::ArgumentNullError("Active decal projector of decals mesh is not allowed to be null.");
  InitializeNeighboringTriangles(decalsMesh, vertexIndex);
  if (isInternal)
    InitializeSortedNeighboringInternalVertices(vertexIndex, m_NeighboringCorners);
  else
    InitializeSortedNeighboringExternalVertices(decalsMesh.Vertices(), vertexIndex, m_NeighboringCorners);
  if (!m_SortedNeighboringVerticesInitialized) {
    ClearAll();
    return;
  }
  RemoveUnneededTriangles(decalsMesh);
  AddNewTriangles(decalsMesh.Vertices(), m_ReferenceTriangleNormal, decalsMesh.Triangles());
  p->m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(decalsMesh.Triangles().size()) - 1;
  success = true;
  ClearAll();
}

// The projector's triangles that use the vertex, ascending; the reference normal is
// the first of their normals that is not zero within the tolerance, else the last.
void ObsoleteVertexRemover::InitializeNeighboringTriangles(const DecalsMesh& decalsMesh, int32_t v) {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  const auto& triangles = decalsMesh.Triangles();
  const auto& vertices = decalsMesh.Vertices();
  const int32_t end = static_cast<int32_t>(triangles.size());
  m_NeighboringTriangles.clear();
  m_NeighboringCorners.clear();
  bool referenceFound = false;
  for (int32_t t = std::max(decalsMesh.ActiveDecalProjector()->m_DecalsMeshLowerTriangleIndex, 0);
       t + 2 < end; t += 3) {
    const TriangleCorners corners{{triangles[t], triangles[t + 1], triangles[t + 2]}};
    if (corners.PositionOf(v) < 0) continue;
    for (int32_t c : corners.corner)
      if (c < 0 || static_cast<size_t>(c) >= vertices.size())
        throw Engine::ArgumentOutOfRangeError(
            "The triangles of the decals mesh use vertices outside its vertex list.");
    m_NeighboringTriangles.push_back(t);
    m_NeighboringCorners.push_back(corners);
    if (referenceFound) continue;
    m_ReferenceTriangleNormal =
        GeometryUtilities::TriangleNormal(vertices[corners[0]], vertices[corners[1]], vertices[corners[2]]);
    referenceFound =
        !Float3Extension::Approximately(m_ReferenceTriangleNormal, Vec3(0.0f), absolute, relative);
  }
}

void ObsoleteVertexRemover::RemoveUnneededTriangles(DecalsMesh& decalsMesh) {
  // Already ascending; removed in one pass, which leaves the same list as removing
  // the runs from the highest down.
  decalsMesh.RemoveTriangles(m_NeighboringTriangles);
}

}  // namespace Qor::DecalSystem
