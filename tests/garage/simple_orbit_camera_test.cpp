// The garage's orbit camera: drags within the angle limits, pinches within the
// distance and view-angle limits, presets reached by their tweens, the probe that
// keeps it clear of obstacles, the capture key and the touches it reads.
#include "garage/simple_orbit_camera.h"

#include "common/world_fixture.h"
#include "platform/engine/event_stream.h"
#include "platform/physics/collider.h"
#include "platform/ui/touch_controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Engine::Touch;
using Engine::Vec2;
using Engine::Vec3;
using Qor::Common::LockedCameraPosition;
using Qor::Common::SimpleOrbitCamera;

constexpr float kTolerance = 1e-4f;

Touch Finger(int id, Vec2 at, Touch::Phase phase = Touch::Phase::Moved) {
  Touch t;
  t.fingerId = id;
  t.position = at;
  t.phase = phase;
  return t;
}

// A target at the origin and a camera 10 units behind it, level, with the
// defaults; the probe is off unless a test switches it on. 30 frames per second.
class OrbitCamera : public Testing::WorldFixture {
 protected:
  OrbitCamera() {
    listener = Engine::EventStream::AddListener([this](std::string_view kind, const nlohmann::json& fields) {
      if (kind == Engine::EventKind::Camera) lines.push_back(fields.value("text", ""));
    });
    target = Make("Target");
    node = Make("Camera");
    node->SetPosition({0, 0, -10});
    camera = node->AddComponent<Engine::Camera>();
    orbit = node->AddComponent<SimpleOrbitCamera>();
    orbit->Target = target;
    orbit->UseCollision = false;
  }
  ~OrbitCamera() override { Engine::EventStream::RemoveListener(listener); }

  // One finger held on the pad, moving by the given axes each frame.
  void Drag(float axisX, float axisY, int frames) {
    for (int i = 0; i < frames; ++i) {
      W().input.SetTouches({Finger(0, {500, 500})});
      W().input.SetAxis(SimpleOrbitCamera::kTouchPadX, axisX);
      W().input.SetAxis(SimpleOrbitCamera::kTouchPadY, axisY);
      Step();
    }
    W().input.SetAxis(SimpleOrbitCamera::kTouchPadX, 0);
    W().input.SetAxis(SimpleOrbitCamera::kTouchPadY, 0);
  }
  // Two fingers `span` pixels apart for one frame.
  void Pinch(float span) {
    W().input.SetTouches({Finger(0, {960 - span / 2, 540}), Finger(1, {960 + span / 2, 540})});
    Step();
  }
  void Lift() {
    W().input.SetTouches({});
    Step();
  }

  Engine::SceneObject* target = nullptr;
  Engine::SceneObject* node = nullptr;
  Engine::Camera* camera = nullptr;
  SimpleOrbitCamera* orbit = nullptr;
  std::vector<std::string> lines;  // the camera's timeline
  int listener = 0;
};

TEST(SimpleOrbitCameraClampAngle, WrapsOnceByAFullTurnThenClamps) {
  struct Case {
    const char* name;
    float angle, min, max, expected;
  };
  const Case cases[] = {
      {"inside the range", 30, -20, 80, 30},
      {"below the range", -45, -20, 80, -20},
      {"above the range", 95, -20, 80, 80},
      {"below -360 comes up a turn first", -370, -20, 80, -10},
      {"above 360 comes down a turn first", 370, -20, 80, 10},
      {"only one turn is taken off", 725, -1000, 1000, 365},
      {"exactly 360 stays", 360, -1000, 1000, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(SimpleOrbitCamera::ClampAngle(c.angle, c.min, c.max), c.expected);
  }
}

TEST_F(OrbitCamera, OneFingerOrbitsWithinThePitchLimitsAndTheYawIsFreeUnlessLimited) {
  // pad up 10 units a frame: the pitch falls 2 degrees a frame, down to the lower limit
  Drag(0, 10, 30);
  EXPECT_FLOAT_EQ(orbit->y, -20);
  Drag(0, -1000, 3);  // a fling down: 200 degrees a frame, held at the top
  EXPECT_FLOAT_EQ(orbit->y, 80);
  EXPECT_LE(orbit->targetY, 80);
  // the yaw is not limited by default: three turns stay three turns
  Drag(1800, 0, 3);
  EXPECT_FLOAT_EQ(orbit->x, 1080);

  // limited, it wraps once by a full turn and clamps; smoothing leads the applied angle there
  struct Case {
    const char* name;
    float from, axisX;  // one frame of the axis
    float min, max, expected;
  };
  const Case cases[] = {
      {"past 360 comes back a turn", 350, 100, -400, 400, 10},
      {"below -360 comes up a turn", -350, -100, -400, 400, -10},
      {"clamped at the top", 70, 100, -20, 80, 80},
  };
  orbit->LimitX = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orbit->x = c.from;
    orbit->XMinLimit = c.min;
    orbit->XMaxLimit = c.max;
    Drag(c.axisX, 0, 1);
    EXPECT_FLOAT_EQ(orbit->x, c.expected);
  }
  orbit->x = 0;
  orbit->targetX = 0;
  Lift();
  Step(150);  // 5 s at 2 per second: the applied angle has all but arrived
  EXPECT_NEAR(orbit->targetX, 0, kTolerance);
  EXPECT_NEAR(orbit->targetY, 80, 0.05f);
  EXPECT_NEAR(node->EulerAngles().x, orbit->targetY, 0.01f);
}

TEST_F(OrbitCamera, TwoFingersDoNotOrbitAndASwitchedOffOrbitIgnoresTheFinger) {
  W().input.SetAxis(SimpleOrbitCamera::kTouchPadX, 50);
  Pinch(300);
  Pinch(300);
  EXPECT_FLOAT_EQ(orbit->x, 0);
  orbit->OrbitEnabled = false;
  Drag(50, 50, 5);
  EXPECT_FLOAT_EQ(orbit->x, 0);
  EXPECT_FLOAT_EQ(orbit->y, 0);
  orbit->OrbitEnabled = true;
  Drag(50, 0, 1);
  EXPECT_FLOAT_EQ(orbit->x, 10);
}

TEST_F(OrbitCamera, TheViewAngleSettlesAtItsMaximumThenPinchesMoveDistanceAndViewWithinLimits) {
  // no pinch yet: the kept correction walks the view angle 35, 70, 80 and stops there
  std::vector<float> goals;
  for (int i = 0; i < 5; ++i) {
    Step();
    goals.push_back(orbit->targetFov);
  }
  EXPECT_THAT(goals, testing::ElementsAre(35, 70, 80, 80, 80));
  EXPECT_FLOAT_EQ(orbit->fovZoomVelocity, 0);

  // the first frame of a pinch only measures; then fingers closing zoom out, fingers spreading zoom in
  Pinch(400);
  EXPECT_FLOAT_EQ(orbit->targetDistance, 10);
  EXPECT_FLOAT_EQ(orbit->pinchDist, 400);
  Pinch(300);  // s = (400 - 300) * 0.01 = 1
  EXPECT_FLOAT_EQ(orbit->targetDistance, 15);
  EXPECT_FLOAT_EQ(orbit->targetFov, 80);  // already at the widest
  Pinch(700);                             // s = -4: 20 closer, held at the nearest; 20 degrees narrower
  EXPECT_FLOAT_EQ(orbit->targetDistance, 1);
  EXPECT_FLOAT_EQ(orbit->targetFov, 60);
  Pinch(1700);  // s = -10: held at both minimums
  EXPECT_FLOAT_EQ(orbit->targetDistance, 1);
  EXPECT_FLOAT_EQ(orbit->targetFov, 35);
  Pinch(100);  // s = 16: held at both maximums
  EXPECT_FLOAT_EQ(orbit->targetDistance, 25);
  EXPECT_FLOAT_EQ(orbit->targetFov, 80);
  Lift();
  EXPECT_FLOAT_EQ(orbit->pinchDist, 0);
  EXPECT_THAT(lines, testing::ElementsAre("pinch ended: yaw 0.0 pitch 0.0 distance 25.0 fov 80.0"));

  // the placed distance and view angle ease there, a tenth of the way a frame
  Step(90);
  EXPECT_NEAR(orbit->StartDistance, 25, 0.01f);
  EXPECT_NEAR(camera->FieldOfView(), 80, 0.01f);
  EXPECT_NEAR(glm::distance(node->Position(), target->Position()), orbit->StartDistance, kTolerance);

  // with the orbit off the distance still pinches, the view angle does not
  orbit->OrbitEnabled = false;
  Pinch(300);
  Pinch(500);
  EXPECT_FLOAT_EQ(orbit->targetDistance, 15);
  EXPECT_FLOAT_EQ(orbit->targetFov, 80);
  // with the zoom off nothing pinches
  orbit->zoomEnabled = false;
  Pinch(300);
  Pinch(500);
  EXPECT_FLOAT_EQ(orbit->targetDistance, 15);
}

// A camera whose zoom is off from the start never sets a view-angle goal: it used
// to ease its view towards 0 degrees.
TEST_F(OrbitCamera, WithoutZoomTheViewKeepsItsOwnAngle) {
  camera->SetFieldOfView(50);
  orbit->zoomEnabled = false;
  Step(30);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 50);
}

TEST_F(OrbitCamera, ALockedPositionIsReachedByItsTweensThenTheOrbitResumesFromThere) {
  LockedCameraPosition preset;
  const Engine::Quat rotation = Engine::Math::Euler(-10, 90, 0);  // from below the level, from the left
  preset.CameraPoint = {rotation, rotation * Vec3(0, 0, -6) + Vec3(0, 1, 0), 6};
  preset.FOV = 45;
  preset.CanMove = false;
  preset.ZoomEnabled = false;
  preset.UseLerp = true;
  preset.ScreenOffset = {0, 1, 0};
  preset.DistanceLimits = {4, 8};
  preset.XRotationLimits = {0, 180};
  preset.YRotationLimits = {-30, 30};
  preset.LimitX = preset.LimitY = true;
  Step();
  orbit->SetCameraLockedPosition(preset);
  EXPECT_TRUE(orbit->isLerping);
  EXPECT_FALSE(orbit->OrbitEnabled);
  EXPECT_FLOAT_EQ(orbit->MinDistance, 4);
  EXPECT_FLOAT_EQ(orbit->YMinLimit, -30);

  Step(9);  // 0.3 s: half way along the in-out curves, the frame update does not place the camera
  EXPECT_TRUE(orbit->isLerping);
  EXPECT_GT(camera->FieldOfView(), 45);
  EXPECT_GT(glm::distance(node->Position(), preset.CameraPoint.Position), 0.5f);
  EXPECT_TRUE(lines.empty());

  Step(10);  // 0.63 s: all four tweens are over
  EXPECT_FALSE(orbit->isLerping);
  EXPECT_NEAR(glm::distance(node->Position(), preset.CameraPoint.Position), 0, 0.05f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 45);
  EXPECT_FLOAT_EQ(orbit->targetFov, 45);
  EXPECT_NEAR(orbit->x, 90, 0.01f);
  // read back from the rotation the pitch is 350; it used to clamp to the top limit and swing the camera up
  EXPECT_NEAR(orbit->y, -10, 0.01f);
  EXPECT_NEAR(orbit->ScreenOffset.y, 1, kTolerance);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "locked position reached: yaw 90.0 pitch -10.0 distance 6.0 fov 45.0");
  // the orbit resumes where the tweens left the camera: the preset's distance is the camera's now
  // (it used to spring back to the distance it had before the preset)
  Step();
  EXPECT_FLOAT_EQ(orbit->StartDistance, 6);
  EXPECT_NEAR(glm::distance(node->Position(), preset.CameraPoint.Position), 0, 0.01f);

  // locked: a drag does nothing, the camera stays at the preset's angles
  Drag(100, 100, 10);
  EXPECT_NEAR(orbit->y, -10, 0.01f);
  EXPECT_NEAR(node->EulerAngles().y, 90, 0.05f);

  // back to the first limits; the offset eases home
  orbit->ResetCamera(true);
  EXPECT_TRUE(orbit->OrbitEnabled);
  EXPECT_TRUE(orbit->zoomEnabled);
  EXPECT_FLOAT_EQ(orbit->YMinLimit, -20);
  EXPECT_FALSE(orbit->LimitX);
  Step(16);
  EXPECT_NEAR(orbit->ScreenOffset.y, 0, kTolerance);
}

// Two presets' tweens used to fight over the camera, and the first to finish
// ended the animation while the second still moved it.
TEST_F(OrbitCamera, APresetAskedForOnTheWayToAnotherReplacesIt) {
  const auto preset = [](float yaw) {
    LockedCameraPosition p;
    const Engine::Quat rotation = Engine::Math::Euler(10, yaw, 0);
    p.CameraPoint = {rotation, rotation * Vec3(0, 0, -8), 8};
    p.FOV = 50;
    p.DistanceLimits = {1, 25};
    p.YRotationLimits = {-20, 80};
    p.LimitY = true;
    return p;
  };
  Step();
  orbit->SetCameraLockedPosition(preset(90));
  Step(10);
  orbit->SetCameraLockedPosition(preset(-90));
  Step(12);  // the first preset's tweens would have ended here
  EXPECT_TRUE(orbit->isLerping);
  EXPECT_TRUE(lines.empty());
  Step(8);
  EXPECT_FALSE(orbit->isLerping);
  EXPECT_THAT(lines,
              testing::ElementsAre("locked position reached: yaw -90.0 pitch 10.0 distance 8.0 fov 50.0"));
  EXPECT_NEAR(glm::distance(node->Position(), preset(-90).CameraPoint.Position), 0, 0.01f);
}

TEST_F(OrbitCamera, ALockedPositionWithoutLerpJumpsAndLeavesTheViewAngle) {
  Step(5);  // the view angle's goal has settled at 80
  const float fovBefore = camera->FieldOfView();
  LockedCameraPosition preset;
  const Engine::Quat rotation = Engine::Math::Euler(20, 45, 0);
  preset.CameraPoint = {rotation, rotation * Vec3(0, 0, -5), 5};
  preset.FOV = 30;
  preset.UseLerp = false;
  preset.DistanceLimits = {2, 12};
  preset.YRotationLimits = {-20, 80};
  preset.XRotationLimits = {-20, 80};
  preset.LimitY = true;
  orbit->SetCameraLockedPosition(preset);
  EXPECT_FALSE(orbit->isLerping);
  EXPECT_NEAR(orbit->x, 45, 0.01f);
  EXPECT_NEAR(orbit->y, 20, 0.01f);
  EXPECT_FLOAT_EQ(orbit->StartDistance, 5);
  EXPECT_NEAR(glm::distance(orbit->position, preset.CameraPoint.Position), 0, kTolerance);
  Step(30);
  EXPECT_GT(camera->FieldOfView(), fovBefore);  // the preset's 30 is not applied on this path
  // nor does the camera drift back to the zoom's old goal of 10
  EXPECT_NEAR(orbit->StartDistance, 5, kTolerance);
  EXPECT_NEAR(glm::distance(node->Position(), preset.CameraPoint.Position), 0, kTolerance);
}

// A wall across the line from the camera to the target, its near face `gap`
// beyond the probe sphere's reach (radius 0.25) from a camera 10 units out.
TEST_F(OrbitCamera, TheProbePushesTheCameraClearOfAnObstacleInFrontAndLetsItBackWhenItGoes) {
  struct Case {
    const char* name;
    float hitDistance;
    float expectedDistance;  // after one frame
  };
  const Case cases[] = {
      {"a hit at 1.0 pushes out by 0.3", 1.0f, 10.3f},
      {"a hit at 0.5 pushes out by 0.8", 0.5f, 10.8f},
      {"a hit at 1.3 leaves it", 1.3f, 10.0f},
      {"a hit at 2 leaves it", 2.0f, 10.0f},
  };
  orbit->UseCollision = true;
  orbit->zoomEnabled = false;  // the distance moves only by the probe
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneObject* wall = Make("Wall");
    wall->SetPosition({0, 0, -10 + c.hitDistance + orbit->CollisionRadius + 0.05f});
    wall->AddComponent<Engine::Physics::BoxCollider>()->SetSize({4, 4, 0.1f});
    orbit->StartDistance = 10;
    node->SetPosition({0, 0, -10});
    Step();
    EXPECT_NEAR(orbit->StartDistance, c.expectedDistance, kTolerance);
    EXPECT_EQ(orbit->hasHit, true);
    EXPECT_NEAR(orbit->hit.distance, c.hitDistance, kTolerance);
    EXPECT_EQ(orbit->hit.Object(), wall);
    EXPECT_NEAR(node->Position().z, -c.expectedDistance, kTolerance);
    W().Destroy(wall);
    Step();
  }

  // zooming in towards a wall: each frame eases the camera in and the probe pushes it back out,
  // so it settles about a unit clear of the wall (at 7.8), and comes in once the wall is gone
  orbit->zoomEnabled = true;
  orbit->StartDistance = orbit->targetDistance = 10;
  node->SetPosition({0, 0, -10});
  Engine::SceneObject* wall = Make("Wall");
  wall->SetPosition({0, 0, -6.5f});
  wall->AddComponent<Engine::Physics::BoxCollider>()->SetSize({4, 4, 0.1f});  // near face at -6.55
  orbit->targetDistance = 5;
  Step(2);
  lines.clear();
  Step(58);
  EXPECT_GT(orbit->StartDistance, 7.7f);
  EXPECT_LT(orbit->StartDistance, 8.1f);
  EXPECT_TRUE(orbit->hasHit);
  wall->SetActive(false);
  Step(60);
  EXPECT_NEAR(orbit->StartDistance, 5, 0.01f);
  EXPECT_FALSE(orbit->hasHit);
  // one line as the wall starts holding the camera back, one as it lets go; eased in
  // 10, 9.5, 9.05, 8.65, 8.28, 7.95, the first push holds it at 0.9 * 7.95 + 0.5 + 1.3 - (7.95 - 6.8)
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], testing::StartsWith("held back by 'Wall': yaw 0.0 pitch 0.0 distance 7.8"));
  EXPECT_THAT(lines[1], testing::StartsWith("clear of 'Wall': yaw 0.0 pitch 0.0 distance 5.0"));
}

TEST_F(OrbitCamera, TheSpaceKeyCapturesThePositionAndNothingRunsWithoutATarget) {
  Drag(100, 0, 5);
  Lift();
  W().input.PressKey(Engine::KeyCode::Space);
  Step();
  EXPECT_NEAR(glm::distance(orbit->CameraPosition.Position, node->Position()), 0, kTolerance);
  EXPECT_NEAR(Engine::Math::Angle(orbit->CameraPosition.Rotation, node->Rotation()), 0, 0.01f);
  EXPECT_FLOAT_EQ(orbit->CameraPosition.Distance, orbit->StartDistance);
  EXPECT_THAT(lines, testing::ElementsAre(testing::StartsWith("drag ended: yaw 100.0 pitch 0.0"),
                                          testing::StartsWith("position captured: yaw 100.0")));
  Step();  // the key is down for one frame only
  EXPECT_EQ(lines.size(), 2u);

  orbit->Target = nullptr;
  const Vec3 before = node->Position();
  Drag(100, 100, 5);
  W().input.PressKey(Engine::KeyCode::Space);
  Step();
  EXPECT_FLOAT_EQ(orbit->x, 100);
  EXPECT_EQ(node->Position(), before);
  EXPECT_EQ(lines.size(), 2u);
}

// Real fingers through the touch pad, as the screen delivers them.
TEST_F(OrbitCamera, TouchPhasesDriveTheOrbitAndASecondFingerTurnsItIntoAPinch) {
  // The pad updates before the camera, so the camera reads this frame's axes.
  W().Destroy(node);
  Step();
  Make("Pad")->AddComponent<Engine::UI::TouchPad>();
  node = Make("Camera");
  node->SetPosition({0, 0, -10});
  camera = node->AddComponent<Engine::Camera>();
  orbit = node->AddComponent<SimpleOrbitCamera>();
  orbit->Target = target;
  orbit->UseCollision = false;
  Engine::Input& input = W().input;

  input.PutFinger(0, {500, 500});
  Step();  // began: no movement yet
  EXPECT_FLOAT_EQ(orbit->x, 0);
  input.PutFinger(0, {550, 500});
  Step();  // moved 50 px: 10 degrees
  EXPECT_FLOAT_EQ(orbit->x, 10);
  Step();  // stationary
  EXPECT_FLOAT_EQ(orbit->x, 10);
  input.PutFinger(0, {550, 450});
  Step();  // moved down: the pitch rises
  EXPECT_FLOAT_EQ(orbit->y, 10);

  // a second finger: no orbit while two are down, the pinch measures and then zooms
  input.PutFinger(1, {850, 450});
  Step();
  EXPECT_FLOAT_EQ(orbit->pinchDist, 300);
  input.PutFinger(0, {450, 450});
  input.PutFinger(1, {950, 450});
  Step();  // 200 px apart more: 10 closer, held at the nearest
  EXPECT_FLOAT_EQ(orbit->x, 10);
  EXPECT_FLOAT_EQ(orbit->targetDistance, 1);
  EXPECT_TRUE(lines.empty());

  // the second finger lifts: the pinch ends; the first goes on orbiting
  input.LiftFinger(1);
  Step();  // ended for one frame: still two touches
  Step();
  EXPECT_FLOAT_EQ(orbit->pinchDist, 0);
  input.PutFinger(0, {500, 450});
  Step();
  EXPECT_FLOAT_EQ(orbit->x, 20);
  input.LiftFinger(0);
  Step(2);
  EXPECT_THAT(lines, testing::ElementsAre("pinch ended: yaw 10.0 pitch 10.0 distance 1.0 fov 70.0",
                                          "drag ended: yaw 20.0 pitch 10.0 distance 1.0 fov 70.0"));
}

}  // namespace
