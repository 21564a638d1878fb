#pragma once
// The rewarded advert behind a paid gift, as the gift chain asks for it: show the
// unit `adId` for `placement`, and call `onEarnedReward` once the player has
// earned the reward. The call returns at once.
//
// The ads layer installs the real call (its helper's ShowRewarded) with
// SetShowRewarded. Until one is installed, no advert is ever loaded: the call
// says so on the timeline and nothing more happens, as with an empty ad network.
// Main thread only; the installed call is the run's (one World).
#include "core/callbacks.h"
#include "platform/engine/world_local.h"

#include <functional>
#include <string>

namespace Qor::RewardingSystem {

class GiftAds {
 public:
  using ShowRewardedCall =
      std::function<void(const std::string& adId, const std::string& placement, VoidCallback onEarnedReward)>;

  static void ShowRewarded(const std::string& adId, const std::string& placement,
                           VoidCallback onEarnedReward);
  static void SetShowRewarded(ShowRewardedCall call);  // nullptr: back to no advert

  GiftAds() = delete;

 private:
  static inline Engine::WorldLocal<ShowRewardedCall> showRewarded;
};

}  // namespace Qor::RewardingSystem
