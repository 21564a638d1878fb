#pragma once
// A World with the daily rewards' settings pointing at a real world-clock service
// on loopback, and helpers that step frames until a request has been answered.
#include "common/world_fixture.h"
#include "platform/net/world_clock_server.h"
#include "platform/time/date_time_format.h"
#include "rewards/daily_rewards.h"
#include "rewards/daily_rewards_settings.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Testing {

class RewardsFixture : public WorldFixture {
 protected:
  using DailyRewards = Qor::RewardingSystem::DailyRewards;

  // What the service answers: 2027-03-10 10:30 UTC. The device clock stands at its
  // default, 2027-01-01, so the two are told apart at a glance.
  static Engine::TimePoint ServiceTime() {
    return *Engine::ParseDateTime("2027-03-10T10:30Z", Engine::kWorldClockFormat).time;
  }

  RewardsFixture() : server(Engine::Net::WorldClockServer::Options{}) {
    server.SetTrueTime(ServiceTime());
    auto s = std::make_shared<Qor::RewardingSystem::DailyRewardsSettings>();
    s->WorldClockUrl = server.Url();
    s->ConnectTimeoutSeconds = 2;
    s->RequestTimeoutSeconds = 2;
    for (int day = 1; day <= 3; ++day)
      s->Rewards.push_back({"Day " + std::to_string(day),
                            "",
                            false,
                            "",
                            {{Qor::RewardingSystem::RewardType::Cash, 100 * day}}});
    settings = s.get();
    Qor::RewardingSystem::DailyRewardsSettings::SetInstance(std::move(s));
  }

  // Steps frames (a little wall time each, so the network thread gets on) until
  // `done`, for at most `wallSeconds`.
  bool StepUntil(const std::function<bool()>& done, double wallSeconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // A DailyRewards whose start has ended: true when it initialized.
  DailyRewards* Start() {
    {
      // Listening before OnCreate starts it: without a network, or on the device
      // clock, the start ends inside OnCreate.
      Engine::World::LifecycleBatch batch(*world);
      rewards = Make("Daily Rewards")->AddComponent<DailyRewards>();
      rewards->OnInitialized.AddListener([this] { outcome = true; });
      rewards->OnFailedToInitialize.AddListener([this] { outcome = false; });
    }
    EXPECT_TRUE(StepUntil([this] { return outcome.has_value(); })) << "the start never ended";
    return rewards;
  }

  // The phone sleeps: real time passes, no frame runs.
  void Pass(std::chrono::seconds d) {
    world->time.realtimeSinceStartup += static_cast<double>(d.count());
    world->clock.SetElapsed(
        std::chrono::microseconds(static_cast<int64_t>(world->time.realtimeSinceStartup * 1e6)));
  }

  std::string Record() const { return world->Store().GetString("DailyRewards_Progress2", "(absent)"); }

  Engine::Net::WorldClockServer server;  // outlives the World (TearDown resets it first)
  Qor::RewardingSystem::DailyRewardsSettings* settings = nullptr;
  DailyRewards* rewards = nullptr;
  std::optional<bool> outcome;  // set by the start's events
};

}  // namespace Testing
