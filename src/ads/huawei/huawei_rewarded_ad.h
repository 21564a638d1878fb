#pragma once
// A reward ad of the second network with plain callbacks; one load listener and
// one status listener serve every load and show. The reward is paid at the close
// of an ad that reported it, once per earned ad. Callbacks run on the network's
// SDK thread, as it delivers them: a caller that touches game state moves the work
// to the main thread (MainThreadDispatcher::Invoke). Events that arrive after the
// wrapper died do nothing.
#include "ads/huawei/listeners.h"
#include "core/callbacks.h"

#include <memory>
#include <string>

namespace Tolven::Ads::Huawei {

class HuaweiRewardedAd {
 public:
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  Qor::VoidCallback OnAdFailedToShow;
  Qor::VoidCallback OnUserEarnedReward;

  explicit HuaweiRewardedAd(std::string adId);
  HuaweiRewardedAd(const HuaweiRewardedAd&) = delete;
  HuaweiRewardedAd& operator=(const HuaweiRewardedAd&) = delete;

  bool IsLoaded() const { return ad && ad->IsLoaded(); }
  void LoadAd();
  void Show();
  void Destroy() {}

 private:
  void CreateAd();

  std::string adUnitId;
  std::shared_ptr<Engine::Sdk::StoreAds::RewardAd> ad;
  std::shared_ptr<RewardedAdLoadListener> adLoadListener;
  std::shared_ptr<RewardedAdStatusListener> adStatusListener;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // the forwards' sign of life
};

}  // namespace Tolven::Ads::Huawei
