#pragma once
// The second network's listeners: each event shows the diagnostics toast, writes
// the same text as a log line and calls its callback if set. They run on the
// network's SDK thread; so do their callbacks (whoever sets them moves game work to
// the main thread). The reward listener pays at the close, once per earned ad.
#include "ads/huawei/util.h"
#include "core/callbacks.h"
#include "platform/sdk/store_ads.h"

#include <atomic>

namespace Tolven::Ads::Huawei {

class InterstitialAdListener : public Engine::Sdk::StoreAds::AdListener {
 public:
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  Qor::VoidCallback OnAdClicked;
  Qor::VoidCallback OnAdLeave;

  void onAdLoaded() override;
  void onAdFailed(int errorCode) override;
  void onAdOpened() override;
  void onAdClicked() override;
  void onAdLeave() override;
  void onAdClosed() override;

 private:
  const std::atomic<bool>& toastEnabled = *Util::ToastEnabled;  // taken where the listener is made
};

class RewardedAdLoadListener : public Engine::Sdk::StoreAds::RewardAdLoadListener {
 public:
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;

  void onRewardAdFailedToLoad(int errorCode) override;
  void onRewardedLoaded() override;

 private:
  const std::atomic<bool>& toastEnabled = *Util::ToastEnabled;  // taken where the listener is made
};

class RewardedAdStatusListener : public Engine::Sdk::StoreAds::RewardAdStatusListener {
 public:
  Qor::VoidCallback OnAdFailedToShow;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  Qor::VoidCallback OnUserEarnedReward;
  std::atomic<bool> earned{false};  // the current ad has reported its reward

  void onRewardAdClosed() override;
  void onRewardAdFailedToShow(int errorCode) override;
  void onRewardAdOpened() override;
  void onRewarded(const Engine::Sdk::StoreAds::Reward& reward) override;

 private:
  const std::atomic<bool>& toastEnabled = *Util::ToastEnabled;  // taken where the listener is made
};

}  // namespace Tolven::Ads::Huawei
