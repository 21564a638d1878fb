// The gift chain on a small panel of three gifts (the first, a free one, one after
// a rewarded ad), with the device clock at 10:00 UTC, on the ad layer with the
// simulated network (a shown ad stays up until the test ends it).
#include "ads/ads_fixture.h"

#include "ads/no_ads_message.h"
#include "app/back_manager.h"
#include "platform/sdk/analytics_service.h"
#include "platform/time/date_time_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "rewards/daily_rewarded_gifts.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

Engine::TimePoint At(const char* iso) {
  return *Engine::ParseDateTime(iso, "yyyy-MM-dd'T'HH:mm:ss'Z'").time;
}

class GiftsTest : public Testing::AdsFixture {
 protected:
  GiftsTest() {
    // the ad layer's set-up has run a second already: the device clock reads 10:00 now
    // (UtcNow is the origin, 2027-01-01 00:00 by default, plus the time run)
    world->clock.SetOrigin(At("2027-01-01T10:00:00Z") - (world->clock.UtcNow() - At("2027-01-01T00:00:00Z")));
    world->Store().SetInt("SelectedLanguage", 0);
    AddRewarded("rewarded", "unit/r");  // not loaded until a test loads it
  }

  // The menu as the scene builds it: a host with the gifts component and its
  // widgets; the panel opened (without tweens) unless asked not to.
  DailyRewardedGifts* Build(bool openPanel = true) {
    BuildClosed();
    if (openPanel) gifts->OpenPanelAsStatic();
    return gifts;
  }
  void BuildClosed() {
    Engine::World::LifecycleBatch batch(*world);
    Engine::SceneObject* host = Make("Gifts");
    gifts = host->AddComponent<DailyRewardedGifts>();
    gifts->UIRoot = Make("Panel", host);
    open = Make("Open", host)->AddComponent<Engine::UI::Button>();
    gifts->OpenBttn = open;
    gifts->RedDot = Make("Red Dot", host);
    gifts->TimerTxt = Make("Timer", gifts->UIRoot)->AddComponent<Engine::UI::Label>();
    Engine::SceneObject* notice = Make("Notice", gifts->UIRoot);
    noticeGroup = notice->AddComponent<Engine::UI::CanvasGroup>();
    noticeGroup->SetAlpha(0);
    auto* message = notice->AddComponent<NoAdsMessage>();
    message->NoAdsAvailableRect = notice;
    message->NoAdsAvailableGroup = noticeGroup;
    gifts->NoAdsAvailableMessage = message;
    gifts->NoAdsShowYPos = 500;
    const int amounts[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) {
      GiftUIItem item;
      item.Root = Make(("Gift " + std::to_string(i)).c_str(), gifts->UIRoot);
      item.Holder = Make("Holder", item.Root)->AddComponent<Engine::UI::CanvasGroup>();
      item.GlowEffect = Make("Glow", item.Holder->GetSceneObject());
      Engine::SceneObject* collect = Make("Collect", item.Holder->GetSceneObject());
      item.CollectBttn = collect->AddComponent<Engine::UI::Button>();
      item.BttnLabel = Make("Label", collect)->AddComponent<Engine::UI::Label>();
      item.MessagePos = Make("Message", item.Holder->GetSceneObject());
      item.MessagePos->SetPosition({100.0f * static_cast<float>(i), 50, 0});
      item.GiftAmount = amounts[i];
      item.IsFree = i == 1;
      gifts->UIItems.push_back(item);
    }
  }

  void Collect(int i) { gifts->UIItems[static_cast<size_t>(i)].CollectBttn->Click(); }
  int Next() const { return world->Store().GetInt("dg-lgc", 0); }
  int Cash() const { return world->Store().GetInt("Currency", 0); }
  long SentCount(const std::string& name) const {
    const std::vector<std::string> names = Sent();
    return std::count(names.begin(), names.end(), name);
  }
  void LoadAd() {
    Settings().RewardedAds[0]->LoadAd();
    Step(17);  // the network answers after 0.5 s
    ASSERT_TRUE(Settings().RewardedAds[0]->IsLoaded());
  }

  DailyRewardedGifts* gifts = nullptr;
  Engine::UI::CanvasGroup* noticeGroup = nullptr;
  Engine::UI::Button* open = nullptr;
};

TEST_F(GiftsTest, OnAFirstRunTheFirstGiftIsFreeAndTheRedDotShows) {
  Build();
  EXPECT_TRUE(gifts->IsAvailable());
  EXPECT_TRUE(gifts->RedDot->ActiveSelf());
  EXPECT_FALSE(gifts->TimerTxt->GetSceneObject()->ActiveSelf());  // the caption shows while the first is next
  EXPECT_TRUE(gifts->UIItems[0].CollectBttn->Interactable());
  EXPECT_FALSE(gifts->UIItems[1].CollectBttn->GetSceneObject()->ActiveSelf());
  Collect(0);
  EXPECT_EQ(Cash(), 100);
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(world->Store().GetString("dg-lc"), "01/01/2027 10:00:00.000000 AM");
  EXPECT_EQ(gifts->UIItems[0].BttnLabel->Text(), "Collected");
  EXPECT_EQ(gifts->UIItems[1].BttnLabel->Text(), "Collect");
  EXPECT_TRUE(gifts->TimerTxt->GetSceneObject()->ActiveSelf());
}

TEST_F(GiftsTest, TheCountdownTicksOnceASecondFromJustUnderTheWindow) {
  Build();
  Collect(0);
  Step(31);  // the next tick, a second on
  EXPECT_EQ(gifts->TimerTxt->Text(), "07:59:59");
  Step(30 * 60);
  EXPECT_EQ(gifts->TimerTxt->Text(), "07:58:59");
}

TEST_F(GiftsTest, OnlyTheNextGiftCanBeCollectedAndAFreeOneAdvancesTheChain) {
  Build();
  Collect(1);  // not yet its turn
  Collect(2);
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(Cash(), 0);
  Collect(0);
  Collect(0);  // already collected
  Collect(1);  // free
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(Cash(), 300);
  EXPECT_TRUE(gifts->UIItems[2].GlowEffect->ActiveSelf());
  EXPECT_FALSE(gifts->UIItems[1].GlowEffect->ActiveSelf());
}

TEST_F(GiftsTest, WithoutALoadedAdTheNoticeShowsAtTheGiftAndTheChainStays) {
  Build();
  Collect(0);
  Collect(1);
  Collect(2);
  Step(15);  // 0.5 s: the notice is in
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(Cash(), 300);
  EXPECT_FLOAT_EQ(noticeGroup->Alpha(), 1.0f);
  // at the third gift's message place (the gifts' are 100 apart; the card grows a little as the next one)
  EXPECT_NEAR(noticeGroup->GetSceneObject()->Position().x, 200.0f, 5.0f);
  EXPECT_FALSE(Muted());
  EXPECT_EQ(SentCount("rewarded_ad_show"), 0);
}

TEST_F(GiftsTest, AnAdClosedEarlyPaysNothingAndAWatchedOnePaysOnceAndLogsItsPosition) {
  Build();
  Collect(0);
  Collect(1);
  LoadAd();
  Collect(2);
  EXPECT_TRUE(Muted()) << "the ad is on screen";
  EXPECT_FLOAT_EQ(noticeGroup->Alpha(), 0.0f) << "no notice over a loaded ad";
  Network().EndShownAd(false);  // closed early
  Step(5);
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(Cash(), 300);
  EXPECT_FALSE(Muted());

  Step(31);  // the unit reloads a second after the close
  LoadAd();
  Collect(2);
  Network().EndShownAd(true);
  Step(5);
  EXPECT_EQ(Next(), 3);
  EXPECT_EQ(Cash(), 600);
  EXPECT_FALSE(gifts->RedDot->ActiveSelf());  // all collected
  EXPECT_EQ(gifts->UIItems[2].BttnLabel->Text(), "Collected");
  const auto& sent = Engine::Sdk::AnalyticsService::Of(*world).Received();
  const auto complete =
      std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.name == "ad_reward_complete"; });
  ASSERT_NE(complete, sent.end());
  ASSERT_EQ(complete->parameters.size(), 1u);
  EXPECT_EQ(complete->parameters[0].name, "number");
  EXPECT_EQ(std::get<std::string>(complete->parameters[0].value), "2");
  EXPECT_EQ(SentCount("ad_reward_complete"), 1);
  EXPECT_EQ(SentCount("rewarded_ad_show"), 2);
}

// The ad network holds the reward callback past the menu's life.
TEST_F(GiftsTest, ARewardArrivingAfterTheMenuIsGoneDoesNothing) {
  Build();
  Collect(0);
  Collect(1);
  LoadAd();
  Collect(2);
  world->DestroyImmediate(gifts->GetSceneObject());
  Network().EndShownAd(true);
  Step(5);
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(Cash(), 300);
  EXPECT_FALSE(Muted());
}

TEST_F(GiftsTest, AfterTheWindowTheGiftsAreClosedAndTheNextMenuStartsTheChainAgain) {
  Build();
  Collect(0);  // at 10:00: the window closes at 18:00
  world->clock.Advance(8h + 1s);
  Collect(1);
  EXPECT_EQ(Next(), 1);
  EXPECT_FALSE(gifts->IsAvailable());

  // the menu is built again after 18:00
  world->DestroyImmediate(gifts->GetSceneObject());
  Build();
  EXPECT_EQ(Next(), 0);
  EXPECT_TRUE(gifts->IsAvailable());
  Collect(0);
  EXPECT_EQ(Cash(), 200);
}

TEST_F(GiftsTest, AStampThatDoesNotParseOpensTheWindowNow) {
  world->Store().SetString("dg-lc", "yesterday");
  world->Store().SetInt("dg-lgc", 2);
  Build();
  EXPECT_TRUE(log.Contains("the stored \"dg-lc\" is not a stamp"));
  EXPECT_TRUE(gifts->IsAvailable());
  EXPECT_EQ(Next(), 2);  // the chain's place is kept
  EXPECT_EQ(world->Store().GetString("dg-lc"), "yesterday");
}

TEST_F(GiftsTest, ChangingTheLanguageRefreshesTheCaptions) {
  Build();
  EXPECT_EQ(gifts->UIItems[0].BttnLabel->Text(), "Collect");
  Marlo::GameSettings::SetSelectedLanguage(Marlo::Language::Arabic);
  EXPECT_NE(gifts->UIItems[0].BttnLabel->Text(), "Collect");
  Marlo::GameSettings::SetSelectedLanguage(Marlo::Language::English);
  EXPECT_EQ(gifts->UIItems[0].BttnLabel->Text(), "Collect");
}

TEST_F(GiftsTest, ThePanelOpensAnimatedWithTheBackKeyLockedOrStaticWithout) {
  Build(false);
  EXPECT_FALSE(gifts->UIRoot->ActiveSelf());
  open->Click();
  EXPECT_TRUE(gifts->UIRoot->ActiveSelf());
  EXPECT_FALSE(Qor::BackManager::CanBack());  // locked while it animates
  Step(45);
  EXPECT_TRUE(Qor::BackManager::CanBack());
  Qor::BackManager::PerformBack();  // the close action the open pushed
  EXPECT_FALSE(Qor::BackManager::CanBack());
  Step(45);
  EXPECT_FALSE(gifts->UIRoot->ActiveSelf());

  UIAnimation::UIAnimator::UseTweenAnimation.Set(false);
  open->Click();
  EXPECT_TRUE(gifts->UIRoot->ActiveSelf());
  EXPECT_TRUE(Qor::BackManager::CanBack());
  EXPECT_EQ(gifts->UIItems[2].Holder->Alpha(), 1.0f);
  Qor::BackManager::PerformBack();
  EXPECT_FALSE(gifts->UIRoot->ActiveSelf());
  EXPECT_TRUE(Qor::BackManager::CanBack());
}

TEST_F(GiftsTest, FewerThanTwoGiftsIsAnErrorAndNothingRuns) {
  {
    Engine::World::LifecycleBatch batch(*world);
    gifts = Make("Gifts")->AddComponent<DailyRewardedGifts>();
    gifts->UIItems.resize(1);
    gifts->RedDot = Make("Red Dot");
    gifts->RedDot->SetActive(false);
  }
  EXPECT_TRUE(log.Contains("Daily gifts must be 2 or more"));
  Step(60);
  EXPECT_FALSE(gifts->RedDot->ActiveSelf());
  EXPECT_FALSE(world->Store().HasKey("dg-lgc"));
}

}  // namespace
