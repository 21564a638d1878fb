// The garage's camera in the main menu: it circles the showroom's car spawn point
// and takes fingers only while the Garage panel is up.
#include "content/menu_fixture.h"

#include "app/back_manager.h"
#include "content/scenes.h"
#include "garage/simple_orbit_camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/press.h"

#include <gtest/gtest.h>

namespace {

class GarageCameraTest : public Testing::MenuFixture {};

TEST_F(GarageCameraTest, ItCirclesTheCarSpawnAndFollowsFingersOnlyWhileTheGaragePanelIsUp) {
  BootToMenu();
  Engine::SceneObject* node = W().FindObject("Garage/Garage Camera");
  ASSERT_NE(node, nullptr);
  auto* orbit = node->GetComponent<Qor::Common::SimpleOrbitCamera>();
  ASSERT_NE(orbit, nullptr);
  Engine::SceneObject* spawn = W().FindObject("Garage/Showroom/Car Spawn");
  EXPECT_EQ(orbit->Target.Get(), spawn);
  EXPECT_NE(orbit->MainCamera.Get(), nullptr);
  ASSERT_NE(
      W().FindObject("Garage/Showroom/Car Spawn/Car Body")->GetComponent<Engine::Physics::BoxCollider>(),
      nullptr);
  // it looks at the car's middle from 6 units out, and holds still while the menu is shown
  const Engine::Vec3 aim = spawn->Position() + orbit->ScreenOffset;
  EXPECT_NEAR(glm::distance(node->Position(), aim), 6, 1e-3f);
  EXPECT_NEAR(glm::dot(node->Forward(), Engine::Math::Normalize(aim - node->Position())), 1, 1e-4f);
  EXPECT_FALSE(orbit->Enabled());

  ASSERT_TRUE(Engine::UI::Press(W(), "Menu Canvas/Main Menu/Buttons/Garage"));
  EXPECT_TRUE(orbit->Enabled());
  Step(30);
  W().input.PressKey(Engine::KeyCode::Escape);
  Step(30);
  ASSERT_FALSE(W().FindObject("Menu Canvas/Garage Panel/Root")->ActiveSelf());
  EXPECT_FALSE(orbit->Enabled());
}

}  // namespace
