#include "garage/tilt_window.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

namespace {

class TiltWindowTest : public Testing::WorldFixture {};

TEST_F(TiltWindowTest, ThePanelLeansTowardThePointerOnTopOfItsStartingRotation) {
  Engine::SceneObject* panel = Make("Panel");
  panel->SetLocalEulerAngles({0, 0, 10});
  const Engine::Quat start = panel->LocalRotation();
  panel->AddComponent<TiltWindow>();
  W().input.SetPointerPosition({1920 * 2, 0});  // far right, bottom: clamped to (1, -1)
  Step(90);                                     // three seconds: the lag has closed the gap
  const Engine::Quat expected = start * Engine::Math::Euler(3.0f, 5.0f, 0.0f);
  const Engine::Quat q = panel->LocalRotation();
  EXPECT_NEAR(std::abs(q.w * expected.w + q.x * expected.x + q.y * expected.y + q.z * expected.z), 1.0, 1e-5);

  W().input.SetPointerPosition({960, 540});  // the centre: back to where it started
  Step(90);
  const Engine::Quat back = panel->LocalRotation();
  EXPECT_NEAR(std::abs(back.w * start.w + back.x * start.x + back.y * start.y + back.z * start.z), 1.0, 1e-5);
}

TEST_F(TiltWindowTest, OneFrameMovesAFifthOfTheWayPerFifthOfASecond) {
  Engine::SceneObject* panel = Make("Panel");
  auto* tilt = panel->AddComponent<TiltWindow>();
  tilt->Range = {10, 0};
  W().input.SetPointerPosition({1920, 540});  // right edge: x = 1
  Step(2);                                    // two frames of 1/30 s, each closing a sixth of the gap
  EXPECT_NEAR(Engine::Math::EulerAngles(panel->LocalRotation()).y, 10.0f * (1 - (5.0f / 6) * (5.0f / 6)),
              1e-3);
}

}  // namespace
