/*
 * Ties a banner unit to the life of a component: creation loads it, enabling and disabling show
 * and hide it, and destruction destroys its view. The unit pointer may be null, in which case the
 * ad calls are skipped.
 */
#include "ads/banner_ad_display.h"

#include "ads/ads_manager.h"

namespace Tolven::Ads {

// Copies configuration only. The view, the callbacks and isStarting are left out, so a clone still
// shows its banner on its own first enable.
BannerAdDisplay::BannerAdDisplay(const BannerAdDisplay& other)
    : Engine::Component(other),
      AdUnit(std::make_shared<BannerAdUnit>()),
      AutoLoadAd(other.AutoLoadAd),
      ShowAndHideWithObject(other.ShowAndHideWithObject) {
  if (!other.AdUnit) return;
  AdUnit->AndroidAdId = other.AdUnit->AndroidAdId;
  AdUnit->IosAdId = other.AdUnit->IosAdId;
  AdUnit->HuaweiUnitId = other.AdUnit->HuaweiUnitId;
  AdUnit->AdUnitPosition = other.AdUnit->AdUnitPosition;
  AdUnit->AdUnitSize = other.AdUnit->AdUnitSize;
  AdUnit->CustomWidth = other.AdUnit->CustomWidth;
  AdUnit->CustomHeight = other.AdUnit->CustomHeight;
}

void BannerAdDisplay::OnCreate() {
  AdsManager::Instance()->Init();
  if (AutoLoadAd && AdUnit) AdUnit->LoadAd();
}

void BannerAdDisplay::OnEnable() {
  if (ShowAndHideWithObject && !isStarting && AdUnit) AdUnit->ShowAd();
  isStarting = true;
}

void BannerAdDisplay::OnDisable() {
  if (ShowAndHideWithObject && AdUnit) AdUnit->HideAd();
}

void BannerAdDisplay::OnDestroy() {
  if (AdUnit) AdUnit->Destroy();
}

void BannerAdDisplay::Show() {
  if (AdUnit) AdUnit->ShowAd();
}

void BannerAdDisplay::Hide() {
  if (AdUnit) AdUnit->HideAd();
}

}  // namespace Tolven::Ads
