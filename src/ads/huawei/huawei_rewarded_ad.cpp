/*
 * Wraps a reward ad and turns its listener events into plain callbacks. The constructor wires both
 * listeners once, and LoadAd() and Show() then pass the same pair to the ad.
 */
#include "ads/huawei/huawei_rewarded_ad.h"

#include "platform/log/log.h"

namespace Tolven::Ads::Huawei {

using namespace Engine::Sdk::StoreAds;

HuaweiRewardedAd::HuaweiRewardedAd(std::string adId)
    : adUnitId(std::move(adId)),
      adLoadListener(std::make_shared<RewardedAdLoadListener>()),
      adStatusListener(std::make_shared<RewardedAdStatusListener>()) {
  // Handlers hold this weak pointer, so they do not extend the wrapper's life and can tell when it
  // has ended.
  const std::weak_ptr<bool> life = alive;
  // Takes a pointer to the member, not a copy of the callback, so callbacks assigned after
  // construction are still found. A null `line` logs nothing.
  auto forward = [this, life](Qor::VoidCallback HuaweiRewardedAd::*field, const char* line) {
    return [this, life, field, line] {
      if (life.expired()) return;
      if (line) Engine::Log::Info(line);
      if (Qor::VoidCallback& cb = this->*field) cb();
    };
  };
  adLoadListener->OnAdFailedToLoad += forward(&HuaweiRewardedAd::OnAdFailedToLoad, nullptr);
  adLoadListener->OnAdLoaded += forward(&HuaweiRewardedAd::OnAdLoaded, "OnAdLoaded Qor Qor");
  adStatusListener->OnAdClosed +=
      forward(&HuaweiRewardedAd::OnAdClosed, "RewardAdStatusListener: HUAWEI REWARDED Closed");
  adStatusListener->OnAdFailedToShow += forward(&HuaweiRewardedAd::OnAdFailedToShow, nullptr);
  adStatusListener->OnAdOpened += forward(&HuaweiRewardedAd::OnAdOpened, nullptr);
  adStatusListener->OnUserEarnedReward += forward(&HuaweiRewardedAd::OnUserEarnedReward, nullptr);
  CreateAd();
}

void HuaweiRewardedAd::CreateAd() {
  ad = RewardAd::Create(Context::Current(), adUnitId);
}

void HuaweiRewardedAd::LoadAd() {
  if (!ad) CreateAd();
  // An ad that is already loaded is kept, and OnAdLoaded does not fire again for this call.
  if (ad->IsLoaded()) return;
  ad->LoadAd(AdParam::Builder().Build(), adLoadListener);
}

void HuaweiRewardedAd::Show() {
  if (ad) ad->Show(Context::Current(), adStatusListener);
}

}  // namespace Tolven::Ads::Huawei
