/*
 * Claims the per-World handle before the base display is created, so code run by that creation
 * already finds Instance() set.
 */
#include "ads/static_banner_ad.h"

namespace Tolven::Ads {

void StaticBannerAd::OnCreate() {
  GetWorld().KeepOnLoad(GetSceneObject());
  Engine::Handle<StaticBannerAd>& held = *instance;
  if (!held)
    held = this;
  else if (held.Get() != this)
    GetWorld().Destroy(this);
  BannerAdDisplay::OnCreate();
}

void StaticBannerAd::OnDestroy() {
  BannerAdDisplay::OnDestroy();
}

}  // namespace Tolven::Ads
