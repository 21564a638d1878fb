#pragma once
// A banner display that survives scene loads: the first one made in the run is
// the Instance; a later one removes itself (the component only) but, as the
// display it is, still initializes and loads before it goes. Main thread only.
#include "ads/banner_ad_display.h"
#include "platform/engine/world_local.h"

namespace Tolven::Ads {

class StaticBannerAd : public BannerAdDisplay {
 public:
  static StaticBannerAd* Instance() { return instance->Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline Engine::WorldLocal<Engine::Handle<StaticBannerAd>> instance;
};

}  // namespace Tolven::Ads
