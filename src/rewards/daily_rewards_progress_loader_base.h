#pragma once
// Where the daily streak is kept: the last claimed counter and the stamp of the
// last claim. The loader class is chosen by name from the settings
// (CreateProgressLoader), so a product can keep progress elsewhere.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Qor::RewardingSystem {

struct PlayerRewardsProgress {
  int32_t LastRewardClaimed = -1;  // -1: nothing was ever stored
  std::string LastRewardTime;      // stamp of the last claim; empty: no claim
};

class DailyRewardsProgressLoaderBase {
 public:
  virtual ~DailyRewardsProgressLoaderBase() = default;

  virtual void Load() = 0;
  virtual void Save() = 0;
  virtual void ResetProgress() = 0;
  virtual void SetLastRewardClaimed(int32_t value, bool autoSave) = 0;
  virtual void SetLastRewardTime(std::string value, bool autoSave) = 0;

  // Loads first when nothing was loaded yet.
  const PlayerRewardsProgress& PlayerProgress() {
    if (!IsLoaded) Load();
    return Progress;
  }

  bool IsLoaded = false;
  PlayerRewardsProgress Progress;
};

// The loader class of the full name "Qor.RewardingSystem.NAME", or null (logged)
// when there is no such class.
std::unique_ptr<DailyRewardsProgressLoaderBase> CreateProgressLoader(std::string_view className);

}  // namespace Qor::RewardingSystem
