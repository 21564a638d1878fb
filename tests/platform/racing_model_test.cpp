// The highway model on its own: replays, staged passes, streaks, the bomb and the clock.
#include "platform/racing/race_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace Engine::Racing;

constexpr float kDt = 1.0f / 30.0f;

// Drives `seconds` with the same hands every step; returns the events seen.
std::vector<RaceEventKind> Drive(RaceModel& model, float seconds, DriverInput input = {}) {
  std::vector<RaceEventKind> seen;
  const int steps = static_cast<int>(seconds / kDt + 0.5f);
  for (int i = 0; i < steps; ++i) {
    model.Step(kDt, input);
    input.laneChange = 0;
    for (size_t e = 0; e < model.EventCount(); ++e)
      seen.push_back(model.Events()[e].kind);
  }
  return seen;
}

int Count(const std::vector<RaceEventKind>& events, RaceEventKind kind) {
  int n = 0;
  for (RaceEventKind e : events)
    n += e == kind;
  return n;
}

// A scripted weave through the traffic: throttle, lane changes, a brake.
RaceStatistics Scripted(uint32_t seed, GameMode mode) {
  RaceModel model;
  RaceSetup setup;
  setup.seed = seed;
  setup.mode = mode;
  model.Reset(setup);
  for (int round = 0; round < 20 && !model.IsOver(); ++round) {
    Drive(model, 1.5f, {1, 0, 0, round % 2 ? 1 : -1});
    Drive(model, 0.5f, {0, 0.3f, 0, 0});
  }
  return model.Statistics();
}

bool Same(const RaceStatistics& a, const RaceStatistics& b) {
  return a.score == b.score && a.distance == b.distance && a.nearMisses == b.nearMisses &&
         a.highSpeedTotal == b.highSpeedTotal && a.opposideDirectionTotal == b.opposideDirectionTotal &&
         a.combo == b.combo && a.bombHealth == b.bombHealth;
}

TEST(RaceModel, TheSameSeedReplaysTheSameStatistics) {
  for (GameMode mode : {GameMode::OneWay, GameMode::TwoWay}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const RaceStatistics first = Scripted(7, mode);
    EXPECT_TRUE(Same(first, Scripted(7, mode)));
    EXPECT_GT(first.distance, 0.01f);
    // another seed places the traffic elsewhere, so the same hands give another race
    EXPECT_FALSE(Same(first, Scripted(8, mode)));
  }
}

// A staged pass: the player in lane 2 at `kmh`, one parked car in `carLane` 20 m ahead.
struct PassCase {
  const char* name;
  GameMode mode;
  int carLane;
  float kmh;
  int nearMisses;
};

TEST(RaceModel, NearMissesOnStagedPasses) {
  const PassCase cases[] = {
      {"adjacent lane at speed", GameMode::OneWay, 1, 100, 1},
      {"adjacent lane too slow", GameMode::OneWay, 1, 70, 0},
      {"two lanes over", GameMode::OneWay, 0, 100, 0},
      {"adjacent on the right", GameMode::OneWay, 3, 100, 1},
      {"oncoming car, adjacent", GameMode::TwoWay, 1, 100, 1},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaceModel model;
    RaceSetup setup;
    setup.mode = c.mode;
    setup.trafficCount = 1;
    model.Reset(setup);
    TrafficCar& car = model.MutableTraffic()[0];
    car = TrafficCar{model.LaneCentre(c.carLane), 20, 0, c.carLane, model.IsOncomingLane(c.carLane), false};
    model.SetPlayer(model.LaneCentre(2), 0, c.kmh);
    // a light throttle holds about the speed
    const auto events = Drive(model, 1.5f, {0.2f, 0, 0, 0});
    EXPECT_FALSE(model.IsCrashed());
    EXPECT_EQ(model.Statistics().nearMisses, c.nearMisses);
    EXPECT_EQ(Count(events, RaceEventKind::NearMiss), c.nearMisses);
    EXPECT_EQ(model.Statistics().combo, c.nearMisses);
  }
}

TEST(RaceModel, AComboEndsThreeSecondsAfterItsLastNearMiss) {
  RaceModel model;
  RaceSetup setup;
  setup.trafficCount = 1;
  model.Reset(setup);
  model.MutableTraffic()[0] = TrafficCar{model.LaneCentre(1), 10, 0, 1, false, false};
  model.SetPlayer(model.LaneCentre(2), 0, 110);
  auto events = Drive(model, 1.0f, {1, 0, 0, 0});
  ASSERT_EQ(Count(events, RaceEventKind::NearMiss), 1);
  events = Drive(model, 1.9f, {1, 0, 0, 0});
  EXPECT_EQ(Count(events, RaceEventKind::ComboEnded), 0);
  events = Drive(model, 1.2f, {1, 0, 0, 0});
  EXPECT_EQ(Count(events, RaceEventKind::ComboEnded), 1);
  EXPECT_EQ(model.Statistics().combo, 0);
  EXPECT_EQ(model.Statistics().nearMisses, 1);
}

struct OppositeCase {
  const char* name;
  GameMode mode;
  int lane;
  float kmh;
  bool counts;
};

TEST(RaceModel, OppositeDirectionCountsOnlyAgainstTheTrafficAtSpeed) {
  const OppositeCase cases[] = {
      {"two-way, oncoming lane", GameMode::TwoWay, 0, 100, true},
      {"two-way, inner oncoming lane", GameMode::TwoWay, 1, 100, true},
      {"two-way, own lane", GameMode::TwoWay, 2, 100, false},
      {"two-way, oncoming lane, too slow", GameMode::TwoWay, 0, 30, false},
      {"one-way road has no oncoming lane", GameMode::OneWay, 0, 100, false},
  };
  for (const OppositeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaceModel model;
    RaceSetup setup;
    setup.mode = c.mode;
    setup.trafficCount = 0;
    model.Reset(setup);
    model.SetPlayer(model.LaneCentre(c.lane), 0, c.kmh);
    auto events = Drive(model, 2.0f, {0.25f, 0, 0, 0});
    const float total = model.Statistics().opposideDirectionTotal;
    EXPECT_NEAR(total, c.counts ? 2.0f : 0.0f, 0.05f);
    EXPECT_EQ(Count(events, RaceEventKind::OppositeDirectionStarted), c.counts ? 1 : 0);
    // over to the rightmost lane: the streak ends once the car is on its own side; the total is kept
    events = Drive(model, 3.0f, {0.25f, 0, 0, 3});
    EXPECT_EQ(model.Statistics().oppositeDirection, 0);
    EXPECT_EQ(Count(events, RaceEventKind::OppositeDirectionEnded), c.counts ? 1 : 0);
    EXPECT_GE(model.Statistics().opposideDirectionTotal, total);
  }
}

TEST(RaceModel, ContactIsACrashThatEndsTheRaceAndAContinueTakesItUp) {
  RaceModel model;
  RaceSetup setup;
  setup.trafficCount = 1;
  model.Reset(setup);
  model.MutableTraffic()[0] = TrafficCar{model.LaneCentre(2), 20, 0, 2, false, false};
  model.SetPlayer(model.LaneCentre(2), 0, 100);
  const auto events = Drive(model, 2.0f, {1, 0, 0, 0});
  EXPECT_EQ(Count(events, RaceEventKind::Crashed), 1);
  EXPECT_TRUE(model.IsOver());
  EXPECT_EQ(model.SpeedKmh(), 0);
  const float distance = model.Statistics().distance;
  Drive(model, 1.0f, {1, 0, 0, 0});
  EXPECT_EQ(model.Statistics().distance, distance);  // nothing moves once over

  model.Continue();
  EXPECT_FALSE(model.IsOver());
  Drive(model, 1.0f, {1, 0, 0, 0});
  EXPECT_FALSE(model.IsCrashed());  // the wreck's neighbour was cleared away
  EXPECT_GT(model.Statistics().distance, distance);
}

TEST(RaceModel, ALongFrameDoesNotJumpOverACarInTheWay) {
  // one second in one step at 100 km/h is 28 m: in a single move the car would
  // land past the one parked 10 m ahead and never touch it
  RaceModel model;
  RaceSetup setup;
  setup.trafficCount = 1;
  model.Reset(setup);
  model.MutableTraffic()[0] = TrafficCar{model.LaneCentre(2), 10, 0, 2, false, false};
  model.SetPlayer(model.LaneCentre(2), 0, 100);
  model.Step(1.0f, {1, 0, 0, 0});
  EXPECT_TRUE(model.IsCrashed());
  EXPECT_LT(model.PlayerZ(), 10);
}

TEST(RaceModel, TheBombGoesOffBelowItsSpeed) {
  RaceModel model;
  RaceSetup setup;
  setup.mode = GameMode::Bomb;
  setup.trafficCount = 0;
  model.Reset(setup);
  // 60 km/h at the start: not armed yet, so slow driving is safe
  auto events = Drive(model, 3.0f, {0, 0, 0, 0});
  EXPECT_FALSE(model.Statistics().bombTriggered);
  EXPECT_EQ(model.Statistics().bombHealth, 100);
  events = Drive(model, 10.0f, {1, 0, 0, 0});
  ASSERT_EQ(Count(events, RaceEventKind::BombTriggered), 1);
  EXPECT_FALSE(model.IsOver());  // above its speed it holds
  // brake hard: below 80 km/h it loses 50 per second and goes off within about two seconds
  events = Drive(model, 6.0f, {0, 1, 0, 0});
  EXPECT_EQ(Count(events, RaceEventKind::BombExploded), 1);
  EXPECT_TRUE(model.IsOver());
  EXPECT_FALSE(model.IsCrashed());
  EXPECT_EQ(model.Statistics().bombHealth, 0);
}

TEST(RaceModel, TimeAttackEndsWhenItsClockRunsOut) {
  RaceModel model;
  RaceSetup setup;
  setup.mode = GameMode::TimeAttack;
  setup.timeAttackSeconds = 10;
  setup.trafficCount = 0;
  model.Reset(setup);
  auto events = Drive(model, 9.9f, {1, 0, 0, 0});
  EXPECT_FALSE(model.IsOver());
  EXPECT_NEAR(model.Statistics().timeLeft, 0.1f, 0.02f);
  events = Drive(model, 0.2f, {1, 0, 0, 0});
  EXPECT_EQ(Count(events, RaceEventKind::TimeUp), 1);
  EXPECT_TRUE(model.IsOver());
  EXPECT_EQ(model.Statistics().timeLeft, 0);
}

TEST(RaceModel, UpgradesRaiseTheTopSpeed) {
  auto top = [](int level) {
    RaceModel model;
    RaceSetup setup;
    setup.trafficCount = 0;
    setup.car.speedLevel = level;
    model.Reset(setup);
    Drive(model, 120.0f, {1, 0, 0, 0});
    return model.SpeedKmh();
  };
  EXPECT_GT(top(5), top(0) * 1.2f);
}

}  // namespace
