#pragma once
// A rewarded interstitial of the first network: loaded through the SDK's static
// load, whose completion hands over the ad. Its log lines are written on the SDK
// thread as the events arrive; holding the ad and every callback happen on the
// main thread through the dispatcher, like the other units (the completion
// registers handlers and writes the unit, which only the main thread may do).
//
// One reward per show, no close without a show, nothing after the unit died: as
// RewardedAdUnit. Main thread only.
#include "ads/ad_unit_base.h"
#include "core/callbacks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tolven::Ads {

class RewardedInterstitialAdUnit : public AdUnitBase {
 public:
  using UserEarnedReward = Engine::Delegate<const std::string&, double>;  // type, amount

  std::string Id;
  std::string IosUnitId;
  std::string AndroidUnitId;
  bool AutoReload = true;
  bool EnforceCapping = false;
  int32_t MaxAdsPerSession = 3;
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdFailedToShow;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  UserEarnedReward OnUserEarnedReward;
  std::shared_ptr<Engine::Sdk::MobileAds::RewardedInterstitialAd> rewardedInterstitialAd;
  int32_t adsDisplayed = 0;  // counted per show that opens
  bool adLoaded = false;

  RewardedInterstitialAdUnit();
  ~RewardedInterstitialAdUnit() override;

  bool IsLoaded() const { return rewardedInterstitialAd && adLoaded; }
  void LoadAd() override;
  bool ShowAd() override;
  bool IsShowing() const { return showing; }

 private:
  using Link = detail::UnitLink<RewardedInterstitialAdUnit>;
  using Ad = Engine::Sdk::MobileAds::RewardedInterstitialAd;
  using Source = std::weak_ptr<Ad>;
  enum class Kind { FailedToPresent, DidPresent, DidDismiss };

  void ReLoadAd();
  void Hold(std::shared_ptr<Ad> ad);
  static void Handle(const std::shared_ptr<Link>& link, const Source& source, Kind kind,
                     const Engine::Sdk::MobileAds::AdError* error);
  void Publish(Kind kind);

  std::shared_ptr<Link> link;
  uint64_t loadSerial = 0;  // completions of an earlier load are dropped
  bool showing = false;
  bool rewardPending = false;
};

}  // namespace Tolven::Ads
