#pragma once
// Trigger volumes: once per frame the physics of the World (a frame system) finds
// which colliders overlap each trigger collider, and tells of every pair that
// began or ended overlapping. Both sides hear of it: every enabled
// TriggerListener component on the trigger's object is told the other collider,
// and every one on the other collider's object is told the trigger. Trigger
// colliders do not enter one another, and colliders of one object do not enter
// each other. A pair ends (exit) when either collider stops counting; a pair
// whose collider was destroyed ends without an exit.
//
// TriggerVolume is the listener for scene wiring: enter and exit events naming
// the other collider, and the colliders inside now.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

#include <vector>

namespace Engine::Physics {

class Collider;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

class TriggerVolume : public Component, public TriggerListener {
 public:
  Event<Collider&> onEnter;
  Event<Collider&> onExit;
  // The colliders inside now (a destroyed one is gone without an exit).
  std::vector<Collider*> Inside() const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  std::vector<Handle<Collider>> inside;
};

class PhysicsSystem final : public WorldExtension, private FrameSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;
  static PhysicsSystem& Of(World& world) { return world.Extension<PhysicsSystem>(); }

  // The trigger step, also callable between frames.
  void UpdateTriggers();

 private:
  struct Pair {
    Handle<Collider> trigger;
    Handle<Collider> other;
  };
  void Tick(World&) override { UpdateTriggers(); }

  World& world;
  std::vector<Pair> pairs;  // overlapping at the last step
};

}  // namespace Engine::Physics
