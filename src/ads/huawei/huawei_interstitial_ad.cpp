#include "ads/huawei/huawei_interstitial_ad.h"

namespace Tolven::Ads::Huawei {

using namespace Engine::Sdk::StoreAds;

HuaweiInterstitialAd::HuaweiInterstitialAd(std::string adId) : adUnitId(std::move(adId)) {
  CreateAd();
}

void HuaweiInterstitialAd::CreateAd() {
  ad = InterstitialAd::Create(Context::Current());
  ad->SetAdId(adUnitId);
  auto listener = std::make_shared<InterstitialAdListener>();
  // Each forward reads the wrapper's callback when the event arrives. The wrapper
  // may be gone by then (events run at a frame's join, never while it is destroyed).
  auto forward = [this, alive = std::weak_ptr<bool>(alive)](Qor::VoidCallback HuaweiInterstitialAd::*field) {
    return [this, alive, field] {
      if (alive.expired()) return;
      if (Qor::VoidCallback& cb = this->*field) cb();
    };
  };
  listener->OnAdLoaded += forward(&HuaweiInterstitialAd::OnAdLoaded);
  listener->OnAdFailedToLoad += forward(&HuaweiInterstitialAd::OnAdFailedToLoad);
  listener->OnAdOpened += forward(&HuaweiInterstitialAd::OnAdOpening);
  listener->OnAdClosed += forward(&HuaweiInterstitialAd::OnAdClosed);
  listener->OnAdClicked += forward(&HuaweiInterstitialAd::OnAdClicked);
  listener->OnAdLeave += forward(&HuaweiInterstitialAd::OnAdLeave);
  ad->SetAdListener(std::move(listener));
}

void HuaweiInterstitialAd::LoadAd() {
  if (!ad) CreateAd();
  if (ad->IsLoading() || ad->IsLoaded()) return;
  ad->LoadAd(AdParam::Builder().Build());
}

void HuaweiInterstitialAd::Show() {
  if (ad) ad->Show();
}

}  // namespace Tolven::Ads::Huawei
