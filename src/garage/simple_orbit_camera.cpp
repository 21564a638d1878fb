#include "garage/simple_orbit_camera.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/text/number_format.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/touch_controls.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Qor::Common {

namespace {

constexpr float kDragGain = 0.2f;    // degrees per axis unit
constexpr float kPinchGain = 0.01f;  // zoom steps per pixel the fingers close

// An angle read back from a rotation lies in [0, 360); the limits lie around 0.
// Read as (-180, 180] a pitch of -10 stays -10 instead of clamping to the top limit.
float Signed(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// The bound `value` would cross, minus `base`: the correction that lands exactly on it.
float Correction(float base, float velocity, float min, float max) {
  const float next = base + velocity;
  if (next < min) return min - base;
  if (next > max) return max - base;
  return velocity;
}

// Without the sign of a zero: an angle nobody turned reads 0.0, not -0.0.
float Plain(float value) {
  return value + 0.0f;
}

std::string Fixed(float value) {
  return Engine::Text::FormatFixed(Plain(value), 1);
}

}  // namespace

void SimpleOrbitCamera::Init() {
  if (IsInitialized) return;
  if (!MainCamera) MainCamera = GetComponent<Engine::Camera>();
  mNode = GetSceneObject();
  TakeAnglesFromNode();
  initialOrbitValues = LockedCameraPosition{};
  initialOrbitValues.CanMove = true;
  initialOrbitValues.ZoomEnabled = zoomEnabled;
  initialOrbitValues.UseLerp = true;
  initialOrbitValues.ScreenOffset = ScreenOffset;
  initialOrbitValues.DistanceLimits = {MinDistance, MaxDistance};
  initialOrbitValues.XRotationLimits = {XMinLimit, XMaxLimit};
  initialOrbitValues.YRotationLimits = {YMinLimit, YMaxLimit};
  initialOrbitValues.LimitX = LimitX;
  initialOrbitValues.LimitY = LimitY;
  IsInitialized = true;
}

float SimpleOrbitCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

Qor::Common::CameraPosition SimpleOrbitCamera::GetCameraPosition() const {
  const Engine::SceneObject* node = mNode ? mNode : GetSceneObject();
  return {node->Rotation(), node->Position(), StartDistance};
}

void SimpleOrbitCamera::SetCameraPosition(const Qor::Common::CameraPosition& cameraPosition) {
  if (!mNode) Init();
  mNode->SetRotation(cameraPosition.Rotation);
  mNode->SetPosition(cameraPosition.Position);
  TakeAnglesFromNode();
  // The zoom's goal goes with the jump, or the camera would drift back to the old one.
  StartDistance = targetDistance = cameraPosition.Distance;
  const Engine::Vec3 target = Target ? Target->Position() : Engine::Vec3(0);
  position = cameraPosition.Rotation * Engine::Vec3(0, 0, -cameraPosition.Distance) + target;
}

void SimpleOrbitCamera::SetOrbitLimits(const Engine::Vec2& xLimits, const Engine::Vec2& yLimits,
                                       const Engine::Vec2& distanceLimits, bool limitX, bool limitY) {
  XMinLimit = xLimits.x;
  XMaxLimit = xLimits.y;
  YMinLimit = yLimits.x;
  YMaxLimit = yLimits.y;
  MinDistance = distanceLimits.x;
  MaxDistance = distanceLimits.y;
  LimitX = limitX;
  LimitY = limitY;
}

void SimpleOrbitCamera::ResetCamera(bool useLerp) {
  const LockedCameraPosition& v = initialOrbitValues;
  zoomEnabled = v.ZoomEnabled;
  OrbitEnabled = v.CanMove;
  SetOrbitLimits(v.XRotationLimits, v.YRotationLimits, v.DistanceLimits, v.LimitX, v.LimitY);
  if (!useLerp) {
    ScreenOffset = v.ScreenOffset;
    return;
  }
  Engine::Tweens::Of(GetWorld())
      .Play(Engine::Tweens::To([this] { return ScreenOffset; }, [this](Engine::Vec3 o) { ScreenOffset = o; },
                               v.ScreenOffset, kResetSeconds)
                .SetTarget(this));
}

void SimpleOrbitCamera::SetCameraLockedPosition(const LockedCameraPosition& cameraPoint) {
  zoomEnabled = cameraPoint.ZoomEnabled;
  SetOrbitLimits(cameraPoint.XRotationLimits, cameraPoint.YRotationLimits, cameraPoint.DistanceLimits,
                 cameraPoint.LimitX, cameraPoint.LimitY);
  OrbitEnabled = cameraPoint.CanMove;
  if (!mNode) Init();
  // A preset asked for while another is on its way replaces it: two sequences
  // would fight over the node, and the first to finish would end the lerp early.
  presetTween.Kill();
  if (!cameraPoint.UseLerp) {
    isLerping = false;
    SetCameraPosition(cameraPoint.CameraPoint);
    ScreenOffset = cameraPoint.ScreenOffset;
    return;
  }

  // rotation first on the timeline; offset, view angle and position inserted at 0
  using Engine::Tweens::Ease;
  isLerping = true;
  Engine::Tweens::Sequence s;
  s.Append(Engine::Tweens::Rotation(mNode, cameraPoint.CameraPoint.Rotation, kPresetRotationSeconds)
               .SetEase(Ease::InOutSine));
  s.Insert(0,
           Engine::Tweens::To([this] { return ScreenOffset; }, [this](Engine::Vec3 o) { ScreenOffset = o; },
                              cameraPoint.ScreenOffset, kPresetOffsetSeconds)
               .SetEase(Ease::InOutSine));
  s.Insert(0, Engine::Tweens::To([this] { return Fov(); }, [this](float f) { SetFov(f); }, cameraPoint.FOV,
                                 kPresetOffsetSeconds)
                  .SetEase(Ease::InOutSine));
  s.Insert(0, Engine::Tweens::Position(mNode, cameraPoint.CameraPoint.Position, kPresetPositionSeconds)
                  .SetEase(Ease::InOutSine));
  const float fov = cameraPoint.FOV;
  const float distance = cameraPoint.CameraPoint.Distance;
  s.SetTarget(this).SetOnComplete([this, fov, distance] {
    // The tweens carried the camera to the preset's distance: the orbit resumes
    // there instead of springing back to the distance it had before.
    StartDistance = targetDistance = distance;
    targetFov = fov;
    fovZoomVelocity = 0;
    isLerping = false;
    TakeAnglesFromNode();
    Report("locked position reached");
  });
  presetTween = Engine::Tweens::Of(GetWorld()).Play(std::move(s));
}

void SimpleOrbitCamera::OnUpdate() {
  if (!Target) return;
  Engine::Input& input = GetWorld().input;
  const int touches = input.TouchCount();
  Orbit(touches);
  if (zoomEnabled) Zoom(touches);
  if (UseCollision) ProbeCollision();
  zoomVelocity = 0;
  if (!isLerping) Place();
  if (input.GetKeyDown(Engine::KeyCode::Space)) {
    CameraPosition = GetCameraPosition();
    Report("position captured");
  }
}

void SimpleOrbitCamera::OnDisable() {
  // A gesture cut off by switching the camera off reports nothing and starts afresh.
  dragging = false;
  pinchDist = 0;
}

void SimpleOrbitCamera::RemapReferences(const ReferenceMap& map) {
  map.Remap(Target);
  map.Remap(MainCamera);
  map.Remap(mNode);
  presetTween = {};  // the original's tweens move the original
  isLerping = false;
  pushedBy = nullptr;
}

// Input, limits and smoothing of the angles.
void SimpleOrbitCamera::Orbit(int touches) {
  Engine::World& world = GetWorld();
  const float e = OrbitEnabled ? 1.0f : 0.0f;
  if (touches == 1) {
    const float axisX = Engine::UI::TouchPad::Axis(world, kTouchPadX);
    const float axisY = Engine::UI::TouchPad::Axis(world, kTouchPadY);
    x += axisX * XSpeed * kDragGain * e;
    y += axisY * YSpeed * -kDragGain * e;
    if (e != 0 && (axisX != 0 || axisY != 0)) dragging = true;
  }
  if (LimitY) y = ClampAngle(y, YMinLimit, YMaxLimit);
  if (LimitX) x = ClampAngle(x, XMinLimit, XMaxLimit);
  const float step = SmoothingStep * world.time.deltaTime;
  targetY = Engine::Math::Lerp(targetY, y, step);
  targetX = Engine::Math::Lerp(targetX, x, step);
  if (dragging && touches == 0) {
    dragging = false;
    Report("drag ended");
  }
}

// Pinch, then the corrections that hold distance and view angle within their limits.
void SimpleOrbitCamera::Zoom(int touches) {
  const Engine::Input& input = GetWorld().input;
  const float e = OrbitEnabled ? 1.0f : 0.0f;
  const float d = touches == 2 ? glm::distance(input.GetTouch(0).position, input.GetTouch(1).position) : 0.0f;
  if (touches == 2 && pinchDist != 0) {
    const float s = (pinchDist - d) * kPinchGain;  // fingers apart: negative, closer and narrower
    targetDistance = std::clamp(targetDistance + ZoomSpeed * s, MinDistance, MaxDistance);
    if (UseFovZoom) targetFov = std::clamp(targetFov + FovZoomSpeed * s * e, MinFov, MaxFov);
  }
  const bool pinchEnds = pinchDist != 0 && touches != 2;
  pinchDist = touches == 2 ? d : 0.0f;

  zoomVelocity = Correction(targetDistance, zoomVelocity, MinDistance, MaxDistance);
  targetDistance += zoomVelocity;
  StartDistance = Engine::Math::Lerp(StartDistance, targetDistance, ZoomSmoothing);
  if (UseFovZoom) {
    fovZoomVelocity = Correction(targetFov, fovZoomVelocity, MinFov, MaxFov);
    targetFov += fovZoomVelocity;
  }
  if (pinchEnds) Report("pinch ended");
}

void SimpleOrbitCamera::ProbeCollision() {
  const Engine::Vec3 from = mNode->Position();
  ray = Engine::Physics::Ray{from, Engine::Math::Normalize(Target->Position() - from)};
  hasHit = Engine::Physics::Physics::SphereCast(GetWorld(), ray, CollisionRadius, hit, StartDistance);
  const bool pushes = hasHit && hit.distance < kCollisionClearance;
  if (pushes) StartDistance += kCollisionClearance - hit.distance;
  // The timeline hears when an obstacle starts holding the camera back and when it lets go.
  Engine::SceneObject* by = pushes ? hit.Object() : nullptr;
  Engine::SceneObject* was = pushedBy.Get();
  if (by == was) return;
  pushedBy = by;
  Report(by ? "held back by '" + by->Path() + "'" : "clear of '" + was->Path() + "'");
}

void SimpleOrbitCamera::Place() {
  // A view angle the zoom never set (zoom or view-angle zoom off from the start)
  // is no goal: easing towards 0 degrees would close the view.
  if (targetFov > 0) SetFov(Engine::Math::Lerp(Fov(), targetFov, FovSmoothingZoom));
  const Engine::Quat rotation = Engine::Math::Euler(targetY, targetX, TiltAngle);
  position = rotation * Engine::Vec3(0, 0, -StartDistance) + Target->Position() + ScreenOffset;
  mNode->SetRotation(rotation);
  mNode->SetPosition(position);
}

void SimpleOrbitCamera::TakeAnglesFromNode() {
  const Engine::Vec3 euler = mNode->EulerAngles();
  targetX = x = Signed(euler.y);
  targetY = y = Signed(euler.x);
}

// Where the camera is heading: the angles input set, the distance and view angle the zoom aims for.
void SimpleOrbitCamera::Report(const std::string& what) const {
  if (!Engine::EventStream::HasListeners()) return;
  const float fov = targetFov > 0 ? targetFov : Fov();
  const float distance = zoomEnabled && !pushedBy ? targetDistance : StartDistance;
  Engine::EventStream::Emit(
      Engine::EventKind::Camera,
      Engine::EventFields{{"text", fmt::format("{}: yaw {} pitch {} distance {} fov {}", what, Fixed(x),
                                               Fixed(y), Fixed(distance), Fixed(fov))},
                          {"yaw", Plain(x)},
                          {"pitch", Plain(y)},
                          {"distance", distance},
                          {"fov", fov}});
}

}  // namespace Qor::Common
