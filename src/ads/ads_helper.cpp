/*
 * Shows full-screen ad units and keeps the game's sound in step with them. Each show finds its
 * unit by id through AdsManager, adds unmute handlers to the unit's events and then calls its
 * ShowAd. An interstitial mutes after a successful show, while the two rewarded kinds mute first
 * and undo it if the show is refused.
 */
#include "ads/ads_helper.h"

#include "ads/ads_manager.h"
#include "analytics/analytics_man.h"
#include "app/global_refs.h"

#include <string>

namespace Tolven::Ads {

namespace {

// A show the unit refused after the helper muted: nothing would ever unmute.
template <class Unit>
bool ShowMuted(Unit* unit) {
  if (unit->ShowAd()) return true;
  AdsHelper::UnMuteGameSound();
  return false;
}

}  // namespace

void AdsHelper::MuteGameSound() {
  if (*MuteWhenAdsLoaded) GlobalRefs::MuteGameSounds(true);
}

void AdsHelper::UnMuteGameSound() {
  // With the switch off, the sound is left alone in both directions, so a mute set elsewhere is
  // not lifted from here.
  if (!*MuteWhenAdsLoaded) return;
  if (Engine::Sdk::MobileAds::AdNetwork::Current().IsShowingAd()) return;
  GlobalRefs::MuteGameSounds(false);
}

bool AdsHelper::ShowInterstitial(std::string_view id, bool showEveryNTimes, std::string_view adPlacement) {
  InterstitialAdUnit* unit = AdsManager::GetInterstitial(id);
  if (!unit) return false;
  unit->OnAdClosed += &AdsHelper::UnMuteGameSound;
  unit->OnAdLeavingApplication += &AdsHelper::UnMuteGameSound;
  if (showEveryNTimes) {
    int32_t& rate = *InterstitialAdsShowRate;
    // From 0, the counter reaches 3 on the third request, which tries a show. After a success it
    // restarts at 1, so two more requests (2, 3) bring the next try. A refused show leaves it at
    // 3, and the next try waits until 6.
    ++rate;
    if (rate % ShowInterstitialEveryNTimes == 0 && unit->ShowAd()) {
      rate = 1;  // one, not zero: after the first, every second request shows
      MuteGameSound();
      return true;
    }
    return false;
  }
  if (!unit->ShowAd()) return false;
  MuteGameSound();
  AnalyticsMan::LogEvent("interstitial_ad", "placement", adPlacement);
  return true;
}

bool AdsHelper::ShowRewarded(std::string_view id, std::string_view adPlacement,
                             const Qor::VoidCallback& onEarnedReward, const Qor::VoidCallback& onAdClosed) {
  RewardedAdUnit* unit = AdsManager::GetRewarded(id);
  // Checked before muting, so an unknown or unloaded unit leaves the sound and its handlers
  // untouched.
  if (!unit || !unit->IsLoaded()) return false;
  MuteGameSound();
  unit->OnAdClosed += &AdsHelper::UnMuteGameSound;
  if (onAdClosed) unit->OnAdClosed += [onAdClosed] { onAdClosed(); };
  unit->OnAdFailedToShow += &AdsHelper::UnMuteGameSound;
  // Drops reward handlers left from earlier shows, so that one reward does not also run a previous
  // caller's callback.
  unit->OnUserEarnedReward = nullptr;
  // The placement is copied into a string because the caller's view may be gone by the time the
  // reward arrives.
  unit->OnUserEarnedReward +=
      [onEarnedReward, placement = std::string(adPlacement)](const std::string&, double) {
        UnMuteGameSound();
        if (onEarnedReward) onEarnedReward();
        AnalyticsMan::LogEvent("rewarded_ad_earned", "placement", placement);
      };
  AnalyticsMan::LogEvent("rewarded_ad_show", "placement", adPlacement);
  return ShowMuted(unit);
}

bool AdsHelper::ShowInterstitialRewarded(std::string_view id, const Qor::VoidCallback& onEarnedReward,
                                         const Qor::VoidCallback& onAdClosed) {
  RewardedInterstitialAdUnit* unit = AdsManager::GetRewardedInterstitial(id);
  if (!unit || !unit->IsLoaded()) return false;
  MuteGameSound();
  unit->OnAdClosed += &AdsHelper::UnMuteGameSound;
  if (onAdClosed) unit->OnAdClosed += [onAdClosed] { onAdClosed(); };
  unit->OnAdFailedToShow += &AdsHelper::UnMuteGameSound;
  // Cleared for the same reason as in ShowRewarded.
  unit->OnUserEarnedReward = nullptr;
  unit->OnUserEarnedReward += [onEarnedReward](const std::string&, double) {
    UnMuteGameSound();
    if (onEarnedReward) onEarnedReward();
  };
  return ShowMuted(unit);
}

}  // namespace Tolven::Ads
