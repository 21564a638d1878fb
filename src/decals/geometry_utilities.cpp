#include "decals/geometry_utilities.h"

#include "decals/float_extension.h"

#include <cmath>

namespace Qor::DecalSystem {

using Engine::Vec3;
using Engine::Math::Approx;
using Engine::Math::Normalize;

Vec3 GeometryUtilities::TriangleNormal(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  Vec3 a = Normalize(p2 - p1);
  Vec3 b = Normalize(p3 - p2);
  return Normalize(glm::cross(a, b));
}

bool GeometryUtilities::IsPointOnLine(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 c = glm::cross(p - a, p - b);
  if (!(glm::dot(c, c) < c_Epsilon)) return false;
  // Collinear: on the segment when a and b lie on opposite sides of p.
  float d = glm::dot(p - a, p - b);
  Vec3 ab = b - a;
  return d <= 0.0f && d <= glm::dot(ab, ab);
}

float GeometryUtilities::FactorOfPointOnLine(const Vec3& p, const Vec3& a, const Vec3& b) {
  float dx = std::fabs(b.x - a.x);
  float dy = std::fabs(b.y - a.y);
  float dz = std::fabs(b.z - a.z);
  int axis = 2;  // ties fall to the later axis
  if (dx > dy && dx > dz)
    axis = 0;
  else if (dy > dz && dy > dx)
    axis = 1;
  return (p[axis] - a[axis]) / (b[axis] - a[axis]);
}

bool GeometryUtilities::AreLinesParallel(const Vec3& s1, const Vec3& e1, const Vec3& s2, const Vec3& e2) {
  return Approx(std::fabs(glm::dot(Normalize(e1 - s1), Normalize(e2 - s2))), 0.0f);
}

bool GeometryUtilities::LineIntersection(const Vec3& s1, const Vec3& e1, const Vec3& s2, const Vec3& e2,
                                         Vec3& intersection, bool& isUnique) {
  intersection = Vec3(0.0f);
  isUnique = false;
  Vec3 d1 = e1 - s1;
  Vec3 d2 = e2 - s2;
  Vec3 c = glm::cross(d1, d2);
  if (!Approx(glm::dot(s2 - s1, c), 0.0f)) return false;  // not coplanar

  float q = glm::dot(c, c);
  if (Approx(q, 0.0f)) {
    // Parallel, or at least one segment is a point.
    if (Float3Extension::Approximately(d1, Vec3(0.0f))) {
      if (!IsPointOnLine(s1, s2, e2)) return false;
      intersection = s1;
      isUnique = true;
      return true;
    }
    if (Float3Extension::Approximately(d2, Vec3(0.0f))) {
      if (!IsPointOnLine(s2, s1, e1)) return false;
      intersection = s2;
      isUnique = true;
      return true;
    }
    // Parallel but apart: no meeting point (the factor tests below assume one line).
    Vec3 offLine = glm::cross(s2 - s1, s2 - e1);
    if (!(glm::dot(offLine, offLine) < c_Epsilon)) return false;
    // Collinear: an end of segment 2 inside segment 1, or segment 2 covering it.
    float f2 = FactorOfPointOnLine(s2, s1, e1);
    float g2 = FactorOfPointOnLine(e2, s1, e1);
    if (0.0f <= f2 && f2 <= 1.0f) {
      intersection = s2;
      return true;
    }
    if (0.0f <= g2 && g2 <= 1.0f) {
      intersection = e2;
      return true;
    }
    if ((f2 < 0.0f && g2 > 1.0f) || (f2 > 1.0f && g2 < 0.0f)) {
      intersection = s1;
      return true;
    }
    return false;
  }

  // Only the parameter on segment 1 is tested.
  float t = glm::dot(glm::cross(s2 - s1, d2), c) / q;
  if (!(t >= 0.0f && t <= 1.0f)) return false;  // NaN is outside too
  intersection = s1 + d1 * t;
  isUnique = true;
  return true;
}

bool GeometryUtilities::LineIntersection(const Vec3& s1, const Vec3& e1, const Vec3& s2, const Vec3& e2,
                                         Vec3& intersection) {
  bool isUnique = false;
  return LineIntersection(s1, e1, s2, e2, intersection, isUnique);
}

bool GeometryUtilities::IsQuadrangleConvex(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4) {
  Vec3 intersection;
  return LineIntersection(p1, p3, p2, p4, intersection);
}

}  // namespace Qor::DecalSystem
