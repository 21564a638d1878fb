#pragma once
// Scheduler: plays the tweens and sequences of one World. It is the World's
// extension (Of(world) makes it on first use) and a frame system: it advances
// every tween once per frame at step 5 of the frame loop, after routines and
// before late updates, by the frame's scaled or unscaled delta time.
//
// A tween played before the scheduler's step runs in that frame; one played from
// a completion or a late update runs from the next frame. Completions may play
// and kill tweens, their own included: the scheduler walks its list by index and
// removes killed tweens only after the frame's pass.
//
// Cost: a running float or vector tween is a 40-byte record walked once per frame
// with one call to its setter (a few nanoseconds), plus its object's lifeline
// when it has one; its options, callbacks and sequence state live apart and are
// touched only at its start, its loop ends and its end. Rotations, shakes,
// custom curves and sequences take a slower general path. Nothing is allocated
// per frame once tweens are running.
// Main thread only.
#include "platform/engine/world.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

#include <memory>
#include <vector>

namespace Engine::Tweens {

class Scheduler final : public FrameSystem, public WorldExtension {
 public:
  explicit Scheduler(World& world);
  ~Scheduler() override;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts the tween. Without a delay its start value is read now, and a zero
  // duration sets the end value and runs the completion before Play returns (the
  // handle is then already inactive). Refused with an error line (empty handle)
  // when the definition is empty or its object is already destroyed.
  Tween Play(TweenDef tween);
  // Starts the sequence; without a delay, what sits at time 0 starts now.
  Tween Play(Sequence sequence);

  // Kill every tween and sequence with this id / target; returns how many. Tweens
  // inside a sequence belong to it and are reached through the sequence only.
  // Without complete no completion runs; with it each jumps to its end first.
  int KillById(int id, bool complete = false);
  int KillByTarget(const Object* target, bool complete = false);
  int KillAll(bool complete = false);

  size_t ActiveCount() const;
  int CountById(int id) const;
  int CountByTarget(const Object* target) const;

  // The easing of tweens that name none (Ease::Unset), fixed when they are played.
  Ease DefaultEase() const { return defaultEase; }
  void SetDefaultEase(Ease ease) { defaultEase = ease == Ease::Unset ? kDefaultEase : ease; }

  // --- frame loop
  void Tick(World& world) override;
  // What Tick does, with explicit delta times (seconds).
  void Update(float deltaTime, float unscaledDeltaTime);

  // The record layout, internal to scheduler.cpp.
  struct Hot;
  struct Lanes;
  struct Watch;
  struct Cold;
  struct SequenceState;

 private:
  friend class Tween;
  struct Slot {
    uint32_t index = 0;       // into the record arrays
    uint32_t generation = 1;  // bumped when the record is killed; handles compare it
  };

  size_t NewRecord();
  Tween HandleOf(size_t index) const;
  int IndexOf(const Tween& t) const;  // -1 once killed
  void AdvanceSlow(size_t i, float deltaTime, float unscaledDeltaTime);
  void AdvanceSequence(size_t i, bool force);
  void SetWatch(size_t i);
  void Start(size_t i);
  void Finish(size_t i);
  void RunCompletion(const std::function<void()>& callback, size_t i);
  const Object* OwnerOf(size_t i) const;  // the live target or animated object of record i, if any
  void KillAt(size_t i, bool complete);
  void MarkDead(size_t i);
  void Compact();

  World& world;
  uint64_t serial;  // unique per scheduler made in this process
  Ease defaultEase = kDefaultEase;
  // Parallel arrays, one entry per played tween or sequence, in play order.
  std::vector<Hot> hot;        // what the per-frame pass reads
  std::vector<Lanes> lanes;    // y, z, w of vector tweens
  std::vector<Watch> watches;  // lifelines checked before writes
  std::vector<Cold> cold;      // everything else
  std::vector<Slot> slots;     // handle slot -> record
  std::vector<uint32_t> freeSlots;
  std::vector<Cold> graveyard;  // killed records, destroyed after the compaction
  bool updating = false;        // guards against Update re-entered from a callback
  bool anyDead = false;         // a compaction is due
};

// The scheduler of `world`, made on first use.
Scheduler& Of(World& world);

}  // namespace Engine::Tweens
