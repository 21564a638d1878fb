#pragma once
// A rewarded ad of the first network, found by Id through AdsManager. It loads,
// says whether it is ready, shows, reloads one second (game time) after a close
// with all its callbacks cleared, and re-publishes the SDK's events, which arrive on
// the SDK thread, as its callbacks on the main thread (one frame or more later).
//
// One show pays at most one reward: a reward event for a show already rewarded,
// or for no show, is dropped; so is a close without a show. Events of an SDK
// object the unit has replaced, or that arrive after the unit died, do nothing.
// Main thread only (the SDK-thread handlers touch nothing of the unit).
#include "ads/ad_unit_base.h"
#include "core/callbacks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tolven::Ads {

class RewardedAdUnit : public AdUnitBase {
 public:
  using UserEarnedReward = Engine::Delegate<const std::string&, double>;  // type, amount

  std::string Id;
  std::string IosUnitId;
  std::string AndroidUnitId;
  std::string HuaweiUnitId;
  bool AutoReload = true;
  bool EnforceCapping = false;
  int32_t MaxAdsPerSession = 3;
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdFailedToShow;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  UserEarnedReward OnUserEarnedReward;
  std::shared_ptr<Engine::Sdk::MobileAds::RewardedAd> rewardedAd;
  int32_t adsDisplayed = 0;  // counted per show that opens (see ShowAd)

  RewardedAdUnit();
  ~RewardedAdUnit() override;

  bool IsLoaded() const;
  void LoadAd() override;
  bool ShowAd() override;
  bool IsShowing() const { return showing; }

 private:
  using Link = detail::UnitLink<RewardedAdUnit>;
  using Source = std::weak_ptr<Engine::Sdk::MobileAds::RewardedAd>;
  enum class Kind { Loaded, FailedToLoad, FailedToShow, Opened, Closed };

  void ReLoadAd();
  // SDK thread: log, then queue the main-thread step.
  static void Handle(const std::shared_ptr<Link>& link, const Source& source, Kind kind);
  static void HandleOnUserEarnedReward(const std::shared_ptr<Link>& link, const Source& source,
                                       const Engine::Sdk::MobileAds::Reward& reward);
  void Publish(Kind kind);

  std::shared_ptr<Link> link;
  bool showing = false;        // between a show and its close or show failure
  bool rewardPending = false;  // the current show has not paid its reward yet
};

}  // namespace Tolven::Ads
