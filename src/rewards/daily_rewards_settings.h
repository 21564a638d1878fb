#pragma once
// The daily rewards' settings asset "Daily-Rewards-Settings" and the records it
// holds: the ordered day rewards, the world-clock service and how far it is
// trusted, and which progress loader keeps the streak.
//
// Instance() loads the asset on first use in a run and keeps it for the rest of
// the run (one World); SetInstance replaces it (tests, the session pointing the
// service at its own loopback address).
#include "platform/engine/world_local.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qor::RewardingSystem {

enum class RewardType : int32_t { Cash = 0, Gold = 1, XP = 2 };
const char* RewardTypeName(RewardType type);  // "Cash", "Gold", "XP"

struct Reward {
  RewardType Type = RewardType::Cash;
  int32_t Amount = 0;
};

struct DailyReward {
  std::string Name;
  std::string Description;
  bool BestValue = false;  // the screen shows a best-value badge
  std::string Icon;        // sprite name
  std::vector<Reward> Rewards;
};

enum class ProgressLoaders : int32_t { KeyValueProgressLoader = 0 };
const char* ProgressLoadersName(ProgressLoaders loader);  // "KeyValueProgressLoader"

class DailyRewardsSettings {
 public:
  static constexpr std::string_view kAssetName = "Daily-Rewards-Settings";

  // The cached asset, loaded on first use; null (with the error line) when it
  // cannot be loaded.
  static DailyRewardsSettings* Instance();
  static void SetInstance(std::shared_ptr<DailyRewardsSettings> value);
  // The asset's JSON read into settings; members left out keep their defaults. A
  // member of the wrong kind is logged by name and keeps its default.
  static DailyRewardsSettings FromJsonText(std::string_view text, std::string_view source);

  ProgressLoaders SelectedProgressLoader = ProgressLoaders::KeyValueProgressLoader;
  bool UseWorldClock = true;
  bool UseOnlineTimeOnly = true;
  std::string WorldClockUrl = "https://worldclock.example.net/api/utc/now";
  std::string WorldClockFormat = "yyyy-MM-dd'T'HH:mm'Z'";
  int32_t MaxConnectRetries = 3;
  bool FetchOnline = false;                              // read by no operation
  std::string OnlineRewardsPath = "Game/Daily-Rewards";  // read by no operation
  std::vector<DailyReward> Rewards;
  // Each attempt's limits: a service that never answers costs at most this per try.
  double ConnectTimeoutSeconds = 5;
  double RequestTimeoutSeconds = 10;

 private:
  static inline Engine::WorldLocal<std::shared_ptr<DailyRewardsSettings>> _instance;
};

}  // namespace Qor::RewardingSystem
