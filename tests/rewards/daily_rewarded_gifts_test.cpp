// The gift chain on a small panel of three gifts (the first, a free one, one after
// a rewarded ad), with the device clock at 10:00 UTC and a stand-in ad network.
#include "common/world_fixture.h"

#include "analytics/firebase_init.h"
#include "app/back_manager.h"
#include "platform/sdk/analytics_service.h"
#include "platform/time/date_time_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "rewards/daily_rewarded_gifts.h"
#include "rewards/gift_ads.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Qor::RewardingSystem::GiftAds;

Engine::TimePoint At(const char* iso) {
  return *Engine::ParseDateTime(iso, "yyyy-MM-dd'T'HH:mm:ss'Z'").time;
}

class GiftsTest : public Testing::WorldFixture {
 protected:
  GiftsTest() {
    world->clock.SetOrigin(At("2027-01-01T10:00:00Z"));
    world->Store().SetInt("SelectedLanguage", 0);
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
    const int amounts[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) {
      GiftUIItem item;
      item.Root = Make(("Gift " + std::to_string(i)).c_str(), gifts->UIRoot);
      item.Holder = Make("Holder", item.Root)->AddComponent<Engine::UI::CanvasGroup>();
      item.GlowEffect = Make("Glow", item.Holder->GetSceneObject());
      Engine::SceneObject* collect = Make("Collect", item.Holder->GetSceneObject());
      item.CollectBttn = collect->AddComponent<Engine::UI::Button>();
      item.BttnLabel = Make("Label", collect)->AddComponent<Engine::UI::Label>();
      item.GiftAmount = amounts[i];
      item.IsFree = i == 1;
      gifts->UIItems.push_back(item);
    }
  }

  void Collect(int i) { gifts->UIItems[static_cast<size_t>(i)].CollectBttn->Click(); }
  int Next() const { return world->Store().GetInt("dg-lgc", 0); }
  int Cash() const { return world->Store().GetInt("Currency", 0); }

  DailyRewardedGifts* gifts = nullptr;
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

TEST_F(GiftsTest, AnAdGiftPaysOnlyOnceTheAdHasPaidOut) {
  Build();
  Collect(0);
  Collect(1);
  // no ad network yet: nothing happens
  Collect(2);
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(Cash(), 300);
  EXPECT_TRUE(log.Contains("no rewarded ad loaded for rewarded (daily_rewarded)"));

  // an ad network that pays out later
  Qor::VoidCallback earned;
  std::string asked;
  GiftAds::SetShowRewarded(
      [&](const std::string& adId, const std::string& placement, Qor::VoidCallback onEarned) {
        asked = adId + " " + placement;
        earned = std::move(onEarned);
      });
  Engine::Sdk::AnalyticsService::Of(*world).Configure({0.0, Engine::Sdk::DependencyStatus::Available});
  Make("Firebase")->AddComponent<FirebaseInit>();
  Step(2);
  Collect(2);
  EXPECT_EQ(asked, "rewarded daily_rewarded");
  EXPECT_EQ(Next(), 2);  // the ad is still showing
  ASSERT_TRUE(earned);
  earned();
  EXPECT_EQ(Next(), 3);
  EXPECT_EQ(Cash(), 600);
  EXPECT_FALSE(gifts->RedDot->ActiveSelf());  // all collected
  const auto& sent = Engine::Sdk::AnalyticsService::Of(*world).Received();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "ad_reward_complete");
  ASSERT_EQ(sent.back().parameters.size(), 1u);
  EXPECT_EQ(sent.back().parameters[0].name, "number");
  EXPECT_EQ(std::get<std::string>(sent.back().parameters[0].value), "2");
}

// The ad network may hold the reward callback past the menu's life.
TEST_F(GiftsTest, ARewardArrivingAfterTheMenuIsGoneDoesNothing) {
  Qor::VoidCallback earned;
  GiftAds::SetShowRewarded([&](const std::string&, const std::string&, Qor::VoidCallback onEarned) {
    earned = std::move(onEarned);
  });
  Build();
  Collect(0);
  Collect(1);
  Collect(2);
  ASSERT_TRUE(earned);
  world->DestroyImmediate(gifts->GetSceneObject());
  earned();
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(Cash(), 300);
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
