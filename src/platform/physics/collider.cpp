/*
 * Works out a collider's world shape from its object's transform at each call, with nothing
 * cached, and hands sweeps to the shape queries.
 */
#include "platform/physics/collider.h"

#include "platform/physics/trigger_volume.h"

#include <algorithm>

namespace Engine::Physics {

void Collider::OnCreate() {
  PhysicsSystem::Of(GetWorld());
}

WorldSphere SphereCollider::WorldShape() const {
  const SceneObject& o = *GetSceneObject();
  const Vec3 scale = glm::abs(o.LossyScale());
  // With radius 0.5 and scale (1, -3, 2) the result is 1.5; abs makes a mirrored axis count by its
  // size.
  return {o.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z})};
}

std::optional<SweepHit> SphereCollider::Sweep(Vec3 origin, Vec3 direction, float r, float maxDistance) const {
  return SweepSphere(origin, direction, r, maxDistance, WorldShape());
}

WorldBox BoxCollider::WorldShape() const {
  const SceneObject& o = *GetSceneObject();
  // Halved for WorldBox's half extents: size 2 at scale 3 gives 3.
  return {o.TransformPoint(center), o.Rotation(), size * glm::abs(o.LossyScale()) * 0.5f};
}

std::optional<SweepHit> BoxCollider::Sweep(Vec3 origin, Vec3 direction, float r, float maxDistance) const {
  return SweepSphere(origin, direction, r, maxDistance, WorldShape());
}

}  // namespace Engine::Physics
