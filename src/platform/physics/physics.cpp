/*
 * Finds the nearest collider a moving sphere touches by sweeping it against the active colliders
 * in turn and keeping the best hit so far.
 */
#include "platform/physics/physics.h"

#include "platform/engine/world.h"
#include "platform/physics/collider.h"

#include <cmath>

namespace Engine::Physics {

SceneObject* CastHit::Object() const {
  return collider ? collider->GetSceneObject() : nullptr;
}

bool Physics::SphereCast(World& world, const Ray& ray, float radius, CastHit& hit, float maxDistance,
                         int layerMask, TriggerQuery triggers) {
  const float length = glm::length(ray.direction);
  // Negated comparisons also reject NaN, which fails every ordered comparison.
  if (!(length > 1e-6f) || !std::isfinite(length) || std::isnan(radius) || !(maxDistance >= 0.0f))
    return false;
  const Vec3 direction = ray.direction / length;
  const float r = radius > 0.0f ? radius : 0.0f;

  bool found = false;
  for (Collider* c : world.FindAllActive<Collider>()) {
    if (!c->Enabled()) continue;
    if (triggers == TriggerQuery::Ignore && c->IsTrigger()) continue;
    const int layer = c->GetSceneObject()->Layer();
    // Layers outside 0 to 31 have no bit in the mask, and shifting by them would be undefined.
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
    // The best distance so far caps later sweeps; `hit` stays untouched when nothing is found.
    const std::optional<SweepHit> h = c->Sweep(ray.origin, direction, r, found ? hit.distance : maxDistance);
    if (!h || (found && !(h->distance < hit.distance))) continue;
    hit = {c, h->point, h->normal, h->distance};
    found = true;
  }
  return found;
}

}  // namespace Engine::Physics
