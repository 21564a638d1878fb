#pragma once
// The streak as one JSON record in the key-value store, under "DailyRewards_Progress2":
// {"LastRewardClaimed":N,"LastRewardTime":"STAMP"}. A record that cannot be read
// (not JSON, or members of the wrong kind) is logged and read as no progress; it
// is replaced by the next save.
#include "rewards/daily_rewards_progress_loader_base.h"

namespace Qor::RewardingSystem {

class KeyValueProgressLoader : public DailyRewardsProgressLoaderBase {
 public:
  static constexpr std::string_view ProgressKey = "DailyRewards_Progress2";

  void Load() override;
  void Save() override;
  void ResetProgress() override;
  void SetLastRewardClaimed(int32_t value, bool autoSave) override;
  void SetLastRewardTime(std::string value, bool autoSave) override;

  // The record as stored: members in order, no white space.
  static std::string ToJson(const PlayerRewardsProgress& progress);
};

}  // namespace Qor::RewardingSystem
