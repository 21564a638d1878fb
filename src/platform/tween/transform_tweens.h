#pragma once
// Tweens of a scene object's transform and UI rectangle. Each targets the object
// (for KillByTarget) and stops, without completing, once the object is
// destroyed. A null object gives an empty definition, which Play refuses.
//
// Positions never snap to whole units.
#include "platform/engine/scene_object.h"
#include "platform/tween/tween.h"

namespace Engine::Tweens {

TweenDef Position(SceneObject* object, const Vec3& end, float duration);       // world
TweenDef LocalPosition(SceneObject* object, const Vec3& end, float duration);  // in its parent
// The UI rectangle's anchored position (the object gains a rectangle if it has none).
TweenDef AnchoredPosition(SceneObject* object, const Vec2& end, float duration);
TweenDef AnchoredPositionY(SceneObject* object, float endY, float duration);  // x stays
TweenDef LocalScale(SceneObject* object, const Vec3& end, float duration);
TweenDef LocalScale(SceneObject* object, float uniformEnd, float duration);

// Rotations. A quaternion target is always reached the shortest way; an Euler
// target (degrees) by the rotation mode.
TweenDef Rotation(SceneObject* object, const Quat& end, float duration);  // world
TweenDef Rotation(SceneObject* object, const Vec3& endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
TweenDef LocalRotation(SceneObject* object, const Quat& end, float duration);
TweenDef LocalRotation(SceneObject* object, const Vec3& endEuler, float duration,
                       RotateMode mode = RotateMode::Fast);

// Shakes the local position around where it is when the shake starts, and comes
// back there: `vibrato` direction changes per second, each new direction the
// last one reversed and turned by up to `randomness` degrees, swings scaled per
// axis by `strength` (an axis with strength 0 stays still) and, with fadeOut,
// shrinking to nothing by the end. The directions come from Engine::Random.
TweenDef ShakePosition(SceneObject* object, float duration, const Vec3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);

}  // namespace Engine::Tweens
