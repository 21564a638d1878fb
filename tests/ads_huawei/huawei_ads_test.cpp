// The second network's wrappers against its simulation. Callbacks run on the
// network's SDK thread; the tests hand them to the main thread as a game must.
#include "ads/huawei/huawei_interstitial_ad.h"
#include "ads/huawei/huawei_rewarded_ad.h"
#include "ads/huawei/util.h"
#include "core/main_thread_dispatcher.h"
#include "platform/sdk/store_ads.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Engine::Sdk::StoreAds::AdNetwork;
using Tolven::Ads::Huawei::HuaweiInterstitialAd;
using Tolven::Ads::Huawei::HuaweiRewardedAd;

// Drives the rewarded and interstitial wrappers through load, show and close on a simulated ad
// network. The constructor adds the dispatcher that carries callbacks to the main thread and tells
// the network to hold a shown ad open, so a test decides with EndShownAd when and how it ends.
// Callbacks built by Count post their increments to that dispatcher, so a counter is worth reading
// only after a later Step has run the queue.
class HuaweiAdsTest : public Testing::WorldFixture {
 protected:
  HuaweiAdsTest() {
    Make("[MainThreadDispatcher]")->AddComponent<Qor::Common::MainThreadDispatcher>();
    AdNetwork::Current().Script().All().ending = Engine::Sdk::AdEnding::Hold;
  }
  // A callback that counts on the main thread, as game code would.
  Qor::VoidCallback Count(int& counter) {
    Qor::VoidCallback cb;
    // Both the counter and the fixture are captured by reference, so the counter must outlive any
    // event that can still arrive.
    cb += [&counter, this] {
      // The flag latches: once one callback has run on the main thread, later ones on the SDK
      // thread can't clear it.
      ranOnMainThread = ranOnMainThread || std::this_thread::get_id() == mainThread;
      Qor::Common::MainThreadDispatcher::Invoke([&counter] { ++counter; });
    };
    return cb;
  }
  std::thread::id mainThread = std::this_thread::get_id();
  bool ranOnMainThread = false;  // true if a callback ran on the main thread
};

TEST_F(HuaweiAdsTest, RewardIsPaidForTheWatchedAdOnlyAndOnSdkThread) {
  HuaweiRewardedAd ad("hw-rewarded");
  int loaded = 0, paid = 0, closed = 0;
  ad.OnAdLoaded = Count(loaded);
  ad.OnUserEarnedReward = Count(paid);
  ad.OnAdClosed = Count(closed);
  // The paid column is a running total over both rounds: the watched ad takes it from 0 to 1, and
  // the ad closed early must leave it at 1.
  struct Case {
    bool watched;
    int paid;
  } cases[] = {{true, 1}, {false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched ? "watched" : "closed early");
    // The same wrapper loads again in the second round, so closing an ad must leave it ready for
    // another load.
    ad.LoadAd();
    Step(17);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    Step(2);
    AdNetwork::Current().EndShownAd(c.watched);
    Step(3);
    EXPECT_EQ(paid, c.paid);
  }
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(loaded, 2);
  EXPECT_FALSE(ranOnMainThread);
  EXPECT_TRUE(log.Contains("OnAdLoaded Qor Qor"));
  EXPECT_TRUE(log.Contains("RewardAdStatusListener: HUAWEI REWARDED Closed"));
  EXPECT_TRUE(log.Contains("RewardAdStatusListener onRewarded"));
}

TEST_F(HuaweiAdsTest, LoadFailuresCarryTheCodeInTheLogLine) {
  // The error is set for all placements, so one script makes both wrappers fail, and code 2 has to
  // turn up in two differently worded log lines.
  AdNetwork::Current().Script().All().loadError = Engine::Sdk::AdLoadError{2, "network"};
  HuaweiRewardedAd rewarded("hw-r");
  HuaweiInterstitialAd interstitial("hw-i");
  int failed = 0;
  rewarded.OnAdFailedToLoad = Count(failed);
  interstitial.OnAdFailedToLoad = Count(failed);
  rewarded.LoadAd();
  interstitial.LoadAd();
  Step(17);
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(log.Contains("RewardAdLoadListener onRewardAdFailedToLoad 2"));
  EXPECT_TRUE(log.Contains("Ad failed to load with error code 2."));
}

TEST_F(HuaweiAdsTest, InterstitialLoadWhileLoadingDoesNothing) {
  HuaweiInterstitialAd ad("hw-i");
  int loaded = 0, opened = 0, closedCount = 0;
  ad.OnAdLoaded = Count(loaded);
  ad.OnAdOpening = Count(opened);
  ad.OnAdClosed = Count(closedCount);
  ad.LoadAd();
  // The first load is still in flight because no frame has passed; a second request that got
  // through would make loaded 2.
  ad.LoadAd();
  Step(17);
  EXPECT_EQ(loaded, 1);
  ad.LoadAd();  // loaded: nothing either
  Step(17);
  EXPECT_EQ(loaded, 1);
  ad.Show();
  Step(2);
  AdNetwork::Current().EndShownAd(false);
  Step(3);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closedCount, 1);
  EXPECT_TRUE(log.Contains("Ad Opened"));
}

TEST_F(HuaweiAdsTest, ToastOnlyWhenSwitchedOn) {
  // The off case goes first, so the toast counted in the second pass can only come from the load
  // made with the switch on.
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    Tolven::Ads::Huawei::Util::ToastEnabled->store(enabled);
    HuaweiInterstitialAd ad("hw-i");
    ad.LoadAd();
    Step(17);
    const auto toasts = AdNetwork::Current().Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "AdListener onAdLoaded"), enabled ? 1 : 0);
  }
}

TEST_F(HuaweiAdsTest, EventsAfterTheWrapperIsGoneDoNothing) {
  int loaded = 0;
  {
    HuaweiRewardedAd ad("hw-r");
    ad.OnAdLoaded = Count(loaded);
    ad.LoadAd();
  }
  // Runs past the 17 frames the other tests give a load, so the answer falls due after the wrapper
  // has been destroyed.
  Step(20);
  EXPECT_EQ(loaded, 0);
}

}  // namespace
