#include "platform/tween/scheduler.h"

#include "platform/engine/failure.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "platform/tween/ease_functions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Tweens {

using detail::Kind;

namespace {

// Frame times add up in float, and thirty frames of 1/30 s can fall a few ulps
// short of one second. A moment counts as reached this close before it: a
// ten-thousandth of the time to it (0.1 ms for one second, far below a frame),
// plus a microsecond for moments at the very start.
constexpr float kTimeSlack = 1e-4f;
constexpr float kDoneFraction = 1.0f - kTimeSlack;

bool Reached(float now, float at) {
  return now >= at - (at * kTimeSlack + 1e-6f);
}

enum Flag : uint16_t {
  kDead = 1 << 0,
  kPaused = 1 << 1,
  kIdle = 1 << 2,      // finished, kept because auto-kill is off
  kPending = 1 << 3,   // not started: its delay runs, its start value is unread
  kWatched = 1 << 4,   // lifelines to check before each write (in the record's Watch)
  kCurve = 1 << 5,     // eased by a custom curve
  kSpecial = 1 << 6,   // rotation, shake or sequence: no fast path
  kBackward = 1 << 7,  // an odd loop of a yoyo
  kUnscaled = 1 << 8,  // runs on unscaled time (not a reason for the slow path)
};
constexpr uint16_t kSlowMask = kDead | kPaused | kIdle | kPending | kCurve | kSpecial | kBackward;

}  // namespace

struct Scheduler::Hot {
  float elapsed = 0;      // seconds into the current loop; negative while the delay runs
  float invDuration = 0;  // 1 / one loop's duration; 0 for a zero duration
  float from = 0;         // x: the value where the current loop starts
  float delta = 0;        // x: end - start
  union {
    FloatSetter f;
    VectorSetter v;
  } set{nullptr};
  void* context = nullptr;
  Ease ease = Ease::Linear;  // resolved: never Unset
  Kind kind = Kind::None;
  uint16_t flags = 0;
};

struct Scheduler::Lanes {
  float from[3] = {0, 0, 0};
  float delta[3] = {0, 0, 0};
};

// The lifelines a top-level record checks before it writes, apart from the cold
// data so the check reads 16 sequential bytes. The shared pointers in the cold
// data keep them alive.
struct Scheduler::Watch {
  const Engine::detail::Lifeline* object = nullptr;
  const Engine::detail::Lifeline* target = nullptr;  // null when the same as object
};

struct Scheduler::Cold {
  detail::TweenParams params;  // its onComplete moved out, below
  // On the heap so it stays put while it runs: a completion that plays tweens
  // grows the record arrays under it.
  std::unique_ptr<std::function<void()>> onComplete;
  std::unique_ptr<SequenceState> sequence;
  std::vector<Vec3> shakePath;  // offsets from the start position at each direction change; ends at zero
  Vec4 start{0, 0, 0, 0};
  Quat startRotation{1, 0, 0, 0};
  Vec3 startEuler{0, 0, 0};
  Vec3 turnAxis{0, 0, 1};  // Fast mode: the change from the start to the target as one turn
  float turnAngle = 0;     // radians, at most pi
  float duration = 0;      // of one loop
  int loops = 1;           // kEndlessLoops or >= 1
  int loopIndex = 0;
  uint32_t slot = 0;
  bool started = false;
};

struct Scheduler::SequenceState {
  struct Child {
    Hot hot;
    Lanes lanes;
    Cold cold;  // a callback entry keeps its callback in cold.onComplete
    float start = 0;
    float total = 0;  // duration of all its loops
    bool isCallback = false;
    bool started = false;
    bool done = false;
  };
  std::vector<Child> children;  // never resized while the sequence plays
  float duration = 0;
};

static_assert(sizeof(Scheduler::Hot) <= 40, "the per-frame record should stay within 40 bytes");

namespace {

using Hot = Scheduler::Hot;
using Lanes = Scheduler::Lanes;
using Cold = Scheduler::Cold;

bool Alive(const Scheduler::Watch& w) {
  return (!w.object || w.object->alive) && (!w.target || w.target->alive);
}

bool Alive(const Cold& c) {
  return (!c.params.guard || c.params.guard->alive) && (!c.params.targetLife || c.params.targetLife->alive);
}

float Sanitized(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning(std::string("[Tweens] Play: a ") + what + " that is negative or not finite counts as 0");
  return 0.0f;
}

// Checks what Play cannot work with and mends what it can; false: refuse.
bool Validate(detail::TweenParams& s) {
  switch (s.kind) {
    case Kind::None:
      Log::Error("[Tweens] Play: the tween has nothing to animate (an empty TweenDef)");
      return false;
    case Kind::Float:
      if (!s.getFloat || !s.setFloat) {
        Log::Error("[Tweens] Play: a float tween needs both a getter and a setter");
        return false;
      }
      break;
    case Kind::Vector:
      if (!s.getVector || !s.setVector) {
        Log::Error("[Tweens] Play: a vector tween needs both a getter and a setter");
        return false;
      }
      break;
    case Kind::Rotation:
    case Kind::Shake:
      if (!s.object) {
        Log::Error("[Tweens] Play: no object to animate");
        return false;
      }
      break;
    case Kind::Sequence:
      break;
  }
  if ((s.guard && !s.guard->alive) || (s.targetLife && !s.targetLife->alive)) {
    Log::Warning("[Tweens] Play: the tween's object is already destroyed; nothing plays");
    return false;
  }
  s.duration = Sanitized(s.duration, "duration");
  s.delay = Sanitized(s.delay, "delay");
  if (s.loops == 0) s.loops = 1;
  if (s.loops < 0) s.loops = kEndlessLoops;
  if (s.duration == 0.0f && s.loops == kEndlessLoops) {
    Log::Warning("[Tweens] Play: a zero-duration tween cannot loop endlessly; it plays once");
    s.loops = 1;
  }
  return true;
}

// Fills a record from a validated definition (the completion moves out of it).
void Configure(Hot& h, Cold& c, detail::TweenParams&& params, Ease defaultEase) {
  c.duration = params.duration;
  c.loops = params.loops;
  if (params.onComplete) c.onComplete = std::make_unique<std::function<void()>>(std::move(params.onComplete));
  params.onComplete = nullptr;
  c.params = std::move(params);
  const detail::TweenParams& s = c.params;

  h.elapsed = -s.delay;
  h.invDuration = s.duration > 0.0f ? 1.0f / s.duration : 0.0f;
  h.ease = s.ease == Ease::Unset ? defaultEase : s.ease;
  h.kind = s.kind;
  h.context = s.context;
  if (s.kind == Kind::Float) h.set.f = s.setFloat;
  if (s.kind == Kind::Vector) h.set.v = s.setVector;
  h.flags = kPending;
  if (s.guard || s.targetLife) h.flags |= kWatched;
  if (s.curve && !s.curve->Empty()) h.flags |= kCurve;
  if (s.kind == Kind::Rotation || s.kind == Kind::Shake || s.kind == Kind::Sequence) h.flags |= kSpecial;
  if (s.unscaled) h.flags |= kUnscaled;
}

float Eased(const Hot& h, const Cold& c, float p) {
  if (h.flags & kCurve) return c.params.curve->EvaluateNormalized(p);
  return detail::EaseValue(h.ease, p);
}

// --- shake path

// A random unit vector within the axes the strength moves (all three when none does).
Vec3 RandomDirection(const Vec3& mask) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    Vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    v *= mask;
    const float len = glm::length(v);
    if (len > 1e-3f) return v / len;
  }
  return glm::normalize(mask);
}

// The shake visits one point per direction change: each is the last direction
// reversed and turned by up to `randomness` degrees towards a random side, scaled
// per axis by the strength and (fading out) by the time left. It starts and ends
// at the start position.
std::vector<Vec3> BuildShakePath(const detail::ShakeParams& s, float duration) {
  const Vec3 mask(s.strength.x != 0 ? 1.0f : 0.0f, s.strength.y != 0 ? 1.0f : 0.0f,
                  s.strength.z != 0 ? 1.0f : 0.0f);
  const int swings = std::max(2, static_cast<int>(std::lround(std::max(0, s.vibrato) * duration)));
  std::vector<Vec3> path;
  path.reserve(static_cast<size_t>(swings) + 1);
  path.push_back(Vec3(0));
  if (mask == Vec3(0)) {  // no strength on any axis: a shake that stays put
    path.push_back(Vec3(0));
    return path;
  }
  const float maxTurn = std::clamp(s.randomness, 0.0f, 180.0f) * Math::kDegToRad;
  Vec3 dir = RandomDirection(mask);
  for (int k = 1; k < swings; ++k) {
    if (k > 1) {
      // turn the reversed direction towards a random perpendicular
      Vec3 side = RandomDirection(mask);
      side -= glm::dot(side, dir) * dir;
      const float turn = Random::Range(-maxTurn, maxTurn);
      Vec3 next = -dir * std::cos(turn);
      if (glm::length(side) > 1e-4f) next += glm::normalize(side) * std::sin(turn);
      next *= mask;
      const float len = glm::length(next);
      dir = len > 1e-4f ? next / len : -dir;
    }
    const float fade = s.fadeOut ? static_cast<float>(swings - k) / static_cast<float>(swings) : 1.0f;
    path.push_back(dir * s.strength * fade);
  }
  path.push_back(Vec3(0));
  return path;
}

Vec3 ShakeOffset(const std::vector<Vec3>& path, float e) {
  const int segments = static_cast<int>(path.size()) - 1;
  const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
  const int k = std::min(static_cast<int>(x), segments - 1);
  return path[k] + (path[k + 1] - path[k]) * (x - static_cast<float>(k));
}

// --- rotations

// `s` is how many times the whole change has been made: the eased fraction, plus
// the loops already run for an incremental tween.
Quat RotationAt(const Cold& c, float s) {
  const detail::RotationParams& r = c.params.rotation;
  const RotateMode mode = r.eulerTarget ? r.mode : RotateMode::Fast;
  switch (mode) {
    case RotateMode::FastBeyond360:
      return Math::Euler(c.startEuler + (r.endEuler - c.startEuler) * s);
    case RotateMode::WorldAxisAdd:
      return Math::Euler(r.endEuler * s) * c.startRotation;
    case RotateMode::LocalAxisAdd:
      return c.startRotation * Math::Euler(r.endEuler * s);
    case RotateMode::Fast:
      break;
  }
  return glm::angleAxis(c.turnAngle * s, c.turnAxis) * c.startRotation;
}

// The change from the start to the target as one turn about one axis, the short way.
void CaptureTurn(Cold& c) {
  const detail::RotationParams& r = c.params.rotation;
  const Quat end = r.eulerTarget ? Math::Euler(r.endEuler) : r.endQuat;
  Quat d = end * glm::inverse(c.startRotation);
  if (d.w < 0) d = -d;  // q and -q are one orientation: take the half with the shorter turn
  const Vec3 v(d.x, d.y, d.z);
  const float len = glm::length(v);
  // Already there (or a degenerate target): no turn.
  c.turnAngle = len < 1e-7f ? 0.0f : 2.0f * std::acos(std::clamp(d.w, -1.0f, 1.0f));
  c.turnAxis = len < 1e-7f ? Vec3(0, 0, 1) : v / len;
}

// --- one record, wherever it lives

// Reads the start value: when the tween starts, not when it was made.
void Capture(Hot& h, Lanes& l, Cold& c) {
  c.started = true;
  h.flags &= static_cast<uint16_t>(~kPending);
  const detail::TweenParams& s = c.params;
  switch (s.kind) {
    case Kind::Float: {
      const float v = s.getFloat(s.context);
      c.start = Vec4(v, 0, 0, 0);
      break;
    }
    case Kind::Vector:
      c.start = s.getVector(s.context);
      break;
    case Kind::Rotation:
      c.startRotation = s.rotation.local ? s.object->LocalRotation() : s.object->Rotation();
      c.startEuler = Math::EulerAngles(c.startRotation);
      CaptureTurn(c);
      return;
    case Kind::Shake: {
      const Vec3 p = s.object->LocalPosition();
      c.start = Vec4(p, 0);
      c.shakePath = BuildShakePath(s.shake, c.duration);
      return;
    }
    case Kind::None:
    case Kind::Sequence:
      return;
  }
  h.from = c.start.x;
  h.delta = s.end.x - c.start.x;
  for (int k = 0; k < 3; ++k) {
    l.from[k] = c.start[k + 1];
    l.delta[k] = s.end[k + 1] - c.start[k + 1];
  }
}

// Moves the record into loop k: where the loop starts and which way it runs.
void EnterLoop(Hot& h, Lanes& l, Cold& c, int k) {
  c.loopIndex = k;
  const LoopType type = c.params.loopType;
  const float base = type == LoopType::Incremental ? static_cast<float>(k) : 0.0f;
  h.from = c.start.x + h.delta * base;
  for (int j = 0; j < 3; ++j)
    l.from[j] = c.start[j + 1] + l.delta[j] * base;
  if (type == LoopType::Yoyo && (k & 1))
    h.flags |= kBackward;
  else
    h.flags &= static_cast<uint16_t>(~kBackward);
}

// Writes the value at normalized time t of the current loop. The setter runs
// last: it may play tweens, which moves the record arrays.
void Apply(const Hot& h, const Lanes& l, const Cold& c, float t) {
  const float p = (h.flags & kBackward) ? 1.0f - t : t;
  const float e = Eased(h, c, p);
  switch (h.kind) {
    case Kind::Float:
      h.set.f(h.context, h.from + h.delta * e);
      return;
    case Kind::Vector:
      h.set.v(h.context, Vec4(h.from + h.delta * e, l.from[0] + l.delta[0] * e, l.from[1] + l.delta[1] * e,
                              l.from[2] + l.delta[2] * e));
      return;
    case Kind::Rotation: {
      const float s =
          (c.params.loopType == LoopType::Incremental ? static_cast<float>(c.loopIndex) : 0.0f) + e;
      const Quat q = RotationAt(c, s);
      if (c.params.rotation.local)
        c.params.object->SetLocalRotation(q);
      else
        c.params.object->SetRotation(q);
      return;
    }
    case Kind::Shake:
      c.params.object->SetLocalPosition(Vec3(c.start) + ShakeOffset(c.shakePath, e));
      return;
    case Kind::None:
    case Kind::Sequence:
      return;
  }
}

// The value a finished tween rests at: the end of its last loop (the current one
// when endless).
void ApplyFinal(Hot& h, Lanes& l, Cold& c) {
  const int last = c.loops == kEndlessLoops ? c.loopIndex : c.loops - 1;
  EnterLoop(h, l, c, last);
  h.elapsed = c.duration;
  Apply(h, l, c, 1.0f);
}

}  // namespace

// --- construction ---------------------------------------------------------------

namespace {
// The schedulers alive, so a handle kept past its World finds nothing instead of
// freed memory. One per World: a short list.
std::vector<std::pair<const Scheduler*, uint64_t>>& LiveSchedulers() {
  static std::vector<std::pair<const Scheduler*, uint64_t>> live;
  return live;
}
}  // namespace

Scheduler::Scheduler(World& w) : world(w) {
  static uint64_t nextSerial = 1;
  serial = nextSerial++;
  LiveSchedulers().emplace_back(this, serial);
  world.AddFrameSystem(this);
}

Scheduler::~Scheduler() {
  std::erase(LiveSchedulers(), std::pair<const Scheduler*, uint64_t>(this, serial));
  world.RemoveFrameSystem(this);
}

Scheduler& Of(World& world) {
  return world.Extension<Scheduler>();
}

// --- playing --------------------------------------------------------------------

size_t Scheduler::NewRecord() {
  const size_t i = hot.size();
  hot.emplace_back();
  lanes.emplace_back();
  watches.emplace_back();
  cold.emplace_back();
  uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot].index = static_cast<uint32_t>(i);
  cold[i].slot = slot;
  return i;
}

Tween Scheduler::HandleOf(size_t i) const {
  const uint32_t slot = cold[i].slot;
  return Tween(const_cast<Scheduler*>(this), serial, slot, slots[slot].generation);
}

Tween Scheduler::Play(TweenDef def) {
  if (!Validate(def.params)) return {};
  const size_t i = NewRecord();
  Configure(hot[i], cold[i], std::move(def.params), defaultEase);
  SetWatch(i);
  const Tween handle = HandleOf(i);
  if (hot[i].elapsed >= 0.0f) {
    Start(i);
    if (cold[i].duration == 0.0f) Finish(i);
  }
  return handle;
}

Tween Scheduler::Play(Sequence seq) {
  // the children, each a full record owned by the sequence
  auto state = std::make_unique<SequenceState>();
  state->children.reserve(seq.items.size());
  for (Sequence::Item& item : seq.items) {
    SequenceState::Child child;
    child.start = item.at;
    if (item.callback) {
      child.isCallback = true;
      child.cold.onComplete = std::make_unique<std::function<void()>>(std::move(item.callback));
    } else {
      detail::TweenParams& s = item.tween.params;
      if (!Validate(s)) continue;
      if (s.loops == kEndlessLoops) {
        Log::Warning("[Tweens] Sequence: a tween inside a sequence cannot loop endlessly; it plays once");
        s.loops = 1;
      }
      child.start = item.at + s.delay;
      child.total = s.duration * static_cast<float>(s.loops);
      s.delay = 0;
      Configure(child.hot, child.cold, std::move(s), defaultEase);
    }
    state->children.push_back(std::move(child));
  }
  state->duration = seq.duration;

  // the sequence's own record
  detail::TweenParams own;
  own.kind = Kind::Sequence;
  own.duration = seq.duration;
  own.delay = seq.delay;
  own.id = seq.id;
  own.target = seq.target;
  own.targetLife = std::move(seq.targetLife);
  own.unscaled = seq.unscaled;
  own.autoKill = seq.autoKill;
  own.onComplete = std::move(seq.onComplete);
  if (!Validate(own)) return {};
  const size_t i = NewRecord();
  Configure(hot[i], cold[i], std::move(own), defaultEase);
  SetWatch(i);
  cold[i].sequence = std::move(state);
  const Tween handle = HandleOf(i);
  if (hot[i].elapsed >= 0.0f) {
    Start(i);
    AdvanceSequence(i, false);
  }
  return handle;
}

void Scheduler::SetWatch(size_t i) {
  const detail::TweenParams& s = cold[i].params;
  watches[i].object = s.guard.get();
  watches[i].target = s.targetLife == s.guard ? nullptr : s.targetLife.get();
}

void Scheduler::Start(size_t i) {
  if (hot[i].kind == Kind::Sequence) {
    cold[i].started = true;
    hot[i].flags &= static_cast<uint16_t>(~kPending);
    return;
  }
  Capture(hot[i], lanes[i], cold[i]);
}

// --- the frame ------------------------------------------------------------------

void Scheduler::Tick(World& w) {
  Update(w.time.deltaTime, w.time.unscaledDeltaTime);
}

void Scheduler::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating) {
    Log::Error("[Tweens] Update: called from inside the scheduler's own update; ignored");
    return;
  }
  updating = true;
  // Tweens played from a completion during the pass start with the next frame.
  const size_t count = hot.size();
  for (size_t i = 0; i < count; ++i) {
    try {
      Hot& h = hot[i];
      const uint16_t flags = h.flags;
      if (flags & kSlowMask) {
        AdvanceSlow(i, deltaTime, unscaledDeltaTime);
        continue;
      }
      if ((flags & kWatched) && !Alive(watches[i])) {
        MarkDead(i);  // its object is gone: stop without writing or completing
        continue;
      }
      // the common case: a running float or vector tween inside a loop
      const float elapsed = h.elapsed + ((flags & kUnscaled) ? unscaledDeltaTime : deltaTime);
      const float t = elapsed * h.invDuration;
      if (t >= kDoneFraction) {
        AdvanceSlow(i, deltaTime, unscaledDeltaTime);
        continue;
      }
      h.elapsed = elapsed;
      const float e = detail::EaseValue(h.ease, t);
      if (h.kind == Kind::Float) {
        // A float in memory is stored here rather than through a call.
        if (h.set.f == &detail::StoreFloat)
          *static_cast<float*>(h.context) = h.from + h.delta * e;
        else
          h.set.f(h.context, h.from + h.delta * e);
      } else {
        const Lanes& l = lanes[i];
        h.set.v(h.context, Vec4(h.from + h.delta * e, l.from[0] + l.delta[0] * e, l.from[1] + l.delta[1] * e,
                                l.from[2] + l.delta[2] * e));
      }
    } catch (...) {
      // A setter or getter of game code threw (completions have their own
      // barrier): that tween stops, the others go on.
      ReportFailure("a tween", OwnerOf(i));
      MarkDead(i);
    }
  }
  updating = false;
  if (anyDead) Compact();
}

// Everything but the common case: delays, starts, guards, loop ends, the end,
// curves, rotations, shakes and sequences.
void Scheduler::AdvanceSlow(size_t i, float deltaTime, float unscaledDeltaTime) {
  const uint16_t flags = hot[i].flags;
  if (flags & (kDead | kPaused | kIdle)) return;
  if ((flags & kWatched) && !Alive(watches[i])) {
    MarkDead(i);  // its object is gone: stop without writing or completing
    return;
  }
  hot[i].elapsed += (flags & kUnscaled) ? unscaledDeltaTime : deltaTime;
  if (hot[i].elapsed < 0.0f) {
    const float delay = cold[i].params.delay;
    if (!Reached(hot[i].elapsed + delay, delay)) return;  // the delay runs
    hot[i].elapsed = 0.0f;
  }
  if (!cold[i].started) Start(i);
  if (hot[i].kind == Kind::Sequence) {
    AdvanceSequence(i, false);
    return;
  }

  Hot& h = hot[i];
  Cold& c = cold[i];
  if (c.duration == 0.0f) {
    Finish(i);
    return;
  }
  // loops run out during this frame (several when the frame is long)
  if (h.elapsed >= c.duration * kDoneFraction) {
    const int passed = std::max(1, static_cast<int>(h.elapsed / c.duration + kTimeSlack));
    if (c.loops != kEndlessLoops && c.loopIndex + passed >= c.loops) {
      Finish(i);
      return;
    }
    h.elapsed = std::max(0.0f, h.elapsed - static_cast<float>(passed) * c.duration);
    EnterLoop(h, lanes[i], c, c.loopIndex + passed);
  }
  Apply(h, lanes[i], c, std::min(h.elapsed * h.invDuration, 1.0f));
}

// Plays the timeline up to the sequence's elapsed time (its end when forced).
// Children are walked in the order added; every callback may kill the sequence.
void Scheduler::AdvanceSequence(size_t i, bool force) {
  SequenceState* seq = cold[i].sequence.get();
  const float duration = seq->duration;
  float now = hot[i].elapsed;
  const bool finished = force || duration <= 0.0f || now >= duration * kDoneFraction;
  if (finished) now = duration;

  for (SequenceState::Child& ch : seq->children) {
    if (hot[i].flags & kDead) return;
    if (ch.done || !Reached(now, ch.start)) continue;
    if (ch.isCallback) {
      ch.done = true;
      RunCompletion(*ch.cold.onComplete, i);
      continue;
    }
    if (!Alive(ch.cold)) {  // its object is gone: skipped, the timeline goes on
      ch.done = true;
      continue;
    }
    if (!ch.started) {
      ch.started = true;
      Capture(ch.hot, ch.lanes, ch.cold);
    }
    const float local = std::max(0.0f, now - ch.start);
    if (ch.cold.duration == 0.0f || local >= ch.total * kDoneFraction || finished) {
      ch.done = true;
      ApplyFinal(ch.hot, ch.lanes, ch.cold);
      if (ch.cold.onComplete && *ch.cold.onComplete) RunCompletion(*ch.cold.onComplete, i);
      continue;
    }
    const float loopsIn = local * ch.hot.invDuration;
    const int k = std::min(static_cast<int>(loopsIn), ch.cold.loops - 1);
    if (k != ch.cold.loopIndex) EnterLoop(ch.hot, ch.lanes, ch.cold, k);
    Apply(ch.hot, ch.lanes, ch.cold, std::min(loopsIn - static_cast<float>(k), 1.0f));
  }
  if (finished && !(hot[i].flags & kDead)) {
    hot[i].elapsed = duration;
    Finish(i);
  }
}

// Sets the end value (sequences are already there), then retires the record and
// runs the completion. Retiring first makes the tween's own id free for the
// completion to use.
void Scheduler::Finish(size_t i) {
  if (hot[i].kind != Kind::Sequence) ApplyFinal(hot[i], lanes[i], cold[i]);
  if (hot[i].flags & kDead) return;  // the setter killed it
  if (cold[i].params.autoKill)
    MarkDead(i);
  else
    hot[i].flags |= kIdle;
  // The callback object stays where it is until the compaction, whatever it kills.
  std::function<void()>* callback = cold[i].onComplete.get();
  if (callback && *callback) RunCompletion(*callback, i);
}

// A completion that throws is logged; the scheduler's state is already what the
// tween's end makes it, so the pass goes on. Record i outlives the call (records
// are removed only by the compaction after the pass).
void Scheduler::RunCompletion(const std::function<void()>& callback, size_t i) {
  try {
    callback();
  } catch (...) {
    ReportFailure("a tween completion", OwnerOf(i));
  }
}

const Object* Scheduler::OwnerOf(size_t i) const {
  const detail::TweenParams& p = cold[i].params;
  if (p.target && p.targetLife && p.targetLife->alive) return p.target;
  if (p.object && p.guard && p.guard->alive) return p.object;
  return nullptr;
}

// --- killing --------------------------------------------------------------------

void Scheduler::MarkDead(size_t i) {
  if (hot[i].flags & kDead) return;
  hot[i].flags |= kDead;
  ++slots[cold[i].slot].generation;
  anyDead = true;
}

void Scheduler::KillAt(size_t i, bool complete) {
  const uint16_t flags = hot[i].flags;
  if (flags & kDead) return;
  if (!complete || (flags & kIdle) || !Alive(cold[i])) {
    MarkDead(i);
    return;
  }
  if (!cold[i].started) Start(i);
  if (hot[i].kind == Kind::Sequence)
    AdvanceSequence(i, true);
  else
    Finish(i);
  MarkDead(i);  // also when auto-kill is off: a kill is final
}

int Scheduler::KillById(int id, bool complete) {
  if (id == 0) return 0;
  int killed = 0;
  const size_t count = hot.size();  // tweens played by the completions are not this call's
  for (size_t i = 0; i < count; ++i)
    if (!(hot[i].flags & kDead) && cold[i].params.id == id) {
      KillAt(i, complete);
      ++killed;
    }
  return killed;
}

int Scheduler::KillByTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  const size_t count = hot.size();
  for (size_t i = 0; i < count; ++i)
    if (!(hot[i].flags & kDead) && cold[i].params.target == target) {
      KillAt(i, complete);
      ++killed;
    }
  return killed;
}

int Scheduler::KillAll(bool complete) {
  int killed = 0;
  const size_t count = hot.size();
  for (size_t i = 0; i < count; ++i)
    if (!(hot[i].flags & kDead)) {
      KillAt(i, complete);
      ++killed;
    }
  return killed;
}

size_t Scheduler::ActiveCount() const {
  size_t n = 0;
  for (const Hot& h : hot)
    if (!(h.flags & kDead)) ++n;
  return n;
}

int Scheduler::CountById(int id) const {
  if (id == 0) return 0;
  int n = 0;
  for (size_t i = 0; i < hot.size(); ++i)
    if (!(hot[i].flags & kDead) && cold[i].params.id == id) ++n;
  return n;
}

int Scheduler::CountByTarget(const Object* target) const {
  if (!target) return 0;
  int n = 0;
  for (size_t i = 0; i < hot.size(); ++i)
    if (!(hot[i].flags & kDead) && cold[i].params.target == target) ++n;
  return n;
}

// Removes killed records, keeping the play order (completions of one frame run
// in it). Runs after the frame's pass only, never under a callback.
void Scheduler::Compact() {
  anyDead = false;
  size_t w = 0;
  for (size_t r = 0; r < hot.size(); ++r) {
    if (hot[r].flags & kDead) {
      freeSlots.push_back(cold[r].slot);
      graveyard.push_back(std::move(cold[r]));
      continue;
    }
    if (w != r) {
      hot[w] = hot[r];
      lanes[w] = lanes[r];
      watches[w] = watches[r];
      cold[w] = std::move(cold[r]);
      slots[cold[w].slot].index = static_cast<uint32_t>(w);
    }
    ++w;
  }
  hot.resize(w);
  lanes.resize(w);
  watches.resize(w);
  cold.erase(cold.begin() + static_cast<std::ptrdiff_t>(w), cold.end());
  // Last: destroying a callback's captures may run code that plays tweens.
  graveyard.clear();
}

// --- handles --------------------------------------------------------------------

Scheduler* Tween::Owner() const {
  if (!scheduler) return nullptr;
  for (const auto& [s, n] : LiveSchedulers())
    if (s == scheduler && n == serial) return scheduler;
  return nullptr;
}

int Scheduler::IndexOf(const Tween& t) const {
  if (t.scheduler != this || t.serial != serial || t.slot >= slots.size()) return -1;
  const Slot& s = slots[t.slot];
  if (s.generation != t.generation) return -1;
  return static_cast<int>(s.index);
}

bool Tween::IsActive() const {
  const Scheduler* s = Owner();
  return s && s->IndexOf(*this) >= 0;
}

bool Tween::IsPlaying() const {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  return i >= 0 && !(s->hot[static_cast<size_t>(i)].flags & (kPaused | kIdle));
}

bool Tween::IsComplete() const {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  return i >= 0 && (s->hot[static_cast<size_t>(i)].flags & kIdle);
}

void Tween::Kill(bool complete) {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  if (i >= 0) s->KillAt(static_cast<size_t>(i), complete);
}

void Tween::Pause() {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  if (i >= 0) s->hot[static_cast<size_t>(i)].flags |= kPaused;
}

void Tween::Resume() {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  if (i >= 0) s->hot[static_cast<size_t>(i)].flags &= static_cast<uint16_t>(~kPaused);
}

float Tween::Elapsed() const {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  return i >= 0 ? std::max(0.0f, s->hot[static_cast<size_t>(i)].elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
  Scheduler* s = Owner();
  const int i = s ? s->IndexOf(*this) : -1;
  if (i < 0) return 0;
  const size_t k = static_cast<size_t>(i);
  return s->cold[k].loopIndex + ((s->hot[k].flags & kIdle) ? 1 : 0);
}

}  // namespace Engine::Tweens
