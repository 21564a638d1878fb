/*
 * Builds tween definitions that animate a scene object's position, scale, rotation or rectangle.
 * Each helper turns a null object into a logged error and an empty definition, and otherwise ends
 * in Bind, which ties the tween to the object's lifeline. Positions and scales travel as a getter
 * and a setter that receive the object as their context. Rotations and shakes set no accessors:
 * they fill in the parameters of their own kind for the scheduler.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/log/log.h"

#include <string>

namespace Engine::Tweens {

namespace {

// The context must have been stored as a SceneObject pointer, as the helpers below do; a cast back
// from another type's address would be undefined.
SceneObject* Obj(void* c) {
  return static_cast<SceneObject*>(c);
}

// Targets the object and guards every write with its lifeline.
TweenDef& Bind(TweenDef& d, SceneObject* object) {
  // Guard and target are set separately, so a caller who later calls SetTarget changes how the
  // tween is found, not whose life protects its writes. The object must not be null.
  detail::TweenParams& s = detail::ParamsOf(d);
  s.object = object;
  s.guard = object->Lifeline();
  d.SetTarget(object);
  return d;
}

bool Present(const SceneObject* object, const char* helper) {
  if (object) return true;
  Log::Error(std::string("[Tweens] ") + helper + ": the object is null");
  return false;
}

TweenDef VectorOf(SceneObject* object, VectorGetter get, VectorSetter set, const Vec4& end, float duration) {
  TweenDef d = TweenDef::Vector(get, set, object, end, duration);
  return Bind(d, object);
}

TweenDef RotationOf(SceneObject* object, bool local, const detail::RotationParams& r, float duration) {
  TweenDef d;
  detail::TweenParams& s = detail::ParamsOf(d);
  s.kind = detail::Kind::Rotation;
  s.rotation = r;
  // Set after the copy, which would otherwise overwrite it with whatever r holds.
  s.rotation.local = local;
  s.duration = duration;
  return Bind(d, object);
}

}  // namespace

TweenDef Position(SceneObject* object, const Vec3& end, float duration) {
  if (!Present(object, "Position")) return {};
  // The unused fourth lane is filled with 0 on reading and dropped on writing.
  return VectorOf(
      object, [](void* c) { return Vec4(Obj(c)->Position(), 0); },
      [](void* c, const Vec4& v) { Obj(c)->SetPosition(Vec3(v)); }, Vec4(end, 0), duration);
}

TweenDef LocalPosition(SceneObject* object, const Vec3& end, float duration) {
  if (!Present(object, "LocalPosition")) return {};
  return VectorOf(
      object, [](void* c) { return Vec4(Obj(c)->LocalPosition(), 0); },
      [](void* c, const Vec4& v) { Obj(c)->SetLocalPosition(Vec3(v)); }, Vec4(end, 0), duration);
}

TweenDef AnchoredPosition(SceneObject* object, const Vec2& end, float duration) {
  if (!Present(object, "AnchoredPosition")) return {};
  return VectorOf(
      object, [](void* c) { return Vec4(Obj(c)->Rect().anchoredPosition, 0, 0); },
      [](void* c, const Vec4& v) { Obj(c)->Rect().anchoredPosition = Vec2(v); }, Vec4(end, 0, 0), duration);
}

TweenDef AnchoredPositionY(SceneObject* object, float endY, float duration) {
  if (!Present(object, "AnchoredPositionY")) return {};
  // Reads and writes y alone as a float tween, so another tween or plain code can move x at the
  // same time.
  TweenDef d = TweenDef::Float([](void* c) { return Obj(c)->Rect().anchoredPosition.y; },
                               [](void* c, float v) { Obj(c)->Rect().anchoredPosition.y = v; }, object, endY,
                               duration);
  return Bind(d, object);
}

TweenDef LocalScale(SceneObject* object, const Vec3& end, float duration) {
  if (!Present(object, "LocalScale")) return {};
  return VectorOf(
      object, [](void* c) { return Vec4(Obj(c)->LocalScale(), 0); },
      [](void* c, const Vec4& v) { Obj(c)->SetLocalScale(Vec3(v)); }, Vec4(end, 0), duration);
}

TweenDef LocalScale(SceneObject* object, float uniformEnd, float duration) {
  // The null check is left to the vector overload.
  return LocalScale(object, Vec3(uniformEnd), duration);
}

TweenDef Rotation(SceneObject* object, const Quat& end, float duration) {
  if (!Present(object, "Rotation")) return {};
  detail::RotationParams r;
  r.endQuat = end;
  return RotationOf(object, false, r, duration);
}

TweenDef Rotation(SceneObject* object, const Vec3& endEuler, float duration, RotateMode mode) {
  if (!Present(object, "Rotation")) return {};
  detail::RotationParams r;
  // The end is kept as angles because a quaternion cannot hold whole turns: 0 and 360 degrees
  // would be the same orientation, and the mode would have nothing to choose from.
  r.eulerTarget = true;
  r.endEuler = endEuler;
  r.mode = mode;
  return RotationOf(object, false, r, duration);
}

TweenDef LocalRotation(SceneObject* object, const Quat& end, float duration) {
  if (!Present(object, "LocalRotation")) return {};
  detail::RotationParams r;
  r.endQuat = end;
  return RotationOf(object, true, r, duration);
}

TweenDef LocalRotation(SceneObject* object, const Vec3& endEuler, float duration, RotateMode mode) {
  if (!Present(object, "LocalRotation")) return {};
  detail::RotationParams r;
  r.eulerTarget = true;
  r.endEuler = endEuler;
  r.mode = mode;
  return RotationOf(object, true, r, duration);
}

TweenDef ShakePosition(SceneObject* object, float duration, const Vec3& strength, int vibrato,
                       float randomness, bool fadeOut) {
  if (!Present(object, "ShakePosition")) return {};
  TweenDef d;
  detail::TweenParams& s = detail::ParamsOf(d);
  s.kind = detail::Kind::Shake;
  s.duration = duration;
  // The values follow the member order of the shake parameters. No end value is given, since a
  // shake returns to where it started.
  s.shake = {strength, vibrato, randomness, fadeOut};
  return Bind(d, object);
}

}  // namespace Engine::Tweens
