/*
 * Compares the collider pairs that overlap at this trigger step with those of the step before and
 * turns the differences into enter and exit notices. UpdateTriggers gathers the notices first,
 * then stores the new pairs, and only then lets Tell call the listeners, because a listener may
 * change the scene. Colliders are kept between steps as handles, so a destroyed one reads as null.
 * TriggerVolume is one such listener and keeps its own list of who is inside.
 */
#include "platform/physics/trigger_volume.h"

#include "platform/physics/collider.h"

#include <algorithm>

namespace Engine::Physics {

std::vector<Collider*> TriggerVolume::Inside() const {
  std::vector<Collider*> live;
  for (const Handle<Collider>& h : inside)
    if (Collider* c = h.Get()) live.push_back(c);
  return live;
}

void TriggerVolume::OnTriggerEnter(Collider& other) {
  inside.emplace_back(&other);
  onEnter.Invoke(other);
}

void TriggerVolume::OnTriggerExit(Collider& other) {
  // Handles of destroyed colliders are dropped here too: no exit is sent for them, so they would
  // otherwise stay in the list.
  std::erase_if(inside, [&](const Handle<Collider>& h) { return !h || h.Get() == &other; });
  onExit.Invoke(other);
}

PhysicsSystem::PhysicsSystem(World& w) : world(w) {
  world.AddFrameSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
  world.RemoveFrameSystem(this);
}

namespace {

enum class Change { Enter, Exit };

struct Notice {
  Change change;
  Handle<Collider> about;  // whose object hears
  Handle<Collider> other;  // what it is told about
};

void Tell(const Notice& n) {
  Collider* about = n.about.Get();
  Collider* other = n.other.Get();
  if (!about || !other) return;
  // A listener may add or remove components: collect, then check each.
  std::vector<Handle<Component>> listeners;
  for (const auto& c : about->GetSceneObject()->Components())
    if (dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
  for (const Handle<Component>& h : listeners) {
    Component* c = h.Get();
    // A listener called earlier in this loop may have destroyed or disabled this component, or
    // destroyed the other collider, so all of this is checked again before each call.
    if (!c || !c->IsActiveAndEnabled() || !n.other) continue;
    auto* l = dynamic_cast<TriggerListener*>(c);
    if (n.change == Change::Enter)
      l->OnTriggerEnter(*n.other.Get());
    else
      l->OnTriggerExit(*n.other.Get());
  }
}

}  // namespace

void PhysicsSystem::UpdateTriggers() {
  // find the pairs overlapping now
  std::vector<Collider*> triggers, solids;
  for (Collider* c : world.FindAllActive<Collider>()) {
    if (!c->Enabled()) continue;
    (c->IsTrigger() ? triggers : solids).push_back(c);
  }
  std::vector<Pair> now;
  for (Collider* t : triggers)
    for (Collider* s : solids)
      if (s->GetSceneObject() != t->GetSceneObject() && t->Overlaps(*s)) now.push_back({t, s});

  // compare with the last step: exits first, then enters, each in a stable order
  auto same = [](const Pair& a, const Pair& b) {
    return a.trigger.Get() == b.trigger.Get() && a.other.Get() == b.other.Get();
  };
  std::vector<Notice> notices;
  for (const Pair& old : pairs) {
    if (!old.trigger || !old.other) continue;  // destroyed: no exit
    if (std::none_of(now.begin(), now.end(), [&](const Pair& p) { return same(p, old); })) {
      notices.push_back({Change::Exit, old.trigger, old.other});
      notices.push_back({Change::Exit, old.other, old.trigger});
    }
  }
  for (const Pair& p : now)
    if (std::none_of(pairs.begin(), pairs.end(), [&](const Pair& old) { return same(p, old); })) {
      notices.push_back({Change::Enter, p.trigger, p.other});
      notices.push_back({Change::Enter, p.other, p.trigger});
    }
  // The new pairs are stored before anyone is told, so a listener that calls UpdateTriggers itself
  // compares with this step and does not raise the same changes again.
  pairs = std::move(now);
  for (const Notice& n : notices)
    Tell(n);
}

}  // namespace Engine::Physics
