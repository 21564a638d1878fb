#pragma once
// An interstitial of the second network with plain callbacks. The callbacks run on
// the network's SDK thread, as it delivers them: a caller that touches game state
// moves the work to the main thread (MainThreadDispatcher::Invoke). Events that
// arrive after the wrapper died do nothing.
#include "ads/huawei/listeners.h"
#include "core/callbacks.h"

#include <memory>
#include <string>

namespace Tolven::Ads::Huawei {

class HuaweiInterstitialAd {
 public:
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdOpening;
  Qor::VoidCallback OnAdClosed;
  Qor::VoidCallback OnAdClicked;
  Qor::VoidCallback OnAdLeave;

  explicit HuaweiInterstitialAd(std::string adId);
  HuaweiInterstitialAd(const HuaweiInterstitialAd&) = delete;
  HuaweiInterstitialAd& operator=(const HuaweiInterstitialAd&) = delete;

  bool IsLoaded() const { return ad && ad->IsLoaded(); }
  void LoadAd();
  void Show();
  void Destroy() {}

 private:
  void CreateAd();

  std::string adUnitId;
  std::shared_ptr<Engine::Sdk::StoreAds::InterstitialAd> ad;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // the forwards' sign of life
};

}  // namespace Tolven::Ads::Huawei
