#pragma once
// The daily streak: one reward a day from the settings' list, claimable when 24 to
// 48 hours have passed since the last claim; 48 hours or more restart the streak.
//
// The time comes from the world-clock service (UTC), fetched once at Init; from
// there the engine keeps its own clock on the engine's real time, so moving the
// device clock changes nothing. Falling back to the device clock when the service
// fails is a setting (UseOnlineTimeOnly false); with UseWorldClock false the
// device clock is trusted from the start.
//
// The engine grants nothing itself: a claim hands the day's DailyReward to the
// listeners of OnRewardClaimed (the reward screen credits cash).
//
// Two cases the streak rules leave open, decided here:
//   - the claim on the day after the last day's reward, before the cycle wraps,
//     has no list entry at its position: it hands out the first entry (the cycle
//     starts over) rather than a reward that does not exist;
//   - a stored stamp that does not parse (not written here) is logged and read as
//     no claim ever made: the counter restarts at -1 and day 1 is claimable; the
//     unreadable stamp stays stored until the next claim replaces it.
//
// Main thread only; Init and the fetch are routines on this component.
#include "core/callbacks.h"
#include "core/singleton.h"
#include "platform/engine/frame_context.h"
#include "platform/engine/routine.h"
#include "rewards/daily_rewards_progress_loader_base.h"
#include "rewards/daily_rewards_settings.h"

#include <memory>
#include <vector>

namespace Qor::RewardingSystem {

using RewardClaimedEvent = Engine::Event<const DailyReward&>;

class DailyRewards : public Common::Singleton<DailyRewards> {
 public:
  bool IsInitialized() const { return isInitialized; }
  bool IsAvailable() const { return isAvailable; }
  Engine::TimePoint NowUtc() const { return nowUtc; }
  Engine::TimePoint LastRewardTime() const { return lastRewardTime; }
  int32_t LastRewardClaimed() const { return lastRewardClaimed; }
  int32_t AvailableRewards() const { return availableRewards; }
  DailyRewardsProgressLoaderBase* ProgressLoader() const { return progressLoader.get(); }

  RewardClaimedEvent OnRewardClaimed;
  VoidEvent OnInitialized;
  VoidEvent OnFailedToInitialize;

  int32_t RewardsCount() const;
  const std::vector<DailyReward>& Rewards() const;

  void Init();
  void CheckRewards();
  void ClaimReward();
  const DailyReward* GetReward(int32_t day) const;  // 1-based; null outside 1..RewardsCount
  void ResetProgress();
  Engine::TimePoint GetNowUtc();
  // Sets NowUtc from the service; true once a trusted time (or the allowed
  // fallback) is in place.
  Engine::Routine FetchNetworkTimeAsync(Engine::AsyncResult<bool> result);

  // The entry the next claim hands out (what the screen shows as today's), or null.
  const DailyReward* NextReward() const;

 protected:
  void OnCreate() override;

 private:
  Engine::Routine InitRoutine();
  void AdvanceClock();
  double Realtime() const;
  void Report(const std::string& text) const;  // on the timeline

  bool isInitialized = false;
  bool isAvailable = false;
  Engine::TimePoint nowUtc{};
  Engine::TimePoint lastRewardTime{};
  int32_t lastRewardClaimed = 0;
  int32_t availableRewards = 0;
  std::unique_ptr<DailyRewardsProgressLoaderBase> progressLoader;
  bool isInitializing = false;  // guards against overlapping Init runs
  double lastCheckTime = 0;     // engine real time at which nowUtc was valid
};

}  // namespace Qor::RewardingSystem
