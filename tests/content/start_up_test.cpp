// The game's start-up through its real scenes: the splash, the first-run
// language panel, the held main-menu load behind the loading bar and the fade.
//
// Frames at 30 per second. On a second run the splash asks for the main menu at
// the end of frame 1; the load sequence waits a frame, a frame for the request and
// one more, then MinimumLoadTime (5 s, to frame 154), fades to black over 0.1 s
// and the menu activates at frame 157.
#include "ads/app_open_ad_manager.h"
#include "app/app_manager.h"
#include "app/back_manager.h"
#include "app/black_fade.h"
#include "app/loading_screen.h"
#include "content/scenes.h"
#include "platform/sdk/analytics_service.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/press.h"
#include "platform/ui/slider.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"

#include "common/log_expect.h"
#include "common/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qor::Common::BlackFade;

constexpr const char* kEnglish = "Splash Canvas/Language Panel/English";
constexpr const char* kArabic = "Splash Canvas/Language Panel/Arabic";

class StartUpTest : public Testing::WorldFixture {
 protected:
  // A new game start in the same test (a table row, a later run): nothing of the
  // run before carries over.
  void FreshWorld() {
    world.reset();
    world = std::make_unique<Engine::World>();
    Engine::World::SetCurrent(world.get());
  }
  void Boot(bool firstRun) {
    if (!firstRun) W().Store().SetInt("First-Run", 0);
    Content::RegisterScenes(W());
    W().LoadScene(Content::FirstScene());
  }
  std::string Active() const { return world->ActiveScene() ? world->ActiveScene()->Name() : ""; }
  // Steps until the main menu is up; the frame it came up in, or -1 within `limit`.
  int64_t StepUntilMenu(int limit) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (Active() == "MainMenu") return W().time.frameCount;
    }
    return -1;
  }
  Engine::UI::CanvasGroup* Panel() {
    return W().FindObject("Splash Canvas/Language Panel")->GetComponent<Engine::UI::CanvasGroup>();
  }
  float Bar() { return LoadingScreen::Instance()->LoadingBar->Value(); }
  bool LoadingShown() { return LoadingScreen::Instance()->MainLoadingScreen->ActiveSelf(); }
  std::vector<std::string> Sent() {
    std::vector<std::string> names;
    for (const auto& e : Engine::Sdk::AnalyticsService::Of(W()).Received())
      names.push_back(e.name);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(StartUpTest, ASecondRunGoesStraightToTheMenuBehindTheBarAndTheFade) {
  Boot(false);
  Step(1);  // frame 1: the end of the splash's first frame asks for the menu
  EXPECT_TRUE(*Tolven::Ads::AppOpenAdManager::CanShowAds);
  EXPECT_FALSE(W().FindObject("Splash Canvas/Language Panel")->ActiveSelf());
  EXPECT_TRUE(LoadingShown());
  EXPECT_FLOAT_EQ(Bar(), 0.1f);
  EXPECT_TRUE(*BlackFade::FadeOutOnSceneLoad);
  EXPECT_TRUE(log.Contains("app_open"));
  EXPECT_TRUE(log.Contains("App-Open : ShowAdIfAvailable(), IsAdAvailable=False, isShowingAd=False"));
  EXPECT_EQ(W().time.targetFrameRate, 30);

  Step(3);  // frame 4: the back key is refused from here on
  EXPECT_FALSE(Qor::BackManager::CanBack());

  EXPECT_EQ(StepUntilMenu(300), 157);
  EXPECT_FALSE(*BlackFade::FadeOutOnSceneLoad);
  EXPECT_TRUE(BlackFade::Instance()->IsBlackOn());
  Step(1);  // the menu's first frame hides the overlays
  EXPECT_FALSE(LoadingShown());
  Step(16);  // the 0.5 s fade out of black
  EXPECT_FALSE(BlackFade::Instance()->IsBlackOn());
  EXPECT_EQ(W().Store().GetInt("SessionCollectablesState", -1), 0);
}

TEST_F(StartUpTest, TheMenuNeverComesBeforeTheMinimumLoadTimeHoweverFastTheLoad) {
  W().SetSceneLoadFrames(1);
  Boot(false);
  Step(1);
  const double requested = W().time.realtimeSinceStartup;
  const int64_t up = StepUntilMenu(300);
  ASSERT_GT(up, 0);
  EXPECT_GE(W().time.realtimeSinceStartup - requested, 5.0);
}

TEST_F(StartUpTest, ASlowLoadKeepsTheBarMovingUntilItNearlyFinishes) {
  W().SetSceneLoadFrames(300);  // 10 s to 0.9
  Boot(false);
  Step(160);  // past the minimum load time, the load at about half
  EXPECT_EQ(Active(), "Splash");
  EXPECT_GT(Bar(), 0.4f);
  EXPECT_LT(Bar(), 0.5f);
  const int64_t up = StepUntilMenu(300);
  // The load reaches 0.89 at its 297th frame (frame 299); then 0.1 s of fade.
  EXPECT_EQ(up, 302);
}

TEST_F(StartUpTest, AFirstRunAsksForTheLanguageAndStoresItBeforeTheMenuLoads) {
  struct Case {
    const char* name;
    const char* button;
    int language;
  } cases[] = {
      {"English", kEnglish, 0},
      {"Arabic", kArabic, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    int languageEvents = 0;
    *Marlo::GameSettings::OnLanguageChange += [&languageEvents] { ++languageEvents; };

    Boot(true);
    Step(1);  // frame 1: the panel appears, transparent
    EXPECT_FALSE(*Tolven::Ads::AppOpenAdManager::CanShowAds);
    EXPECT_TRUE(Panel()->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Panel()->Alpha(), 0.0f);
    EXPECT_FALSE(LoadingShown());
    Step(91);  // 3 s of fade in
    EXPECT_FLOAT_EQ(Panel()->Alpha(), 1.0f);

    ASSERT_TRUE(Engine::UI::Press(W(), c.button)) << Engine::UI::Press(W(), c.button).Describe();
    EXPECT_EQ(W().Store().GetInt("SelectedLanguage", -1), c.language);
    EXPECT_EQ(languageEvents, 1);
    EXPECT_FALSE(Panel()->Interactable());
    EXPECT_FALSE(Engine::UI::Press(W(), kArabic));  // the other button no longer answers
    EXPECT_EQ(languageEvents, 1);

    Step(89);  // the panel is still fading out; the menu not asked for
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(W().Store().GetInt("First-Run", 1), 1);
    Step(1);  // 3 s: the panel is gone, the menu requested behind black
    EXPECT_EQ(W().Store().GetInt("First-Run", 1), 0);
    EXPECT_FALSE(Panel()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(BlackFade::Instance()->IsBlackOn());
    EXPECT_FALSE(log.Contains("App-Open : ShowAdIfAvailable()"));  // no app-open ad on the first start

    EXPECT_GT(StepUntilMenu(300), 0);
    // By now the analytics check has answered: the menu request is sent, the
    // language choice never is (it is not on the enabled list).
    EXPECT_EQ(Sent(), Names{"app_open"});
  }
}

TEST_F(StartUpTest, TheNextRunOnTheSameStoreSkipsThePanel) {
  Boot(true);
  Step(92);
  ASSERT_TRUE(Engine::UI::Press(W(), kEnglish));
  ASSERT_GT(StepUntilMenu(400), 0);

  auto store = Engine::MakeMemoryStore();
  store->SetInt("First-Run", W().Store().GetInt("First-Run", 1));
  store->SetInt("SelectedLanguage", W().Store().GetInt("SelectedLanguage", 1));
  FreshWorld();
  W().SetStore(std::move(store));
  Content::RegisterScenes(W());
  W().LoadScene(Content::FirstScene());
  Step(1);
  EXPECT_FALSE(W().FindObject("Splash Canvas/Language Panel")->ActiveSelf());
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(Marlo::GameSettings::SelectedLanguage(), 0);
}

TEST_F(StartUpTest, AVeryFastStartDropsTheMenuRequestEvent) {
  Boot(false);
  EXPECT_GT(StepUntilMenu(300), 0);
  EXPECT_TRUE(Sent().empty());  // app_open went out at frame 1, during the dependency check
}

TEST_F(StartUpTest, TweenedAnimationIsOnOnlyForHighTierDevices) {
  struct Case {
    const char* name;
    int memory, graphicsMemory, shaderLevel;
    bool tweens;
  } cases[] = {
      {"the runtime's default phone", 4096, 2048, 45, true},
      {"the runtime's low phone", 2048, 1024, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    W().device.systemMemorySize = c.memory;
    W().device.graphicsMemorySize = c.graphicsMemory;
    W().device.graphicsShaderLevel = c.shaderLevel;
    UIAnimation::UIAnimator::UseTweenAnimation.Set(!c.tweens);
    Boot(false);
    Step(1);
    EXPECT_EQ(*UIAnimation::UIAnimator::UseTweenAnimation, c.tweens);
    EXPECT_EQ(AppManager::ActiveDeviceTier() == AppManager::DeviceTier::High, c.tweens);
  }
}

TEST_F(StartUpTest, TheMenuLoadEmptiesTheBackStackAndTheKeyIsRefusedMeanwhile) {
  Boot(false);
  int ran = 0;
  Qor::BackManager::RegisterBack([&ran] { ++ran; });
  Step(10);
  W().input.PressKey(Engine::KeyCode::Escape);
  Step(1);
  EXPECT_EQ(ran, 0);  // refused while the menu loads
  ASSERT_GT(StepUntilMenu(300), 0);
  Qor::BackManager::SetCanBack(true);  // as the menu's first panel will
  EXPECT_TRUE(Qor::BackManager::PerformBack());
  EXPECT_EQ(ran, 0);  // the entry went with the splash
  EXPECT_FALSE(Qor::BackManager::Instance()->IsDestroyed());
}

}  // namespace
