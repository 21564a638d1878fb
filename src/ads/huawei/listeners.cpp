/*
 * Receives the network's ad events and passes each to Tell(), which shows a toast, logs the text
 * and runs the matching callback. The reward is the exception: onRewarded() only marks it as
 * earned, and onRewardAdClosed() pays it out.
 */
#include "ads/huawei/listeners.h"

#include "ads/huawei/util.h"
#include "platform/log/log.h"

#include <fmt/core.h>

namespace Tolven::Ads::Huawei {

namespace {

// The callback runs last, so the log line precedes whatever it does. An empty callback is skipped.
void Tell(const std::atomic<bool>& toastEnabled, const std::string& text, Qor::VoidCallback& callback) {
  Util::ShowToast(text, toastEnabled);
  Engine::Log::Info(text);
  if (callback) callback();
}

}  // namespace

void InterstitialAdListener::onAdLoaded() {
  Tell(toastEnabled, "AdListener onAdLoaded", OnAdLoaded);
}
void InterstitialAdListener::onAdFailed(int errorCode) {
  Tell(toastEnabled, fmt::format("Ad failed to load with error code {}.", errorCode), OnAdFailedToLoad);
}
void InterstitialAdListener::onAdOpened() {
  Tell(toastEnabled, "Ad Opened", OnAdOpened);
}
void InterstitialAdListener::onAdClicked() {
  Tell(toastEnabled, "Ad Clicked", OnAdClicked);
}
void InterstitialAdListener::onAdLeave() {
  Tell(toastEnabled, "Ad Leave", OnAdLeave);
}
void InterstitialAdListener::onAdClosed() {
  Tell(toastEnabled, "Ad Closed", OnAdClosed);
}

void RewardedAdLoadListener::onRewardAdFailedToLoad(int errorCode) {
  Tell(toastEnabled, fmt::format("RewardAdLoadListener onRewardAdFailedToLoad {}", errorCode),
       OnAdFailedToLoad);
}
void RewardedAdLoadListener::onRewardedLoaded() {
  Tell(toastEnabled, "RewardAdLoadListener onRewardedLoaded", OnAdLoaded);
}

void RewardedAdStatusListener::onRewardAdClosed() {
  Tell(toastEnabled, "RewardAdStatusListener onRewardAdClosed", OnAdClosed);
  // The exchange reads and clears the mark in one step, so two onRewarded() events before a close
  // still pay once. It runs first in the condition, so the mark is cleared even with no reward
  // callback set. OnAdClosed has already run by then.
  if (earned.exchange(false) && OnUserEarnedReward) OnUserEarnedReward();
}
void RewardedAdStatusListener::onRewardAdFailedToShow(int errorCode) {
  Tell(toastEnabled, fmt::format("RewardAdStatusListener onRewardAdFailedToShow {}", errorCode),
       OnAdFailedToShow);
}
void RewardedAdStatusListener::onRewardAdOpened() {
  Tell(toastEnabled, "RewardAdStatusListener onRewardAdOpened", OnAdOpened);
}
void RewardedAdStatusListener::onRewarded(const Engine::Sdk::StoreAds::Reward&) {
  // An empty callback, so this event is only announced and the payment waits for the close.
  Qor::VoidCallback none;
  Tell(toastEnabled, "RewardAdStatusListener onRewarded", none);
  earned.store(true);
}

}  // namespace Tolven::Ads::Huawei
