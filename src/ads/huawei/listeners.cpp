#include "ads/huawei/listeners.h"

#include "ads/huawei/util.h"
#include "platform/log/log.h"

#include <fmt/core.h>

namespace Tolven::Ads::Huawei {

namespace {

void Tell(const std::string& text, Qor::VoidCallback& callback) {
  Util::ShowToast(text);
  Engine::Log::Info(text);
  if (callback) callback();
}

}  // namespace

void InterstitialAdListener::onAdLoaded() {
  Tell("AdListener onAdLoaded", OnAdLoaded);
}
void InterstitialAdListener::onAdFailed(int errorCode) {
  Tell(fmt::format("Ad failed to load with error code {}.", errorCode), OnAdFailedToLoad);
}
void InterstitialAdListener::onAdOpened() {
  Tell("Ad Opened", OnAdOpened);
}
void InterstitialAdListener::onAdClicked() {
  Tell("Ad Clicked", OnAdClicked);
}
void InterstitialAdListener::onAdLeave() {
  Tell("Ad Leave", OnAdLeave);
}
void InterstitialAdListener::onAdClosed() {
  Tell("Ad Closed", OnAdClosed);
}

void RewardedAdLoadListener::onRewardAdFailedToLoad(int errorCode) {
  Tell(fmt::format("RewardAdLoadListener onRewardAdFailedToLoad {}", errorCode), OnAdFailedToLoad);
}
void RewardedAdLoadListener::onRewardedLoaded() {
  Tell("RewardAdLoadListener onRewardedLoaded", OnAdLoaded);
}

void RewardedAdStatusListener::onRewardAdClosed() {
  Tell("RewardAdStatusListener onRewardAdClosed", OnAdClosed);
  if (earned.exchange(false) && OnUserEarnedReward) OnUserEarnedReward();
}
void RewardedAdStatusListener::onRewardAdFailedToShow(int errorCode) {
  Tell(fmt::format("RewardAdStatusListener onRewardAdFailedToShow {}", errorCode), OnAdFailedToShow);
}
void RewardedAdStatusListener::onRewardAdOpened() {
  Tell("RewardAdStatusListener onRewardAdOpened", OnAdOpened);
}
void RewardedAdStatusListener::onRewarded(const Engine::Sdk::StoreAds::Reward&) {
  Qor::VoidCallback none;
  Tell("RewardAdStatusListener onRewarded", none);
  earned.store(true);
}

}  // namespace Tolven::Ads::Huawei
