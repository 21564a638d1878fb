/*
 * Compares vectors one component at a time, stopping at the first mismatch, and mirrors a vector
 * at a plane.
 */
#include "decals/float_extension.h"

#include <algorithm>
#include <cmath>

namespace Qor::DecalSystem {

using Engine::Math::Approx;

bool Float2Extension::Approximately(const Engine::Vec2& a, const Engine::Vec2& b) {
  return Approx(a.x, b.x) && Approx(a.y, b.y);
}
bool Float2Extension::Approximately(const Engine::Vec2& a, const Engine::Vec2& b, float abs, float rel) {
  // The tolerances bound each component, not the distance: with abs 0.1 and rel 0, (0, 0) matches
  // (0.09, 0.09).
  return FloatExtension::Approximately(a.x, b.x, abs, rel) &&
         FloatExtension::Approximately(a.y, b.y, abs, rel);
}

bool Float3Extension::Approximately(const Engine::Vec3& a, const Engine::Vec3& b) {
  return Approx(a.x, b.x) && Approx(a.y, b.y) && Approx(a.z, b.z);
}

Engine::Vec3 Float3Extension::MirrorAtPlane(const Engine::Vec3& v, const Engine::Vec3& n) {
  float d = glm::dot(v, n);
  // A zero normal also gives d = 0 and returns here, before the division by dot(n, n).
  if (Approx(d, 0.0f)) return v;
  // Dividing by dot(n, n) cancels the normal's length: v = (1, 2, 0), n = (0, 2, 0) give d = 4,
  // factor -2 and (1, -2, 0).
  return v + n * (-2.0f * d / glm::dot(n, n));
}

bool Float4Extension::Approximately(const Engine::Vec4& a, const Engine::Vec4& b) {
  return Approx(a.x, b.x) && Approx(a.y, b.y) && Approx(a.z, b.z) && Approx(a.w, b.w);
}
bool Float4Extension::Approximately(const Engine::Vec4& a, const Engine::Vec4& b, float abs, float rel) {
  return FloatExtension::Approximately(a.x, b.x, abs, rel) &&
         FloatExtension::Approximately(a.y, b.y, abs, rel) &&
         FloatExtension::Approximately(a.z, b.z, abs, rel) &&
         FloatExtension::Approximately(a.w, b.w, abs, rel);
}

}  // namespace Qor::DecalSystem
