#pragma once
// Colliders: the shapes the physics layer knows, attached to scene objects. A
// collider follows its object's transform: a sphere's radius grows with the
// largest of the object's scale factors, a box's size with each axis's. A
// collider counts while it is enabled on an active object; a trigger collider is
// a volume that reports what enters it (TriggerVolume) and is skipped by casts
// that ignore triggers.
#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/physics/shape_queries.h"

#include <optional>

namespace Engine::Physics {

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value) { isTrigger = value; }
  bool Counts() const { return IsActiveAndEnabled(); }

  virtual std::optional<SweepHit> Sweep(Vec3 origin, Vec3 direction, float radius,
                                        float maxDistance) const = 0;
  virtual bool Overlaps(const Collider& other) const = 0;
  virtual bool OverlapsSphere(const WorldSphere& sphere) const = 0;
  virtual bool OverlapsBox(const WorldBox& box) const = 0;

 protected:
  void OnCreate() override;  // the physics of the World runs from the first collider

 private:
  bool isTrigger = false;
};

class SphereCollider : public Collider {
 public:
  const Vec3& Center() const { return center; }  // in the object's local space
  void SetCenter(const Vec3& value) { center = value; }
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value >= 0.0f ? value : 0.0f; }  // NaN and negatives read as 0
  WorldSphere WorldShape() const;

  std::optional<SweepHit> Sweep(Vec3 origin, Vec3 direction, float radius, float maxDistance) const override;
  bool Overlaps(const Collider& other) const override { return other.OverlapsSphere(WorldShape()); }
  bool OverlapsSphere(const WorldSphere& sphere) const override { return Overlap(sphere, WorldShape()); }
  bool OverlapsBox(const WorldBox& box) const override { return Overlap(WorldShape(), box); }

 private:
  Vec3 center{0};
  float radius = 0.5f;
};

class BoxCollider : public Collider {
 public:
  const Vec3& Center() const { return center; }
  void SetCenter(const Vec3& value) { center = value; }
  const Vec3& Size() const { return size; }
  void SetSize(const Vec3& value) { size = glm::abs(value); }
  WorldBox WorldShape() const;

  std::optional<SweepHit> Sweep(Vec3 origin, Vec3 direction, float radius, float maxDistance) const override;
  bool Overlaps(const Collider& other) const override { return other.OverlapsBox(WorldShape()); }
  bool OverlapsSphere(const WorldSphere& sphere) const override { return Overlap(sphere, WorldShape()); }
  bool OverlapsBox(const WorldBox& box) const override { return Overlap(box, WorldShape()); }

 private:
  Vec3 center{0};
  Vec3 size{1, 1, 1};
};

}  // namespace Engine::Physics
