/*
 * Forwards a rewarded-ad request to the installed call, moving the reward callback into it; with
 * none installed, the callback is dropped uncalled and one text goes to both the log and the event
 * stream.
 */
#include "rewards/gift_ads.h"

#include "platform/engine/event_stream.h"
#include "platform/log/log.h"

namespace Qor::RewardingSystem {

void GiftAds::ShowRewarded(const std::string& adId, const std::string& placement,
                           VoidCallback onEarnedReward) {
  if (const ShowRewardedCall& call = *showRewarded) {
    call(adId, placement, std::move(onEarnedReward));
    return;
  }
  const std::string text = "no rewarded ad loaded for " + adId + " (" + placement + ")";
  Engine::Log::Info("[DailyRewardedGifts] " + text);
  Engine::EventStream::Emit(Engine::EventKind::Gift, std::string_view(text));
}

void GiftAds::SetShowRewarded(ShowRewardedCall call) {
  showRewarded.Set(std::move(call));
}

}  // namespace Qor::RewardingSystem
