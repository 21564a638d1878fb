/*
 * Turns a press into either the no-ads notice or a rewarded ad that pays cash. ShowRewarded tries
 * the notice first and stops if it was shown; otherwise it logs the click and gives AdsHelper a
 * callback that adds the reward to the stored balance.
 */
#include "ads/rewarded_ad_button.h"

#include "ads/ads_helper.h"
#include "ads/no_ads_message.h"
#include "analytics/analytics_man.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

#include <cstdint>

void RewardedAdButton::OnStart() {
  if (auto* button = GetComponent<Engine::UI::Button>())
    button->onClick.AddListener(Engine::Event<>::Listener::Bind(this, &RewardedAdButton::ShowRewarded));
}

void RewardedAdButton::RemapReferences(const ReferenceMap& map) {
  map.Remap(showPos);
  map.Remap(NoAdsNotification);
}

void RewardedAdButton::ShowRewarded() {
  const Engine::Vec3 at = showPos ? showPos->Position() : GetSceneObject()->Position();
  if (NoAdsNotification && NoAdsNotification->CheckShowNoAdsNotification(AdUnitId, at, showYPos)) return;
  AnalyticsMan::LogEvent("iap_rewarded_click");
  Qor::VoidCallback onEarnedReward;
  onEarnedReward += [] {
    Engine::KeyValueStore& store = Engine::World::Current().Store();
    // A balance near the top of the int range (a damaged profile) stays at the top.
    const int32_t balance = store.GetInt("Currency", 0);
    // Compared by subtraction because the sum itself could overflow: a balance of 2147482000 is
    // above 2147483647 - 2000 = 2147481647, so it becomes 2147483647.
    store.SetInt("Currency", balance > INT32_MAX - kRewardCash ? INT32_MAX : balance + kRewardCash);
    AnalyticsMan::LogEvent("iap_rewarded_earned");
  };
  Tolven::Ads::AdsHelper::ShowRewarded(AdUnitId, "iap_rewarded", onEarnedReward, nullptr);
}
