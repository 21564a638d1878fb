// The main menu's navigation: each button opens its panel through the back
// stack, the back key belongs to the menu once its entrance ends, and back with
// nothing open asks to leave the game.
#include "content/menu_fixture.h"

#include "app/back_manager.h"
#include "content/scenes.h"
#include "platform/ui/label.h"
#include "platform/ui/press.h"
#include "ui_animation/popups.h"
#include "ui_animation/ui_animator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MainMenuNavigationTest : public Testing::MenuFixture {
 protected:
  // A second run on the given device, stepped until the menu's entrance is over.
  void BootToMenu(bool lowDevice = false) {
    if (lowDevice) {
      W().device.systemMemorySize = 2048;
      W().device.graphicsShaderLevel = 30;
    }
    MenuFixture::BootToMenu();
  }
  void PressBack() {
    W().input.PressKey(Engine::KeyCode::Escape);
    Step();
  }
  bool RootActive(const std::string& panel) {
    return W().FindObject("Menu Canvas/" + panel + "/Root")->ActiveSelf();
  }
};

TEST_F(MainMenuNavigationTest, EachMenuButtonOpensItsPanelAndTheBackKeyClosesItOnceItHasArrived) {
  BootToMenu();
  const char* cases[][2] = {{"Play", "Play Panel"},
                            {"Garage", "Garage Panel"},
                            {"Shop", "Shop Panel"},
                            {"Settings", "Settings Panel"}};
  for (const auto& [button, panel] : cases) {
    SCOPED_TRACE(panel);
    const Engine::UI::PressResult tap =
        Engine::UI::Press(W(), std::string("Menu Canvas/Main Menu/Buttons/") + button);
    ASSERT_TRUE(tap) << tap.Describe();
    EXPECT_TRUE(RootActive(panel));
    auto* animator =
        W().FindObject(std::string("Menu Canvas/") + panel)->GetComponent<UIAnimation::UIAnimator>();
    EXPECT_TRUE(animator->isAnimating);
    Step(3);
    PressBack();  // refused while it moves
    EXPECT_TRUE(RootActive(panel));
    Step(20);
    PressBack();  // now it closes
    Step(20);
    EXPECT_FALSE(RootActive(panel));
    EXPECT_FALSE(W().FindObject("Menu Canvas/Popups/Dialog")->ActiveSelf()) << "back closed the panel only";
  }
}

// The menu once had a second gifts button of the chain's own beside an empty
// "Daily Gifts Panel" behind the menu's button.
TEST_F(MainMenuNavigationTest, TheMenusDailyGiftsButtonOpensTheGiftChainAndCarriesItsRedDot) {
  BootToMenu();
  EXPECT_EQ(W().FindObject("Menu Canvas/Daily Gifts Button"), nullptr);
  EXPECT_EQ(W().FindObject("Menu Canvas/Daily Gifts Panel"), nullptr);
  Engine::SceneObject* dot = W().FindObject("Menu Canvas/Main Menu/Buttons/Daily Gifts/Red Dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->ActiveSelf()) << "a fresh profile has its first gift to collect";
  Engine::SceneObject* panel = W().FindObject("Menu Canvas/Daily Gifts/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());

  ASSERT_TRUE(Engine::UI::Press(W(), "Menu Canvas/Main Menu/Buttons/Daily Gifts"));
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(Qor::BackManager::CanBack()) << "locked while the cards come in";
  EXPECT_EQ(W().FindObject("Menu Canvas/Daily Gifts/Panel/Title")->GetComponent<Engine::UI::Label>()->Text(),
            "Daily Gifts")
      << "the title follows the language";
  Step(45);
  ASSERT_TRUE(Engine::UI::Press(W(), "Menu Canvas/Daily Gifts/Panel/Gift 0/Holder/Collect"));
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 200);
  PressBack();
  Step(30);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(W().FindObject("Menu Canvas/Popups/Dialog")->ActiveSelf()) << "back closed the gifts only";
}

TEST_F(MainMenuNavigationTest, BackWithNothingOpenAsksToLeaveAndYesQuits) {
  BootToMenu();
  PressBack();
  Popups* popups = Popups::Instance();
  ASSERT_NE(popups, nullptr);
  EXPECT_TRUE(popups->UIContainer->ActiveSelf());
  EXPECT_EQ(popups->Title->Text(), "Leave the game?");
  EXPECT_EQ(popups->OkBttnText->Text(), "Yes");
  EXPECT_EQ(popups->CancelBttnText->Text(), "No");
  Step(20);
  ASSERT_TRUE(Engine::UI::Press(W(), "Menu Canvas/Popups/Dialog/Window/Two Buttons/OK"));
  EXPECT_TRUE(W().QuitRequested());
}

TEST_F(MainMenuNavigationTest, OnALowDeviceAPanelSnapsOpenAndTheBackKeyWaitsOnlyForTheRelease) {
  BootToMenu(/*lowDevice=*/true);
  ASSERT_TRUE(Engine::UI::Press(W(), "Menu Canvas/Main Menu/Buttons/Garage"));
  EXPECT_EQ(W().FindObject("Menu Canvas/Garage Panel/Root/Window")->Rect().anchoredPosition,
            Engine::Vec2(0, -40));
  Step(4);  // the end of the tap's frame sees it all arrived; 0.1 s later the key is free
  EXPECT_TRUE(Qor::BackManager::CanBack());
  PressBack();
  Step();
  EXPECT_FALSE(RootActive("Garage Panel"));
}

}  // namespace
