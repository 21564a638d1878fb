/*
 * Keeps a running UTC time, compares it with the stored stamp of the last claim and hands out the
 * entry that is due. InitRoutine puts a start time in nowUtc, creates the progress loader and runs
 * CheckRewards, which derives availableRewards from the stored progress. ClaimReward goes by the
 * availableRewards of the latest CheckRewards, writes stamp and counter through the loader, checks
 * again and only then tells the listeners. nowUtc and lastCheckTime form a pair: code that sets
 * one must set the other, or the next AdvanceClock adds the wrong span.
 */
#include "rewards/daily_rewards.h"

#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/resources/json_text.h"
#include "platform/time/date_time_format.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

namespace Qor::RewardingSystem {

namespace {

constexpr size_t kMostBodyBytes = 16 * 1024;  // the service's answer is a few dozen bytes

const std::vector<DailyReward>& NoRewards() {
  // Static, so that Rewards() has a list to return by reference while there are no settings.
  static const std::vector<DailyReward> none;
  return none;
}

std::string Describe(const DailyReward& reward) {
  std::string grants;
  for (const Reward& r : reward.Rewards)
    grants += fmt::format("{}{} {}", grants.empty() ? "" : ", ", RewardTypeName(r.Type), r.Amount);
  return fmt::format("{} ({})", reward.Name, grants.empty() ? "nothing" : grants);
}

// The service's answer: the time text of "currentDateTime", or why there is none.
std::optional<Engine::TimePoint> ReadServiceTime(const std::string& body, const std::string& pattern,
                                                 std::string& why) {
  const std::optional<nlohmann::json> j = Engine::ParseJsonText(body, why);
  if (!j) return std::nullopt;
  if (!j->is_object()) return (why = "the answer is not a JSON object"), std::nullopt;
  const auto it = j->find("currentDateTime");
  if (it == j->end() || !it->is_string())
    return (why = "the answer has no text member currentDateTime"), std::nullopt;
  Engine::DateTimeParse parsed = Engine::ParseDateTime(it->get<std::string>(), pattern);
  if (!parsed.time) why = "currentDateTime does not match " + pattern + ": " + parsed.error;
  return parsed.time;
}

}  // namespace

void DailyRewards::OnCreate() {
  Singleton::OnCreate();
  // Only the component that became the instance starts up; a duplicate neither fetches the time
  // nor touches the stored progress.
  if (HasInstance() && Instance() == this) Init();
}

int32_t DailyRewards::RewardsCount() const {
  return static_cast<int32_t>(Rewards().size());
}

const std::vector<DailyReward>& DailyRewards::Rewards() const {
  const DailyRewardsSettings* settings = DailyRewardsSettings::Instance();
  return settings ? settings->Rewards : NoRewards();
}

double DailyRewards::Realtime() const {
  return GetWorld().time.realtimeSinceStartup;
}

void DailyRewards::Report(const std::string& text) const {
  Engine::EventStream::Emit(Engine::EventKind::Reward, std::string_view("daily rewards: " + text));
}

void DailyRewards::Init() {
  StartRoutine(InitRoutine());
}

Engine::Routine DailyRewards::InitRoutine() {
  // A failed run leaves both flags false, so Init may be called again, as the screen's retry does.
  // Every early exit below must therefore clear isInitializing; one that forgot it would turn all
  // later Init calls into no-ops.
  if (isInitialized || isInitializing) co_return;
  isInitializing = true;
  const DailyRewardsSettings* settings = DailyRewardsSettings::Instance();
  if (!settings) {
    isInitializing = false;
    Report("failed to initialize (no settings)");
    OnFailedToInitialize.Invoke();
    co_return;
  }

  // a trusted time: the device's, or the service's
  if (!settings->UseWorldClock) {
    nowUtc = GetWorld().clock.UtcNow();
    isAvailable = true;
    lastCheckTime = Realtime();
  } else {
    Engine::AsyncResult<bool> fetched;
    co_await FetchNetworkTimeAsync(fetched);
    isAvailable = fetched.IsDone() && fetched.Value();
    if (!isAvailable) {
      isInitializing = false;
      Report("failed to initialize (no trusted time)");
      OnFailedToInitialize.Invoke();
      co_return;
    }
  }

  // the progress loader, by class name
  progressLoader = CreateProgressLoader(
      fmt::format("Qor.RewardingSystem.{}", ProgressLoadersName(settings->SelectedProgressLoader)));
  if (!progressLoader) {
    isInitializing = false;
    OnFailedToInitialize.Invoke();
    co_return;
  }
  // Must be set before CheckRewards, which returns at once while it is false. The event comes
  // last, so its listeners already see the computed availableRewards.
  isInitialized = true;
  isInitializing = false;
  CheckRewards();
  Report(fmt::format("initialized at {}", Engine::FormatDateTime(nowUtc, "yyyy-MM-dd HH:mm:ss")));
  OnInitialized.Invoke();
}

Engine::Routine DailyRewards::FetchNetworkTimeAsync(Engine::AsyncResult<bool> result) {
  const DailyRewardsSettings* settings = DailyRewardsSettings::Instance();
  if (!settings) {
    result.Complete(false);
    co_return;
  }
  Engine::World& world = GetWorld();
  Engine::Net::HttpClient& client = Engine::Net::HttpClient::Of(world);
  if (client.InternetReachability() == Engine::Net::Reachability::NotReachable) {
    Report("no internet: no network time");
    result.Complete(false);
    co_return;
  }
  const Engine::Net::HttpOptions options{settings->ConnectTimeoutSeconds, settings->RequestTimeoutSeconds,
                                         kMostBodyBytes};
  // MaxConnectRetries counts attempts, the first included: with 3, tries 1 and 2 go round again
  // and the third failure leaves the loop. With 0 or less one request is still made.
  for (int32_t tries = 1;; ++tries) {
    Engine::AsyncResult<Engine::Net::HttpResponse> reply = client.Get(settings->WorldClockUrl, options);
    co_await Engine::Wait::For(reply);
    const Engine::Net::HttpResponse& r = reply.Value();
    if (r.isNetworkError || r.isHttpError) {
      Engine::Log::Error(
          "[Qor][DailyRewards]::FetchOnlineTime: Failed to fetch network time, Network Error: " + r.error);
      if (tries < settings->MaxConnectRetries) continue;  // at once, no delay
      break;
    }
    std::string why;
    const std::optional<Engine::TimePoint> serviceTime =
        ReadServiceTime(r.text, settings->WorldClockFormat, why);
    if (!serviceTime) {
      Engine::Log::Error("[Qor][DailyRewards]::FetchOnlineTime: Failed to parse network time, Exception: " +
                         why);
      break;  // no further attempt
    }
    // The service has whole minutes; the device's seconds make the clock plausible.
    const Engine::TimePoint local = world.clock.LocalNow();
    // Both clocks are cut to the minute before the seconds are added: a service time of 14:05 and
    // a device time of 09:05:42 give 14:05:42. Only the seconds within the minute come from the
    // device, so its hour and date have no influence here.
    const auto seconds =
        std::chrono::floor<std::chrono::seconds>(local - std::chrono::floor<std::chrono::minutes>(local));
    nowUtc = std::chrono::floor<std::chrono::minutes>(*serviceTime) + seconds;
    lastCheckTime = Realtime();
    const auto day = std::chrono::floor<std::chrono::days>(nowUtc);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(nowUtc - day)};
    Engine::Log::Info(fmt::format(
        "[Qor][DailyRewards]::FetchOnlineTime: Network time: {:04d}/{:02d}/{:02d} "
        "{:02d}:{:02d}:{:02d}",
        static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
        hms.hours().count(), hms.minutes().count(), hms.seconds().count()));
    result.Complete(true);
    co_return;
  }

  // the fallback
  if (!settings->UseOnlineTimeOnly) {
    nowUtc = world.clock.UtcNow();
    lastCheckTime = Realtime();
    Report("the service failed: the device clock is used");
    result.Complete(true);
    co_return;
  }
  result.Complete(false);
}

void DailyRewards::AdvanceClock() {
  const double now = Realtime();
  // Adds the real time passed since nowUtc was last valid: from 10.0 to 12.5 seconds adds
  // 2,500,000 microseconds. Moving lastCheckTime along keeps the same span from being added twice.
  // The result is a real time only after InitRoutine or the fetch has set nowUtc.
  nowUtc += std::chrono::microseconds(std::llround((now - lastCheckTime) * 1e6));
  lastCheckTime = now;
}

Engine::TimePoint DailyRewards::GetNowUtc() {
  AdvanceClock();
  return nowUtc;
}

void DailyRewards::CheckRewards() {
  if (!isInitialized || !isAvailable) return;
  progressLoader->Load();
  const PlayerRewardsProgress& stored = progressLoader->Progress;
  lastRewardClaimed = stored.LastRewardClaimed;
  if (stored.LastRewardTime.empty()) {
    availableRewards = 1;
  } else {
    AdvanceClock();
    const Engine::DateTimeParse parsed = Engine::ParseDateTime(stored.LastRewardTime, Engine::kStampFormat);
    if (!parsed.time) {
      // Not a stamp of ours: read as no claim ever made (see the header).
      Engine::Log::Error(
          "[Qor][DailyRewards]::CheckRewards: the stored time of the last claim is not a stamp (" +
          parsed.error + "); the streak starts over");
      lastRewardClaimed = -1;
      availableRewards = 1;
    } else {
      lastRewardTime = *parsed.time;
      const double hours =
          std::fabs(std::chrono::duration<double, std::ratio<3600>>(nowUtc - lastRewardTime).count());
      // Truncation makes whole 24-hour periods, not calendar days: 23.9 hours give 0, 24 to just
      // under 48 give 1, and 48 give 2.
      const int64_t days = static_cast<int64_t>(hours / 24.0);
      if (days == 0) {
        availableRewards = 0;
        Report(fmt::format("nothing to claim (counter {})", lastRewardClaimed));
        return;
      }
      if (days == 1) {
        // With 7 entries, counter 7 means that the claim after the last day already handed out the
        // first entry. Back at 0, the next claim raises the counter to 1 and hands out the second.
        // Nothing is saved here, so a repeated check finds the stored 7 again and reaches the same
        // result.
        if (lastRewardClaimed == RewardsCount()) {
          lastRewardClaimed = 0;
          availableRewards = 1;
        } else {
          availableRewards = lastRewardClaimed + 1;
        }
        Report(fmt::format("a claim is possible (counter {}, available {})", lastRewardClaimed,
                           availableRewards));
        return;
      }
      // a day was missed
      lastRewardClaimed = 0;
      availableRewards = 1;
    }
  }
  progressLoader->SetLastRewardClaimed(lastRewardClaimed, true);
  Report(fmt::format("a claim is possible (counter {} saved, available {})", lastRewardClaimed,
                     availableRewards));
}

void DailyRewards::ClaimReward() {
  // The upper bound also refuses every claim when the list is empty, since 1 is more than 0; the
  // indexing below relies on that.
  if (availableRewards <= 0 || availableRewards > RewardsCount() || !progressLoader) {
    Engine::Log::Info("[Qor][DailyRewards]::ClaimReward: Trying to claim same reward twice!");
    return;
  }
  AdvanceClock();
  lastRewardTime = nowUtc;
  progressLoader->SetLastRewardTime(Engine::FormatDateTime(nowUtc, Engine::kStampFormat), true);
  lastRewardClaimed = lastRewardClaimed + 1;
  progressLoader->SetLastRewardClaimed(lastRewardClaimed, true);
  // Runs after stamp and counter are stored, because it loads the progress again. The fresh stamp
  // brings availableRewards to 0, so a second claim, even one made from a listener, is turned
  // away.
  CheckRewards();
  // The claim after the last day's, before the cycle wraps, has no entry of its
  // own: the cycle starts over with the first.
  const size_t position = lastRewardClaimed >= 0 && lastRewardClaimed < RewardsCount()
                              ? static_cast<size_t>(lastRewardClaimed)
                              : 0;
  const DailyReward& reward = Rewards()[position];
  Report(fmt::format("claimed day {}: {}", position + 1, Describe(reward)));
  OnRewardClaimed.Invoke(reward);
}

const DailyReward* DailyRewards::GetReward(int32_t day) const {
  if (day < 1 || day > RewardsCount()) return nullptr;
  return &Rewards()[static_cast<size_t>(day - 1)];
}

const DailyReward* DailyRewards::NextReward() const {
  if (availableRewards <= 0 || RewardsCount() == 0) return nullptr;
  // Has to pick the same entry as ClaimReward, which raises the counter first and then indexes
  // with the same wrap to 0. Counter -1 gives the first entry, and with 7 entries counter 6 does
  // too. The pointer leads into the settings' list, so it should not be kept across a SetInstance.
  const int32_t position = lastRewardClaimed + 1;
  return &Rewards()[position >= 0 && position < RewardsCount() ? static_cast<size_t>(position) : 0];
}

void DailyRewards::ResetProgress() {
  // Before Init has succeeded there may be no loader; CheckRewards then returns at its own guard.
  if (progressLoader) progressLoader->ResetProgress();
  CheckRewards();
}

}  // namespace Qor::RewardingSystem
