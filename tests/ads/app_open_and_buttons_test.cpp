// The app-open ad's gate and expiry, the cash-for-video button with its no-ads
// notice, and the continue dialog in a small fixture of its own.
#include "ads_fixture.h"

#include "ads/app_open_ad_manager.h"
#include "ads/no_ads_message.h"
#include "ads/rewarded_ad_button.h"
#include "ads/rewarded_ad_popup.h"
#include "platform/tween/scheduler.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Tolven::Ads::AppOpenAdManager;

// Each test starts with an ad already loaded but with the gate still closed, so a test has to open
// CanShowAds itself or let a resume do it.
class AppOpenAdTest : public Testing::AdsFixture {
 protected:
  AppOpenAdTest() {
    manager = Make("[AppOpenAdManager]")->AddComponent<AppOpenAdManager>();
    manager->LoadAd();
    Step(17);
  }
  int Shows() const { return Network().ShowsStarted(); }
  AppOpenAdManager* manager;
};

// The limit itself counts as expired: at 239 minutes the ad is shown, at 240 it is not.
TEST_F(AppOpenAdTest, HeldForLessThanFourHours) {
  struct Case {
    const char* name;
    std::chrono::minutes age;
    bool shown;
  } cases[] = {{"3 h 59 min", std::chrono::minutes(239), true}, {"4 h", std::chrono::minutes(240), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh load for each case keeps the 239 minutes of the first from counting towards the
    // second.
    manager->LoadAd();
    Step(17);
    ASSERT_TRUE(manager->HoldsAd());
    // Ages the ad through the world's clock, since four hours of frames at 30 per second would be
    // 432000 steps.
    W().clock.Advance(c.age);
    *AppOpenAdManager::CanShowAds = true;
    // The network's count runs on across the cases, so only the difference belongs to this one.
    const int before = Shows();
    manager->ShowAdIfAvailable();
    EXPECT_EQ(Shows() - before, c.shown ? 1 : 0);
    if (c.shown) {
      // The fixture holds a shown ad on screen until it is ended here; the 20 frames then let the
      // close be handled before the next case loads.
      Step(2);
      Network().EndShownAd(false);
      Step(20);
    } else {
      // HoldsAd was true just before, so availability also depends on the age of the ad and not
      // only on having one.
      EXPECT_TRUE(log.Contains("App-Open : ShowAdIfAvailable(), IsAdAvailable=False, isShowingAd=False"));
      EXPECT_TRUE(log.Contains("the held ad has expired; loading a new one"));
    }
  }
}

TEST_F(AppOpenAdTest, TheResumeAfterTheGamesOwnAdShowsNoneTheNextOneDoes) {
  // The gate starts closed (a first run); the first resume opens it.
  W().SetApplicationPaused(false);
  // The resume that finds the gate closed shows nothing but leaves it open for the next one.
  EXPECT_EQ(Shows(), 0);
  EXPECT_TRUE(*AppOpenAdManager::CanShowAds);
  // An interstitial: its show closes the gate, its close (the resume) opens it again.
  Tolven::Ads::InterstitialAdUnit& unit = AddInterstitial("in-game", "unit/i");
  unit.LoadAd();
  Step(17);
  ASSERT_TRUE(Tolven::Ads::AdsHelper::ShowInterstitial("in-game", false, "none"));
  Step(2);
  Network().EndShownAd(false);
  Step(3);
  // ShowsStarted counts interstitials as well as app-open ads, so this 1 is the interstitial and
  // the next resume brings it to 2.
  EXPECT_EQ(Shows(), 1) << "the interstitial only";
  W().SetApplicationPaused(true);
  W().SetApplicationPaused(false);
  EXPECT_EQ(Shows(), 2) << "the app-open ad";
  // The app-open ad has not been ended, so it is still on screen when this second resume arrives.
  W().SetApplicationPaused(false);
  EXPECT_EQ(Shows(), 2) << "not twice while it is on screen";
}

TEST_F(AppOpenAdTest, AStrayCloseOfAForgottenAdDoesNotDropTheNextOne) {
  *AppOpenAdManager::CanShowAds = true;
  manager->ShowAdIfAvailable();
  Step(2);
  Network().EndShownAd(false);
  // The 25 frames cover the handling of the close and the 15 frames of the next load.
  Step(25);  // closed, forgotten, the next one loaded
  ASSERT_TRUE(manager->HoldsAd());
  EXPECT_FALSE(manager->IsShowingAd());
}

class RewardedAdButtonTest : public Testing::AdsFixture {
 protected:
  RewardedAdButtonTest() {
    AddRewarded("rewarded", "unit/r");
    Engine::SceneObject* notice = Make("Notice");
    auto* group = notice->AddComponent<Engine::UI::CanvasGroup>();
    auto* label = Make("Text", notice)->AddComponent<Engine::UI::Label>();
    message = notice->AddComponent<NoAdsMessage>();
    message->NoAdsAvailableRect = notice;
    message->NoAdsAvailableGroup = group;
    message->TxtNoAds = label;
    Engine::SceneObject* host = Make("Cash");
    button = host->AddComponent<Engine::UI::Button>();
    auto* rewarded = host->AddComponent<RewardedAdButton>();
    rewarded->NoAdsNotification = message;
    rewarded->showYPos = 200;
    Step(1);
    // The local variable hides the member of the same name, hence the explicit this.
    this->group = group;
  }
  NoAdsMessage* message;
  Engine::UI::Button* button;
  Engine::UI::CanvasGroup* group;
};

// No ad is loaded in this test, so both presses lead to the notice.
TEST_F(RewardedAdButtonTest, NoAdShowsTheNoticeRestartsItOnASecondPressAndPaysNothing) {
  button->Click();
  Step(15);  // 0.5 s: fully in
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  // The alpha is back at 0 without a frame in between: the restart resets the notice within the
  // click itself.
  button->Click();  // restarts from the beginning
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  // Counted from the second press: 45 frames are 1.5 s, and 10 more are enough for the fade out to
  // reach 0. Had the first press still set the timing, the notice would have gone earlier.
  Step(45);  // 1.5 s after the second press: the fade out starts
  Step(10);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Muted());
}

TEST_F(RewardedAdButtonTest, AWatchedAdPays2000Once) {
  W().Store().SetInt("Currency", 5);
  Settings().RewardedAds[0]->LoadAd();
  Step(17);
  button->Click();
  EXPECT_TRUE(Muted());
  Step(2);
  Network().EndShownAd(true);
  // Five frames bring the reward through the dispatcher, 5 + 2000 = 2005, but are too short for
  // the next ad to load, so the click below finds none and must leave the balance alone.
  Step(5);
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 2005);
  EXPECT_FALSE(Muted());
  button->Click();  // reloading: the notice, nothing paid
  Step(5);
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 2005);
}

class RewardedAdPopupTest : public Testing::AdsFixture {
 protected:
  RewardedAdPopupTest() {
    // The load is only started here; a test has to step 17 frames before the popup has an ad to
    // show.
    AddRewarded("rewarded", "unit/r").LoadAd();
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* root = Make("Continue Popup");
    content = Make("Content", root);
    continueButton = Make("Continue", content)->AddComponent<Engine::UI::Button>();
    restart = Make("Restart", content)->AddComponent<Engine::UI::Button>();
    restartGroup = restart->GetSceneObject()->AddComponent<Engine::UI::CanvasGroup>();
    popup = root->AddComponent<RewardedAdPopup>();
    popup->ContinueGameButton = continueButton;
    popup->RestartGameButton = restart;
    popup->Content = content;
  }
  Engine::SceneObject* content;
  Engine::UI::Button* continueButton;
  Engine::UI::Button* restart;
  Engine::UI::CanvasGroup* restartGroup;
  RewardedAdPopup* popup;
};

TEST_F(RewardedAdPopupTest, ShowFreezesTheRaceAndTheRestartButtonStillArrivesAfter2point5Seconds) {
  Step(17);
  EXPECT_FALSE(content->ActiveSelf());
  int continued = 0;
  Qor::VoidCallback goOn;
  goOn += [&] { ++continued; };
  popup->Show(goOn);
  EXPECT_EQ(W().time.timeScale, 0.0f);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FALSE(restart->Interactable());
  // At 30 frames per second 2.5 s is 75 frames, so 74 fall just short and the two below pass it.
  // The time scale is 0 throughout, so a fade on scaled time would never get there.
  Step(74);  // 2.47 s
  EXPECT_FALSE(restart->Interactable());
  Step(2);
  EXPECT_TRUE(restart->Interactable()) << "the fade ran on unscaled time";
  continueButton->Click();
  Step(2);
  Network().EndShownAd(true);
  Step(5);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(W().time.timeScale, 1.0f);
  EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(RewardedAdPopupTest, RestartEndsTheGame) {
  Step(17);
  int ended = 0;
  popup->OnEndGame += [&] { ++ended; };
  // No continue callback is given: the restart path has to work without one, and it must also set
  // the time scale back to 1.
  popup->Show(nullptr);
  popup->RestartGameNoADS();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(W().time.timeScale, 1.0f);
  EXPECT_FALSE(content->ActiveSelf());
}

}  // namespace
