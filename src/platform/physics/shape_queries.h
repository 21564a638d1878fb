#pragma once
// Shape queries of the physics layer on plain world-space shapes: sweeping a
// sphere along a ray against a sphere or an oriented box, and overlap tests
// between two shapes.
//
// A swept sphere of radius r hits a shape where the ray first enters the shape
// grown by r (the Minkowski sum): a sphere of radius R + r, or a box with rounded
// edges and corners. The rounded box is found as in the classic method: cross
// the box grown by r on every side, then, where the entry point lies beyond two or
// three of the box's faces (an edge or corner region), cross the capsules of the
// edges there instead.
#include "platform/math/math.h"

#include <optional>

namespace Engine::Physics {

struct WorldSphere {
  Vec3 center{0};
  float radius = 0;
};

struct WorldBox {
  Vec3 center{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 halfExtents{0};
};

struct SweepHit {
  float distance = 0;  // how far the sphere's centre travelled
  Vec3 point{0};       // on the shape's surface
  Vec3 normal{0};      // the shape's surface normal there, out of the shape
};

// `direction` must be of unit length. No hit when the swept sphere already
// overlaps the shape at the origin, when the shape lies behind, or farther than
// maxDistance.
std::optional<SweepHit> SweepSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                    const WorldSphere& shape);
std::optional<SweepHit> SweepSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                    const WorldBox& shape);

// Touching counts as overlapping.
bool Overlap(const WorldSphere& a, const WorldSphere& b);
bool Overlap(const WorldSphere& a, const WorldBox& b);
bool Overlap(const WorldBox& a, const WorldBox& b);

}  // namespace Engine::Physics
