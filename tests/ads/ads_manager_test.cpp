// Initialization, the settings asset and banners.
#include "ads_fixture.h"

#include "ads/app_open_ad_manager.h"
#include "ads/banner_ad_display.h"
#include "ads/static_banner_ad.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

namespace {

using Tolven::Ads::AdsManager;
using Tolven::Ads::AdsSettings;
using Tolven::Ads::BannerAdUnit;

class AdsManagerTest : public Testing::AdsFixture {};

// Init is called twice before the network answers and once after it, and the count of
// initializations has to stay at 1 throughout. The loads are not counted until the 15 frames of
// the answer have passed.
TEST_F(AdsManagerTest, InitStartsTheNetworkOnceAndLoadsInOrderWhenReady) {
  Settings().TestDevices = {"device-1"};
  AddInterstitial("interstitial", "unit/i");
  AddRewarded("rewarded", "unit/r");
  AdsManager* manager = Make("[AdsManager]")->AddComponent<AdsManager>();
  manager->Init();
  manager->Init();
  EXPECT_EQ(Network().InitializeCalls(), 1);
  EXPECT_EQ(Network().GetRequestConfiguration().TestDeviceIds, std::vector<std::string>{"device-1"});
  Step(15);
  EXPECT_TRUE(manager->IsInitialized());
  // The test adds two units only; the third load comes from the AppOpenUnitId that the fixture
  // sets.
  EXPECT_EQ(Network().LoadsStarted(), 3) << "interstitial, rewarded, app-open";
  manager->Init();
  EXPECT_EQ(Network().InitializeCalls(), 1);
  EXPECT_TRUE(log.Contains("AdsManager OnInitialized"));
  EXPECT_TRUE(log.Contains("App-Open : LoadAd()"));
  // A load takes 15 frames; the two extra ones let its answer pass through the dispatcher.
  Step(17);
  EXPECT_TRUE(AdsManager::GetRewarded("rewarded")->IsLoaded());
  EXPECT_TRUE(AdsManager::GetInterstitial("interstitial")->IsLoaded());
}

// A bad value costs only itself: AutoInitialize falls back to true and MaxAdsPerSession to 3,
// because 99999999999 does not fit in 32 bits, while bad list entries are dropped and their
// neighbours kept.
TEST_F(AdsManagerTest, SettingsOfTheWrongTypeAreNamedAndTakeTheirDefaults) {
  const auto settings = AdsSettings::Parse(
      R"({"AutoInitialize": "yes", "TestDevices": ["a", 3],
          "RewardedAds": [{"Id": "rewarded", "MaxAdsPerSession": 99999999999}, 7],
          "AppOpenUnitId": "x/y"})",
      "test.json");
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->AutoInitialize);
  EXPECT_EQ(settings->TestDevices, std::vector<std::string>{"a"});
  ASSERT_EQ(settings->RewardedAds.size(), 1u);
  EXPECT_EQ(settings->RewardedAds[0]->MaxAdsPerSession, 3);
  EXPECT_EQ(settings->AppOpenUnitId, "x/y");
  EXPECT_TRUE(log.Contains("test.json: AutoInitialize must be true or false"));
  EXPECT_TRUE(log.Contains("test.json: TestDevices[1] must be a string"));
  EXPECT_TRUE(
      log.Contains("test.json: RewardedAds[0].MaxAdsPerSession must be a whole number in the 32-bit range"));
  EXPECT_TRUE(log.Contains("test.json: RewardedAds[1] must be a unit object; skipped"));
  // A root that is a list, or text that breaks off, gives no settings object at all.
  EXPECT_FALSE(AdsSettings::Parse("[1, 2]", "list.json"));
  EXPECT_FALSE(AdsSettings::Parse("{\"a\": ", "cut.json"));
}

TEST_F(AdsManagerTest, MissingSettingsFindNothingAndShowNothing) {
  AdsSettings::SetInstance(nullptr);
  Engine::Resources::SetOverrideDirectory({});
  // The built-in asset exists; a world without it is made by a failed parse.
  EXPECT_TRUE(AdsSettings::Instance()) << "the built-in Ads-Settings.json loads";
  AdsSettings::SetInstance(AdsSettings::Parse("null", "broken.json"));
  EXPECT_FALSE(AdsManager::ShowRewarded("rewarded", nullptr, nullptr));
}

TEST_F(AdsManagerTest, BannerSizesFollowTheEnumeration) {
  // Every case sets the custom size, but only 5 uses it and gives 320 by 100. The values 9 and -1
  // come out as 320 by 50, the same as 0.
  struct Case {
    int size;
    Engine::Sdk::MobileAds::AdSize expected;
  } cases[] = {{0, {320, 50}},  {1, {300, 250}}, {3, {728, 90}},
               {5, {320, 100}}, {9, {320, 50}},  {-1, {320, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    BannerAdUnit unit;
    unit.AdUnitSize = static_cast<BannerAdUnit::BannerAdSize>(c.size);
    unit.CustomWidth = 320;
    unit.CustomHeight = 100;
    unit.LoadAd();
    EXPECT_EQ(unit.AdBannerView->Size(), c.expected);
  }
}

TEST_F(AdsManagerTest, BannerShowsOnTheFirstEnableOnlyAndShowBringsItBack) {
  Engine::SceneObject* host = Make("Banner");
  auto* display = host->AddComponent<Tolven::Ads::BannerAdDisplay>();
  // Nothing here calls LoadAd or Show: enabling the display is enough to load the banner and make
  // it visible.
  Step(17);
  ASSERT_TRUE(display->AdUnit->AdBannerView);
  EXPECT_TRUE(display->AdUnit->AdBannerView->IsVisible());
  EXPECT_TRUE(display->AdUnit->IsLoaded());
  host->SetActive(false);
  EXPECT_FALSE(display->AdUnit->AdBannerView->IsVisible());
  host->SetActive(true);
  EXPECT_FALSE(display->AdUnit->AdBannerView->IsVisible()) << "only the first enable shows";
  display->Show();
  EXPECT_TRUE(display->AdUnit->AdBannerView->IsVisible());
  // This shared pointer keeps the view object alive after its host is destroyed, so that
  // IsDestroyed can still be asked.
  auto view = display->AdUnit->AdBannerView;
  W().Destroy(host);
  Step(1);
  EXPECT_TRUE(view->IsDestroyed());
}

TEST_F(AdsManagerTest, BannerEventsAfterItsDisplayIsGoneDoNothing) {
  Engine::SceneObject* host = Make("Banner");
  auto* display = host->AddComponent<Tolven::Ads::BannerAdDisplay>();
  int loaded = 0;
  display->AdUnit->OnAdLoaded += [&] { ++loaded; };
  // Holds the unit, and with it the OnAdLoaded handler, past the end of the display. An answer
  // that still got through would therefore raise the count, within the 20 frames that cover a
  // 15-frame load.
  std::shared_ptr<BannerAdUnit> keep = display->AdUnit;
  W().Destroy(host);
  Step(20);
  EXPECT_EQ(loaded, 0) << "the destroyed view's load answers nothing";
}

// Both components exist before the first frame is stepped, and the instance is still the one
// created first.
TEST_F(AdsManagerTest, ASecondStaticBannerDoesNotReplaceTheFirst) {
  auto* first = Make("Banner A")->AddComponent<Tolven::Ads::StaticBannerAd>();
  auto* second = Make("Banner B")->AddComponent<Tolven::Ads::StaticBannerAd>();
  Step(1);
  EXPECT_EQ(Tolven::Ads::StaticBannerAd::Instance(), first);
  EXPECT_NE(first, second);
}

}  // namespace
