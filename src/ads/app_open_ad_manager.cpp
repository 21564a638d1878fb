#include "ads/app_open_ad_manager.h"

#include "platform/log/log.h"

#include <fmt/core.h>

namespace Tolven::Ads {

bool AppOpenAdManager::IsAdAvailable() const {
  // No ad is held before the ad network is wired in.
  return false;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!*CanShowAds) return;
  Engine::Log::Info("App-Open : ShowAdIfAvailable()");
  const bool available = IsAdAvailable();
  if (available && !isShowingAd) return;  // showing the held ad comes with the ad network
  Engine::Log::Info(fmt::format("App-Open : ShowAdIfAvailable(), IsAdAvailable={}, isShowingAd={}",
                                available ? "True" : "False", isShowingAd ? "True" : "False"));
}

}  // namespace Tolven::Ads
