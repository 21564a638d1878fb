// Rewarded units through the helper, as the game's buttons use them: sequences of
// network events, the normal ones and the stray ones real networks send, against
// what the game must end up with (paid once, sound back, the next ad loading).
//
// Frames at 30 per second; loads answer after 15 frames; an event raised at a
// frame's join reaches the game's callbacks in the next frame's dispatcher drain.
#include "ads_fixture.h"

#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::Sdk::MobileAds::FullScreenAd;
using Tolven::Ads::AdsHelper;
using Tolven::Ads::AdsManager;
using Tolven::Ads::RewardedAdUnit;

class RewardedAdUnitTest : public Testing::AdsFixture {
 protected:
  RewardedAdUnitTest() : unit(AddRewarded("rewarded", "unit/1")) {}

  // Loads the unit and waits for the answer.
  void Load() {
    unit.LoadAd();
    Step(17);
  }
  bool Show() {
    Qor::VoidCallback pay;
    pay += [this] { ++paid; };
    return AdsHelper::ShowRewarded("rewarded", "test_placement", pay, nullptr);
  }

 public:
  RewardedAdUnit& unit;
  int paid = 0;
};

TEST_F(RewardedAdUnitTest, EventSequencesEndPaidAtMostOnceAndNeverMuted) {
  using Action = std::function<void(RewardedAdUnitTest&)>;
  const auto watch = [](RewardedAdUnitTest& t) { t.Network().EndShownAd(true); };
  const auto closeEarly = [](RewardedAdUnitTest& t) { t.Network().EndShownAd(false); };
  const auto stray = [](FullScreenAd::Event e) {
    return [e](RewardedAdUnitTest& t) { t.unit.rewardedAd->SimulateEvent(e); };
  };
  struct Case {
    const char* name;
    std::vector<Action> afterShow;  // each followed by 3 frames
    int paid;
    bool reloads;  // a new ad is loading 1 s after
    std::vector<std::string> sent;
  } cases[] = {
      {"watched to the end pays once and reloads",
       {watch},
       1,
       true,
       {"rewarded_ad_show", "rewarded_ad_earned"}},
      {"closed early pays nothing and reloads", {closeEarly}, 0, true, {"rewarded_ad_show"}},
      {"a second reward after the close is dropped",
       {watch, stray(FullScreenAd::Event::Reward)},
       1,
       true,
       {"rewarded_ad_show", "rewarded_ad_earned"}},
      {"a late reward after an early close is paid once",
       {closeEarly, stray(FullScreenAd::Event::Reward), stray(FullScreenAd::Event::Reward)},
       1,
       true,
       {"rewarded_ad_show", "rewarded_ad_earned"}},
      {"a second close does not reload twice",
       {watch, stray(FullScreenAd::Event::Closed)},
       1,
       true,
       {"rewarded_ad_show", "rewarded_ad_earned"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    paid = 0;
    const size_t sentBefore = Sent().size();
    const int loadsBefore = Network().LoadsStarted();
    ASSERT_TRUE(unit.IsLoaded());
    ASSERT_TRUE(Show());
    EXPECT_TRUE(Muted());
    Step(2);
    for (const auto& step : c.afterShow) {
      step(*this);
      Step(3);
    }
    EXPECT_EQ(paid, c.paid);
    EXPECT_FALSE(Muted());
    Step(30);  // the reload's second of game time
    EXPECT_EQ(Network().LoadsStarted() - loadsBefore, c.reloads ? 1 : 0);
    EXPECT_FALSE(unit.OnAdClosed) << "the reload clears the callbacks of the last show";
    const std::vector<std::string> all = Sent();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(sentBefore), all.end()), c.sent);
    Step(17);  // the next ad has loaded
  }
}

TEST_F(RewardedAdUnitTest, NotLoadedShowsNothingMutesNothingAndLogsNothing) {
  Network().Script().All().fill = false;
  Load();
  EXPECT_FALSE(unit.IsLoaded());
  EXPECT_FALSE(Show());
  EXPECT_FALSE(Muted());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RewardedAdUnitTest, ShowFailureUnmutesAndDoesNotReload) {
  Network().Script().All().showFailure = "the view could not be made";
  Load();
  const int loads = Network().LoadsStarted();
  EXPECT_TRUE(Show());  // the network refuses after the call
  Step(3);
  EXPECT_FALSE(Muted());
  Step(60);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Network().LoadsStarted(), loads);
  EXPECT_TRUE(log.Contains("AdsManager:: HandleOnAdFailedToShow"));
}

TEST_F(RewardedAdUnitTest, CloseWithoutAShowIsIgnored) {
  Load();
  const int loads = Network().LoadsStarted();
  Qor::VoidCallback closed;
  int closes = 0;
  closed += [&] { ++closes; };
  unit.OnAdClosed += closed;
  unit.rewardedAd->SimulateEvent(FullScreenAd::Event::Closed);
  Step(40);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(Network().LoadsStarted(), loads);
  EXPECT_TRUE(unit.IsLoaded());
  EXPECT_TRUE(log.Contains("a close without a show; ignored."));
}

TEST_F(RewardedAdUnitTest, TwoShowsInOneFrameShowOnceAndPayOnce) {
  Load();
  EXPECT_TRUE(Show());
  EXPECT_FALSE(Show()) << "the ad on screen is no longer loaded";
  Step(2);
  Network().EndShownAd(true);
  Step(3);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(Muted());
}

TEST_F(RewardedAdUnitTest, ShowRefusedByTheCapLeavesTheSoundOn) {
  // The helper mutes before the unit decides; a refusal used to leave the game silent.
  unit.EnforceCapping = true;
  unit.MaxAdsPerSession = 0;
  Load();
  EXPECT_FALSE(Show());
  EXPECT_FALSE(Muted());
}

TEST_F(RewardedAdUnitTest, EventsAfterTheUnitIsGoneDoNothingAndLeaveTheSoundOn) {
  Load();
  ASSERT_TRUE(Show());
  Step(2);
  Network().EndShownAd(true);
  // The settings are replaced while the reward and close are under way.
  Tolven::Ads::AdsSettings::SetInstance(std::make_unique<Tolven::Ads::AdsSettings>());
  Step(40);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(Muted());
}

TEST_F(RewardedAdUnitTest, ALoadAnsweredDuringASceneLoadReachesTheUnit) {
  W().RegisterScene("Other", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Other Root"); });
  unit.LoadAd();
  Step(10);
  W().LoadSceneAsync("Other");
  Step(20);
  EXPECT_TRUE(unit.IsLoaded());
}

TEST_F(RewardedAdUnitTest, AutoReloadOffKeepsEveryCloseHandler) {
  unit.AutoReload = false;
  int closes = 0;
  Qor::VoidCallback closed;
  closed += [&] { ++closes; };
  for (int show = 1; show <= 2; ++show) {
    SCOPED_TRACE(show);
    unit.LoadAd();
    Step(17);
    ASSERT_TRUE(AdsManager::ShowRewarded("rewarded", nullptr, closed));
    Step(2);
    Network().EndShownAd(false);
    Step(40);
  }
  EXPECT_EQ(closes, 1 + 2) << "the first show's handler runs again at the second close";
}

TEST_F(RewardedAdUnitTest, SixteenUnitsLoadingAtOnce) {
  std::vector<RewardedAdUnit*> units;
  for (int i = 0; i < 16; ++i)
    units.push_back(&AddRewarded("r" + std::to_string(i), "unit/r" + std::to_string(i)));
  int loaded = 0;
  for (RewardedAdUnit* u : units) {
    u->OnAdLoaded += [&] { ++loaded; };
    u->LoadAd();
  }
  Step(17);
  EXPECT_EQ(loaded, 16);
  for (RewardedAdUnit* u : units)
    EXPECT_TRUE(u->IsLoaded());
  int paid = 0;
  Qor::VoidCallback pay;
  pay += [&] { ++paid; };
  ASSERT_TRUE(AdsHelper::ShowRewarded("r7", "p", pay, nullptr));
  AdsHelper::ShowRewarded("r8", "p", pay, nullptr);  // the network refuses it behind r7
  Step(3);
  EXPECT_TRUE(Muted()) << "r8's refusal must not bring the sound back over r7";
  Network().EndShownAd(true);
  Step(40);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(Muted()) << "the second show, refused behind the first, must not leave the sound off";
}

}  // namespace
