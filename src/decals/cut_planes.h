#pragma once
// The clipping planes of a projector box and the vertex tests against them, shared
// by the cutter and by the decals mesh, which uses the same tests to leave out
// geometry the cutter would throw away (so both must compute bit for bit alike).
//
// A plane is the set of points x with normal . x = distance; points with a
// negative signed distance are inside.
#include "decals/decal_types.h"
#include "platform/math/math.h"

#include <array>
#include <cstdint>

namespace Qor::DecalSystem {

struct DecalPlane {
  Engine::Vec3 normal{0, 1, 0};
  float distance = 0;

  DecalPlane() = default;
  DecalPlane(const Engine::Vec3& normal, const Engine::Vec3& point)
      : normal(normal), distance(glm::dot(normal, point)) {}
};

inline Engine::Vec3 PlaneOrigin(const DecalPlane& plane) {
  return plane.normal * plane.distance;
}

// Exactly on the plane only within the engine's comparison, which for a signed
// distance against zero means (almost) exactly zero.
inline RelativeVertexLocation VertexLocationRelativeToPlane(const Engine::Vec3& origin,
                                                            const Engine::Vec3& normal,
                                                            const Engine::Vec3& vertex) {
  float s = glm::dot(vertex - origin, normal);
  if (Engine::Math::Approx(s, 0.0f)) return RelativeVertexLocation::OnPlane;
  return s < 0.0f ? RelativeVertexLocation::Inside : RelativeVertexLocation::Outside;
}

// Engine::Math::MultiplyPoint3x4 written out, with the same operations in the same
// order ((m0 x + m1 y) + (m2 z + m3)), so that hot loops inline it and still get
// the very same floats as every other transform of a position.
inline Engine::Vec3 TransformPoint(const Engine::Mat4& m, const Engine::Vec3& p) {
  return Engine::Vec3((m[0][0] * p.x + m[1][0] * p.y) + (m[2][0] * p.z + m[3][0]),
                      (m[0][1] * p.x + m[1][1] * p.y) + (m[2][1] * p.z + m[3][1]),
                      (m[0][2] * p.x + m[1][2] * p.y) + (m[2][2] * p.z + m[3][2]));
}

// The six faces of the projector box in decals space, in the order they are cut:
// +x, -x, +z, -z, the top y = 0 and the bottom y = -1 of projector space.
std::array<DecalPlane, 6> ProjectorBoxPlanes(const Engine::Mat4& projectorToDecals);

// Where a vertex lies relative to the six planes, as the cutter will find it plane
// after plane. Bits 0-5: inside plane k. Bits 8-10: the first plane the vertex is
// outside of (6: none); planes after that one are not looked at, because a vertex
// outside a plane is gone after that plane.
using BoxCode = uint16_t;
inline constexpr int kNoOutsidePlane = 6;
inline int FirstOutsidePlane(BoxCode code) {
  return code >> 8;
}
inline bool IsInsideAll(BoxCode code) {
  return FirstOutsidePlane(code) == kNoOutsidePlane;
}

struct BoxPlaneTests {
  std::array<Engine::Vec3, 6> origins;
  std::array<Engine::Vec3, 6> normals;

  explicit BoxPlaneTests(const std::array<DecalPlane, 6>& planes) {
    for (size_t k = 0; k < 6; ++k) {
      origins[k] = PlaneOrigin(planes[k]);
      normals[k] = planes[k].normal;
    }
  }
  BoxCode Code(const Engine::Vec3& v) const {
    BoxCode inside = 0;
    for (int k = 0; k < 6; ++k) {
      RelativeVertexLocation l = VertexLocationRelativeToPlane(origins[k], normals[k], v);
      if (l == RelativeVertexLocation::Outside) return static_cast<BoxCode>(inside | (k << 8));
      if (l == RelativeVertexLocation::Inside) inside = static_cast<BoxCode>(inside | (1 << k));
    }
    return static_cast<BoxCode>(inside | (kNoOutsidePlane << 8));
  }
};

// Whether the cutter deletes the triangle with these corner codes at some plane
// before any plane cuts it. Such a triangle leaves nothing behind: no triangle, no
// new vertex, no entry in the cut-edge cache. Every other triangle is either kept
// whole or cut, and must reach the cutter. A corner's code is never needed past
// its first outside plane: there the triangle is either deleted or cut.
inline bool IsDeletedBeforeAnyCut(BoxCode a, BoxCode b, BoxCode c) {
  for (int k = 0; k < 6; ++k) {
    bool anyInside = ((a | b | c) >> k) & 1;
    if (!anyInside) return true;
    bool anyOutside = FirstOutsidePlane(a) == k || FirstOutsidePlane(b) == k || FirstOutsidePlane(c) == k;
    if (anyOutside) return false;
  }
  return false;
}

}  // namespace Qor::DecalSystem
