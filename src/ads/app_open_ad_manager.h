#pragma once
// The app-open ad: shown when the game is opened or brought back, unless the game
// itself has just sent the player away. So far this holds the gate only; loading
// and showing the ad arrive with the ad network, and until then no ad is ever
// held, so every request that passes the gate reports that none is available.
#include "core/singleton.h"
#include "platform/engine/world_local.h"

namespace Tolven::Ads {

class AppOpenAdManager : public Qor::Common::Singleton<AppOpenAdManager> {
 public:
  // An app-open ad may be shown at the next chance. Cleared by code that sends the
  // player out of the game; false when a run starts. Main thread only.
  static inline Engine::WorldLocal<bool> CanShowAds{false};

  // Held, allowed and younger than four hours.
  bool IsAdAvailable() const;
  void ShowAdIfAvailable();

 private:
  bool isShowingAd = false;
};

}  // namespace Tolven::Ads
