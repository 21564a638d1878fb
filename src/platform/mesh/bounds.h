/*
 * Keeps a box as centre plus half-extents and converts to corner form and back, so growing it with
 * Encapsulate goes through Min, Max and SetMinMax.
 */
#pragma once
// An axis-aligned box given by its centre and half-extents.
#include "platform/math/math.h"

namespace Engine {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(const Vec3& center, const Vec3& size) : center(center), extents(size * 0.5f) {}

  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  void SetMinMax(const Vec3& min, const Vec3& max) {
    // The extents come first because the centre is built from them: min 2 and max 6 give extents
    // 2, then centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
  }
  void Encapsulate(const Vec3& p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  bool Contains(const Vec3& p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine
