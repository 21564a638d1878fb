#pragma once
// What the game's screens call to show an ad for a named placement: mutes the
// game while an ad covers the screen, applies the every-third-time rule to
// interstitials and reports the analytics events. Static members only; the
// switches and the counter live for one run. Main thread only.
#include "core/callbacks.h"
#include "platform/engine/world_local.h"

#include <cstdint>
#include <string_view>

namespace Tolven::Ads {

class AdsHelper {
 public:
  static inline Engine::WorldLocal<bool> MuteWhenAdsLoaded{true};
  static constexpr int32_t ShowInterstitialEveryNTimes = 3;
  static inline Engine::WorldLocal<int32_t> InterstitialAdsShowRate{0};

  static bool ShowInterstitial(std::string_view id, bool showEveryNTimes, std::string_view adPlacement);
  static bool ShowRewarded(std::string_view id, std::string_view adPlacement,
                           const Qor::VoidCallback& onEarnedReward, const Qor::VoidCallback& onAdClosed);
  static bool ShowInterstitialRewarded(std::string_view id, const Qor::VoidCallback& onEarnedReward,
                                       const Qor::VoidCallback& onAdClosed);

  static void MuteGameSound();
  // Leaves the sound off while another full-screen ad is still on screen (a second
  // show refused behind the first must not bring the sound back over it).
  static void UnMuteGameSound();

  AdsHelper() = delete;
};

}  // namespace Tolven::Ads
