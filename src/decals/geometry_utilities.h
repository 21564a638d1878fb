#pragma once
// Point, line and triangle tests of the decal system. Points lying on a line are
// decided with an absolute epsilon on squared lengths (the meshes are in metres,
// and 1e-10 m^2 is far below their detail); the other tests use the engine's
// approximate comparison.
#include "platform/math/math.h"

namespace Qor::DecalSystem {

class GeometryUtilities {
 public:
  GeometryUtilities() = delete;
  static constexpr float c_Epsilon = 1e-10f;

  // Zero for a degenerate triangle (coincident or collinear corners).
  static Engine::Vec3 TriangleNormal(const Engine::Vec3& p1, const Engine::Vec3& p2, const Engine::Vec3& p3);
  // Whether p lies on the segment a-b.
  static bool IsPointOnLine(const Engine::Vec3& p, const Engine::Vec3& a, const Engine::Vec3& b);
  // Where p lies along a->b (0 at a, 1 at b), measured on the axis of the line's
  // largest extent. A line of zero extent gives an infinite or NaN factor.
  static float FactorOfPointOnLine(const Engine::Vec3& p, const Engine::Vec3& a, const Engine::Vec3& b);
  static bool AreLinesParallel(const Engine::Vec3& s1, const Engine::Vec3& e1, const Engine::Vec3& s2,
                               const Engine::Vec3& e2);
  // Whether segment s1->e1 meets segment s2->e2; intersection is the meeting point.
  // isUnique is false when collinear segments overlap (the point is then one of the
  // overlap's ends).
  static bool LineIntersection(const Engine::Vec3& s1, const Engine::Vec3& e1, const Engine::Vec3& s2,
                               const Engine::Vec3& e2, Engine::Vec3& intersection, bool& isUnique);
  static bool LineIntersection(const Engine::Vec3& s1, const Engine::Vec3& e1, const Engine::Vec3& s2,
                               const Engine::Vec3& e2, Engine::Vec3& intersection);
  // Whether the diagonals p1-p3 and p2-p4 intersect.
  static bool IsQuadrangleConvex(const Engine::Vec3& p1, const Engine::Vec3& p2, const Engine::Vec3& p3,
                                 const Engine::Vec3& p4);
};

}  // namespace Qor::DecalSystem
