#pragma once
// Tweens: one property driven from its current value to a target over a
// duration. A TweenDef describes one (what it writes, where to, how long, and the
// options below); a Scheduler plays it and hands back a Tween, a handle that stays
// harmless after the tween has ended.
//
//   using namespace Engine::Tweens;
//   Of(world).Play(LocalScale(node, Vec3(1), 0.15f)
//                      .SetEase(Ease::OutBack)
//                      .SetDelay(0.1f)
//                      .SetOnComplete([this] { shown = true; }));
//
// The start value is read when the tween starts: when it is played, or when its
// delay has run out. Properties are reached through plain functions and a context
// pointer (see the typed helpers in transform_tweens.h and widget_tweens.h, and
// To() for any float or vector).
#include "platform/engine/object.h"
#include "platform/math/math.h"
#include "platform/tween/curve.h"
#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {
class SceneObject;
}

namespace Engine::Tweens {

enum class LoopType : int32_t {
  Restart,      // every loop runs from the start value to the end value
  Yoyo,         // odd loops run back from the end value to the start value
  Incremental,  // every loop goes on from where the last one ended, by the same change
};

// How a rotation tween reaches an Euler-angle target.
enum class RotateMode : int32_t {
  Fast,           // the shortest way to the target orientation (never more than 180 degrees)
  FastBeyond360,  // the Euler angles themselves run to the target: (0, 0, 720) turns twice
  WorldAxisAdd,   // the target is added to the start rotation about the world axes
  LocalAxisAdd,   // the target is added to the start rotation about the object's own axes
};

inline constexpr int kEndlessLoops = -1;

// Accessors of a tweened property: plain functions and a context pointer, so the
// per-frame loop makes one direct call per tween. Vectors travel as Vec4 (a Vec2
// uses x and y, a colour is r, g, b, a). A getter must not play tweens; a setter
// may.
using FloatGetter = float (*)(void* context);
using FloatSetter = void (*)(void* context, float value);
using VectorGetter = Vec4 (*)(void* context);
using VectorSetter = void (*)(void* context, const Vec4& value);

class Scheduler;
class TweenDef;

namespace detail {
enum class Kind : uint8_t { None, Float, Vector, Rotation, Shake, Sequence };

struct RotationParams {
  RotateMode mode = RotateMode::Fast;
  bool local = false;
  bool eulerTarget = false;  // the target is endEuler; otherwise endQuat (always the shortest way)
  Quat endQuat{1, 0, 0, 0};
  Vec3 endEuler{0, 0, 0};
};

struct ShakeParams {
  Vec3 strength{0, 0, 0};
  int vibrato = 10;          // direction changes per second
  float randomness = 90.0f;  // degrees each new direction may stray from straight back
  bool fadeOut = true;       // the swings shrink to nothing by the end
};

struct TweenParams {
  Kind kind = Kind::None;
  FloatGetter getFloat = nullptr;
  FloatSetter setFloat = nullptr;
  VectorGetter getVector = nullptr;
  VectorSetter setVector = nullptr;
  void* context = nullptr;
  std::shared_ptr<void> keepAlive;                  // owns what `context` points into, for generic accessors
  SceneObject* object = nullptr;                    // rotations and shakes write the object directly
  std::shared_ptr<Engine::detail::Lifeline> guard;  // the written object: nothing is written once it is gone
  Vec4 end{0, 0, 0, 0};
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::shared_ptr<const Curve> curve;
  int id = 0;
  const Object* target = nullptr;
  std::shared_ptr<Engine::detail::Lifeline> targetLife;
  bool autoKill = true;
  bool unscaled = false;
  std::function<void()> onComplete;
  RotationParams rotation;
  ShakeParams shake;
};

// For the typed helpers.
TweenParams& ParamsOf(TweenDef& def);

// The accessors of To(float*): the scheduler writes through this setter inline.
float LoadFloat(void* context);
void StoreFloat(void* context, float value);
}  // namespace detail

// The description of one tween. Play it with Scheduler::Play, or put it in a
// Sequence. Setters return the definition, so they chain.
class TweenDef {
 public:
  TweenDef() = default;  // empty: playing it is refused with an error line

  // Any float or vector property through plain functions and a context. The
  // context must outlive the tween; pass a target so the tween stops with it.
  static TweenDef Float(FloatGetter get, FloatSetter set, void* context, float end, float duration);
  static TweenDef Vector(VectorGetter get, VectorSetter set, void* context, const Vec4& end, float duration);

  TweenDef& SetEase(Ease ease);  // also drops a custom curve set before
  // A custom curve (copied) instead of the ease; an empty curve leaves the ease as it is.
  TweenDef& SetEase(const Curve& curve);
  TweenDef& SetEase(std::shared_ptr<const Curve> curve);
  TweenDef& SetDelay(float seconds);
  // count: 1 plays once, kEndlessLoops (-1, or any negative) loops until killed; 0 counts as 1.
  TweenDef& SetLoops(int count, LoopType type = LoopType::Restart);
  // 0 means no id: KillById(0) kills nothing.
  TweenDef& SetId(int id);
  // The object the tween belongs to, for KillByTarget. The tween stops (without
  // completing) once that object is destroyed. The typed helpers set the animated
  // object; this replaces it as the target but the animated object still guards
  // every write.
  TweenDef& SetTarget(const Object* target);
  // When false, a finished tween stays (complete, idle) until killed.
  TweenDef& SetAutoKill(bool autoKill);
  // Unscaled time runs on while the game's time scale is 0.
  TweenDef& SetUnscaledTime(bool unscaled = true);
  // Runs once, after the end value is set. Not run when the tween is killed
  // without completing or its target is destroyed.
  TweenDef& SetOnComplete(std::function<void()> callback);

  bool Valid() const { return params.kind != detail::Kind::None; }
  float Duration() const { return params.duration; }
  float Delay() const { return params.delay; }
  int Loops() const { return params.loops; }
  int Id() const { return params.id; }
  // The time the tween takes with its delay and loops; infinite when endless.
  float TotalDuration() const;

 private:
  friend detail::TweenParams& detail::ParamsOf(TweenDef& def);
  friend class Scheduler;
  friend class Sequence;
  detail::TweenParams params;
};

// A handle to a played tween or sequence. Copy it freely; once the tween has been
// killed or has finished (and auto-killed), or its World is gone, every call is
// a harmless no-op and the queries answer false / 0.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;    // alive: neither killed nor finished and auto-killed
  bool IsPlaying() const;   // active, not paused, not finished
  bool IsComplete() const;  // finished and kept (auto-kill off)
  // Stops at once. With complete, first jumps to the end value and runs the completion.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Resume();
  float Elapsed() const;  // seconds into the current loop (after the delay); 0 when inactive
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class Scheduler;
  Tween(Scheduler* s, uint64_t serial, uint32_t slot, uint32_t generation)
      : scheduler(s), serial(serial), slot(slot), generation(generation) {}
  Scheduler* Owner() const;  // null once the scheduler is gone
  Scheduler* scheduler = nullptr;
  uint64_t serial = 0;  // of the scheduler: a later one at the same address is another
  uint32_t slot = 0;
  uint32_t generation = 0;
};

}  // namespace Engine::Tweens

namespace Engine::Tweens {

// Any float or vector through getter and setter functions. The getter must not
// play tweens (it runs while the scheduler holds the record); the setter may, as
// a slider's setter raising its value-changed event might. Pass SetTarget so the
// tween stops when what they reach goes.
TweenDef To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenDef To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& end, float duration);
TweenDef To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& end, float duration);
TweenDef To(std::function<Vec4()> get, std::function<void(Vec4)> set, const Vec4& end, float duration);
TweenDef To(std::function<Color()> get, std::function<void(Color)> set, const Color& end, float duration);
// A float in memory that outlives the tween.
TweenDef To(float* value, float end, float duration);

}  // namespace Engine::Tweens
