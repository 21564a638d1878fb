// Interstitials through the helper: the every-third-time rule, the reload that
// the show starts, and the sound around a shown ad.
#include "ads_fixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Sdk::MobileAds::FullScreenAd;
using Tolven::Ads::AdsHelper;
using Tolven::Ads::InterstitialAdUnit;

// Replaces the fixture's held ads with ones that close by themselves after 0.2 s, or 6 frames; a
// test that needs the ad to stay sets Hold again.
class InterstitialAdUnitTest : public Testing::AdsFixture {
 protected:
  InterstitialAdUnitTest() : unit(AddInterstitial("in-game", "unit/i")) {
    Network().Script().All().ending = Engine::Sdk::AdEnding::CloseEarly;
    Network().Script().All().viewSeconds = 0.2;
    unit.LoadAd();
    Step(17);
  }
  // Stays valid when a test adds more units, because the settings list owns each one through a
  // unique_ptr.
  InterstitialAdUnit& unit;
};

// With the rule on, the first show comes at request 3 and then at every second one, and these
// shows send no analytics event. With it off, all eight requests show and each sends one.
TEST_F(InterstitialAdUnitTest, EveryNTimesShowsOnTheThirdFifthAndSeventhRequest) {
  struct Case {
    bool everyN;
    std::vector<int> shownAt;
    int interstitialEvents;
  } cases[] = {{true, {3, 5, 7}, 0}, {false, {1, 2, 3, 4, 5, 6, 7, 8}, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.everyN ? "every third time" : "every time");
    // The counter is shared by all requests, so each case starts it from 0.
    AdsHelper::InterstitialAdsShowRate.Set(0);
    const size_t sentBefore = Sent().size();
    std::vector<int> shown;
    for (int request = 1; request <= 8; ++request) {
      if (AdsHelper::ShowInterstitial("in-game", c.everyN, "none")) {
        shown.push_back(request);
        EXPECT_TRUE(Muted());
      }
      // The sum is 0.2 + 1 + 0.5 = 1.7 s, or 51 frames, so 60 leave a margin.
      Step(60);  // closed after 0.2 s; the reload's second; the next ad's load
      EXPECT_FALSE(Muted()) << "request " << request;
      ASSERT_TRUE(unit.IsLoaded()) << "request " << request;
    }
    EXPECT_EQ(shown, c.shownAt);
    EXPECT_EQ(static_cast<int>(Sent().size() - sentBefore), c.interstitialEvents);
  }
}

TEST_F(InterstitialAdUnitTest, ShowStartsTheReloadButKeepsTheCloseHandlersUntilTheClose) {
  Network().Script().All().ending = Engine::Sdk::AdEnding::Hold;
  ASSERT_TRUE(AdsHelper::ShowInterstitial("in-game", false, "none"));
  EXPECT_FALSE(unit.IsLoaded());
  Step(90);  // three seconds on screen: frames run here, where a device would hold them
  EXPECT_TRUE(Muted());
  const int loads = Network().LoadsStarted();
  Network().EndShownAd(false);
  Step(3);
  EXPECT_FALSE(Muted()) << "the helper's unmute survived the reload's wait";
  // Six frames after the close are far less than the reload's second, so that wait already ran
  // while the ad was on screen.
  Step(3);
  EXPECT_EQ(Network().LoadsStarted(), loads + 1);
}

TEST_F(InterstitialAdUnitTest, ShowFailureCountsAsACloseAndUnmutes) {
  Network().Script().All().showFailure = "activity gone";
  // The call still returns true, because the failure is reported only afterwards.
  EXPECT_TRUE(AdsHelper::ShowInterstitial("in-game", false, "none"));
  Step(3);
  EXPECT_FALSE(Muted());
}

TEST_F(InterstitialAdUnitTest, UnknownIdShowsNothingAndLogsNothing) {
  EXPECT_FALSE(AdsHelper::ShowInterstitial("In-Game", false, "none")) << "ids are case-sensitive";
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Muted());
}

TEST_F(InterstitialAdUnitTest, MuteSwitchOffLeavesTheMixerAlone) {
  AdsHelper::MuteWhenAdsLoaded.Set(false);
  EXPECT_TRUE(AdsHelper::ShowInterstitial("in-game", false, "none"));
  EXPECT_FALSE(Muted());
  EXPECT_FALSE(log.Contains("[GlobalRefs]"));
}

// A duplicate id is accepted into the list, but the lookup returns the unit added first.
TEST_F(InterstitialAdUnitTest, FirstOfTwoEqualIdsIsUsed) {
  InterstitialAdUnit& second = AddInterstitial("in-game", "unit/other");
  EXPECT_EQ(Tolven::Ads::AdsManager::GetInterstitial("in-game"), &unit);
  EXPECT_NE(&second, &unit);
}

}  // namespace
