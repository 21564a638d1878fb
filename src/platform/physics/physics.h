#pragma once
// Physics: casts against the colliders of a World.
//
// SphereCast moves a sphere along a ray and reports the nearest collider it
// touches: the distance its centre travelled, the contact point and the surface
// normal. A collider the sphere already overlaps where the cast starts is not
// reported: the cast looks past it, so a probe that starts inside a wall still
// finds what lies beyond. Colliders count when enabled on an active object whose
// layer is in the mask; trigger colliders count unless the query ignores them. A
// direction of zero length or with NaN, a NaN radius or a negative maximum
// distance casts nothing. Ties go to the collider created first.
#include "platform/math/math.h"

#include <limits>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Engine::Physics {

class Collider;

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + Math::Normalize(direction) * distance; }
};

struct CastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  SceneObject* Object() const;
};

enum class TriggerQuery { Collide, Ignore };

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics {
 public:
  static bool SphereCast(World& world, const Ray& ray, float radius, CastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kDefaultLayers,
                         TriggerQuery triggers = TriggerQuery::Collide);
  static bool SphereCast(World& world, Vec3 origin, float radius, Vec3 direction, CastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kDefaultLayers,
                         TriggerQuery triggers = TriggerQuery::Collide) {
    return SphereCast(world, Ray{origin, direction}, radius, hit, maxDistance, layerMask, triggers);
  }
  // A sphere cast of radius 0.
  static bool Raycast(World& world, const Ray& ray, CastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultLayers, TriggerQuery triggers = TriggerQuery::Collide) {
    return SphereCast(world, ray, 0.0f, hit, maxDistance, layerMask, triggers);
  }

  Physics() = delete;
};

}  // namespace Engine::Physics
