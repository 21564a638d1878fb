// The loading overlays and the bar.
#include "app/loading_screen.h"

#include "common/world_fixture.h"
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

namespace {

// Builds a loading screen with two overlays and a bar, then drives it through the static show,
// hide and fill calls. Showing sets the bar at once, while an update moves it over several frames.
// The tests step the world part of the way to catch the bar in between.
class LoadingScreenTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    // The batch holds back the components' waking until the fields below are filled in; without it
    // the screen would wake with no overlays to hide.
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* root = Make("Loading");
    screen = root->AddComponent<LoadingScreen>();
    main = Make("Main", root);
    simple = Make("Simple", root);
    bar = Make("Bar", main)->AddComponent<Engine::UI::Slider>();
    screen->MainLoadingScreen = main;
    screen->SimpleLoadingScreen = simple;
    screen->LoadingBar = bar;
  }
  LoadingScreen* screen = nullptr;
  Engine::SceneObject* main = nullptr;
  Engine::SceneObject* simple = nullptr;
  Engine::UI::Slider* bar = nullptr;
};

TEST_F(LoadingScreenTest, BothOverlaysStartHiddenAndSwitchByName) {
  EXPECT_FALSE(main->ActiveSelf());
  EXPECT_FALSE(simple->ActiveSelf());
  LoadingScreen::ShowSimpleLoading();
  EXPECT_TRUE(simple->ActiveSelf());
  EXPECT_FALSE(main->ActiveSelf());
  LoadingScreen::HideSimpleLoading();
  LoadingScreen::ShowLoading();
  EXPECT_FALSE(simple->ActiveSelf());
  EXPECT_TRUE(main->ActiveSelf());
  EXPECT_FLOAT_EQ(bar->Value(), 0.3f);  // the default start
  LoadingScreen::HideLoading();
  EXPECT_FALSE(main->ActiveSelf());
}

TEST_F(LoadingScreenTest, TheBarJumpsOnShowAndMovesOverAFifthOfASecondOnUpdate) {
  LoadingScreen::ShowLoading(0.1f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.1f);
  LoadingScreen::UpdateFill(0.9f);
  // At 1/30 s a frame, 0.2 s is six frames, so three frames leave the bar between 0.1 and 0.9.
  Step(3);
  EXPECT_GT(bar->Value(), 0.1f);
  EXPECT_LT(bar->Value(), 0.9f);
  Step(3);  // 0.2 s
  EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
}

TEST_F(LoadingScreenTest, ANewerFillReplacesOneStillMoving) {
  LoadingScreen::ShowLoading(0.0f);
  LoadingScreen::UpdateFill(1.0f);
  Step(3);
  LoadingScreen::UpdateFill(0.5f);  // the bar heads for 0.5 from where it is
  // Far longer than one move needs. If the first move were still alive, it would carry the bar on
  // towards 1.0.
  Step(30);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);

  LoadingScreen::UpdateFill(0.8f);
  Step(2);
  LoadingScreen::ShowLoading(0.2f);  // a new start stops the move
  // The stopped move had about four of its six frames left, so ten frames would show it if it
  // still ran towards 0.8.
  Step(10);
  EXPECT_FLOAT_EQ(bar->Value(), 0.2f);
}

}  // namespace
