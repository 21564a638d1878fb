#pragma once
// SimpleOrbitCamera: the garage camera. It circles a target at a distance: one
// finger on the touch pad turns it (the pad's axes), two fingers pinch the
// distance and the field of view, each within limits; the angles follow their
// goals exponentially, and a sphere cast towards the target keeps the camera
// 1.3 units clear of what lies in front of it. Presets (LockedCameraPosition)
// jump the camera or carry it there by tweens.
//
// Runs once per frame on the main thread. The camera's timeline ("camera" on the
// event stream) gets one line when a drag or a pinch ends, when a preset's tweens
// have arrived, when the capture key is pressed, and when an obstacle starts and
// stops holding the camera back: the angles, the distance and the field of view
// the camera is heading for (while held back, the distance it is held at).
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/math/math.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"

#include <string>

namespace Qor::Common {

struct CameraPosition {
  Engine::Quat Rotation{1, 0, 0, 0};
  Engine::Vec3 Position{0};
  float Distance = 0;  // to the target

  CameraPosition() = default;
  CameraPosition(const Engine::Quat& rotation, const Engine::Vec3& position, float distance)
      : Rotation(rotation), Position(position), Distance(distance) {}
};

// A preset: where the camera goes and what the player may do there.
struct LockedCameraPosition {
  Qor::Common::CameraPosition CameraPoint;
  float FOV = 0;  // degrees
  bool CanMove = true;
  bool ZoomEnabled = true;
  bool UseLerp = true;
  Engine::Vec3 ScreenOffset{0};
  Engine::Vec2 DistanceLimits{0};   // (min, max)
  Engine::Vec2 XRotationLimits{0};  // (min, max), degrees
  Engine::Vec2 YRotationLimits{0};
  bool LimitX = false;
  bool LimitY = false;
};

class SimpleOrbitCamera : public Engine::Component {
 public:
  static constexpr const char* kTouchPadX = "TouchPad-X";
  static constexpr const char* kTouchPadY = "TouchPad-Y";
  static constexpr float kCollisionClearance = 1.3f;  // world units kept between the camera and a hit
  static constexpr float kPresetOffsetSeconds = 0.4f;
  static constexpr float kPresetRotationSeconds = 0.5f;
  static constexpr float kPresetPositionSeconds = 0.6f;
  static constexpr float kResetSeconds = 0.5f;

  // --- set in the scene
  Engine::Handle<Engine::SceneObject> Target;  // without it the camera does nothing
  Engine::Handle<Engine::Camera> MainCamera;   // the own object's camera when not set
  Engine::Vec3 ScreenOffset{0};
  bool OrbitEnabled = true;
  float XSpeed = 1;
  float YSpeed = 1;
  float SmoothingStep = 2;  // per second
  bool LimitY = true;
  float YMinLimit = -20;
  float YMaxLimit = 80;
  bool LimitX = false;
  float XMinLimit = -20;
  float XMaxLimit = 80;
  float StartDistance = 10;  // the current, smoothed distance to the target
  float MaxDistance = 25;
  float MinDistance = 1;
  float ZoomSpeed = 5;
  float ZoomSmoothing = 0.1f;  // per frame
  bool UseFovZoom = true;
  float MinFov = 35;
  float MaxFov = 80;
  float FovZoomSpeed = 5;
  float FovSmoothingZoom = 0.1f;  // per frame
  float TiltAngle = 0;
  bool UseCollision = true;
  float CollisionRadius = 0.25f;
  bool IsInitialized = false;

  // --- the camera's state (read by tests and the garage flow)
  Engine::SceneObject* mNode = nullptr;
  Engine::Vec3 position{0};        // placed in the last frame
  float targetX = 0, targetY = 0;  // smoothed angles applied, degrees
  float x = 0, y = 0;              // angles the input drives, degrees
  bool zoomEnabled = true;
  float pinchDist = 0;  // pixels between the fingers last frame; 0: no pinch running
  float zoomVelocity = 0;
  float targetDistance = 10;
  float targetFov = 0;        // 0 until the zoom first sets it (see OnUpdate)
  float fovZoomVelocity = 0;  // kept from frame to frame
  Engine::Physics::Ray ray;
  Engine::Physics::CastHit hit;
  bool hasHit = false;  // whether `hit` holds the last probe's hit
  bool isLerping = false;
  LockedCameraPosition initialOrbitValues;
  Qor::Common::CameraPosition CameraPosition;  // taken by the capture key

  float Fov() const { return MainCamera ? MainCamera->FieldOfView() : 0.0f; }
  void SetFov(float degrees) {
    if (MainCamera) MainCamera->SetFieldOfView(degrees);
  }

  void Init();
  static float ClampAngle(float angle, float min, float max);
  Qor::Common::CameraPosition GetCameraPosition() const;
  void SetCameraPosition(const Qor::Common::CameraPosition& cameraPosition);
  void SetOrbitLimits(const Engine::Vec2& xLimits, const Engine::Vec2& yLimits,
                      const Engine::Vec2& distanceLimits, bool limitX, bool limitY);
  void ResetCamera(bool useLerp);
  void SetCameraLockedPosition(const LockedCameraPosition& cameraPoint);

 protected:
  void OnCreate() override { Init(); }
  void OnUpdate() override;
  void OnDisable() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Orbit(int touches);
  void Zoom(int touches);
  void ProbeCollision();
  void Place();
  void TakeAnglesFromNode();
  void Report(const std::string& what) const;

  bool dragging = false;                         // a one-finger orbit moved the angles and has not ended
  Engine::Tweens::Tween presetTween;             // the running preset's tweens, if any
  Engine::Handle<Engine::SceneObject> pushedBy;  // what the probe holds the camera back from, if anything
};

}  // namespace Qor::Common
