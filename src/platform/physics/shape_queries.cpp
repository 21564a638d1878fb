#include "platform/physics/shape_queries.h"

#include <cmath>
#include <limits>

namespace Engine::Physics {

namespace {

// A direction component smaller than this (unit ray) is taken as parallel to a slab.
constexpr float kParallel = 1e-7f;
// Absorbs rounding in the box-box axis tests (cross products of nearly parallel edges).
constexpr float kAxisEpsilon = 1e-6f;
constexpr float kNoHit = std::numeric_limits<float>::infinity();

// First t >= 0 at which origin + t·dir enters the sphere; kNoHit when it never does.
// The origin is outside the sphere.
float RaySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius) {
  const Vec3 m = origin - center;
  const float b = glm::dot(m, dir);
  const float c = glm::dot(m, m) - radius * radius;
  if (c > 0 && b > 0) return kNoHit;  // outside and moving away
  const float disc = b * b - c;
  if (disc < 0) return kNoHit;
  const float t = -b - std::sqrt(disc);
  return t >= 0 ? t : kNoHit;
}

// First t >= 0 at which the ray enters the capsule around segment p–q.
float RayCapsule(Vec3 origin, Vec3 dir, Vec3 p, Vec3 q, float radius) {
  float best = std::min(RaySphere(origin, dir, p, radius), RaySphere(origin, dir, q, radius));
  // the cylinder body, limited to the segment's extent
  const Vec3 d = q - p;
  const Vec3 m = origin - p;
  const float dd = glm::dot(d, d);
  const float nd = glm::dot(dir, d);
  const float md = glm::dot(m, d);
  const float a = dd - nd * nd;  // |dir| = 1
  if (a > kParallel * dd) {
    const float b = dd * glm::dot(m, dir) - nd * md;
    const float c = dd * (glm::dot(m, m) - radius * radius) - md * md;
    const float disc = b * b - a * c;
    if (disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float s = md + t * nd;  // position along the axis, times |d|
      if (t >= 0 && s >= 0 && s <= dd) best = std::min(best, t);
    }
  }
  return best;
}

Vec3 ClosestOnBox(Vec3 p, Vec3 half) {
  return glm::clamp(p, -half, half);
}

Vec3 Corner(Vec3 half, int signs) {  // bit i set: +half on axis i
  return {signs & 1 ? half.x : -half.x, signs & 2 ? half.y : -half.y, signs & 4 ? half.z : -half.z};
}

}  // namespace

std::optional<SweepHit> SweepSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                    const WorldSphere& shape) {
  const float grown = shape.radius + radius;
  const Vec3 m = origin - shape.center;
  if (glm::dot(m, m) <= grown * grown) return std::nullopt;  // starts inside
  const float t = RaySphere(origin, direction, shape.center, grown);
  if (t == kNoHit || !(t <= maxDistance)) return std::nullopt;
  const Vec3 normal = Math::Normalize(origin + direction * t - shape.center);
  return SweepHit{t, shape.center + normal * shape.radius, normal};
}

std::optional<SweepHit> SweepSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                    const WorldBox& box) {
  // into the box's frame
  const Quat toLocal = glm::inverse(box.rotation);
  const Vec3 o = toLocal * (origin - box.center);
  const Vec3 d = toLocal * direction;
  const Vec3 h = glm::abs(box.halfExtents);
  const Vec3 fromBox = o - ClosestOnBox(o, h);
  if (glm::dot(fromBox, fromBox) <= radius * radius) return std::nullopt;  // starts inside

  // cross the box grown by the radius
  const Vec3 e = h + Vec3(radius);
  float tEnter = 0, tExit = kNoHit;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) {
      if (o[i] < -e[i] || o[i] > e[i]) return std::nullopt;
      continue;
    }
    float t1 = (-e[i] - o[i]) / d[i];
    float t2 = (e[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }

  // an edge or corner region: the rounded part decides
  float t = tEnter;
  const Vec3 p = o + d * t;
  int below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) below |= 1 << i;
    if (p[i] > h[i]) above |= 1 << i;
  }
  const int outside = below | above;
  const int count = (outside & 1) + ((outside >> 1) & 1) + ((outside >> 2) & 1);
  if (count >= 2) {
    // The corner of the region: positive where the point is above the box.
    const int signs = above | (~below & ~outside & 7);
    const Vec3 corner = Corner(h, signs);
    t = kNoHit;
    for (int axis = 0; axis < 3; ++axis) {
      if (count == 2 && (outside & (1 << axis))) continue;  // an edge runs along the axis not outside
      const Vec3 other = Corner(h, signs ^ (1 << axis));
      t = std::min(t, RayCapsule(o, d, corner, other, radius));
    }
    if (t == kNoHit) return std::nullopt;
  }
  if (t == kNoHit || !(t <= maxDistance)) return std::nullopt;

  // contact on the box surface
  const Vec3 centre = o + d * t;
  const Vec3 contact = ClosestOnBox(centre, h);
  Vec3 normal = Math::Normalize(centre - contact);
  if (normal == Vec3(0)) normal = -d;  // zero radius: the ray touches the face it entered
  return SweepHit{t, box.center + box.rotation * contact, box.rotation * normal};
}

bool Overlap(const WorldSphere& a, const WorldSphere& b) {
  const Vec3 m = a.center - b.center;
  const float r = a.radius + b.radius;
  return glm::dot(m, m) <= r * r;
}

bool Overlap(const WorldSphere& a, const WorldBox& b) {
  const Vec3 local = glm::inverse(b.rotation) * (a.center - b.center);
  const Vec3 m = local - ClosestOnBox(local, glm::abs(b.halfExtents));
  return glm::dot(m, m) <= a.radius * a.radius;
}

bool Overlap(const WorldBox& a, const WorldBox& b) {
  // Separating axes: the 3 face normals of each box and the 9 edge cross products.
  const glm::mat3 ra = glm::mat3_cast(a.rotation);
  const glm::mat3 rb = glm::mat3_cast(b.rotation);
  const Vec3 ha = glm::abs(a.halfExtents);
  const Vec3 hb = glm::abs(b.halfExtents);
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(ra[i], rb[j]);
      absR[i][j] = std::fabs(r[i][j]) + kAxisEpsilon;
    }
  const Vec3 tw = b.center - a.center;
  const float t[3] = {glm::dot(tw, ra[0]), glm::dot(tw, ra[1]), glm::dot(tw, ra[2])};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra_ = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb_ = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra_ + rb_) return false;
    }
  return true;
}

}  // namespace Engine::Physics
