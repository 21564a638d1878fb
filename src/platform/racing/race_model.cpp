#include "platform/racing/race_model.h"

#include <algorithm>
#include <cmath>

namespace Engine::Racing {
namespace {

constexpr float kKmh = 1.0f / 3.6f;              // km/h -> m/s
constexpr float kBaseTopSpeedKmh = 200;          // level 0; each speed level adds 5 %
constexpr float kAcceleration = 8;               // m/s^2 at full throttle from standstill
constexpr float kBrakeDeceleration = 12;         // m/s^2 at full brake, level 0; each level adds 8 %
constexpr float kCoastDeceleration = 0.8f;       // m/s^2 without throttle
constexpr float kLateralSpeed = 4;               // m/s sideways, level 0; each handling level adds 8 %
constexpr float kRespawnGap = 14;                // m kept free in a lane in front of and behind a new car
constexpr int kRespawnTries = 8;                 // then the car waits behind the window for its next turn
constexpr float kOwnLaneKmh[2] = {60, 100};      // traffic going our way, per lane
constexpr float kOncomingLaneKmh[2] = {60, 90};  // oncoming traffic, per lane
constexpr float kPointsPerMetre = 1;

float Uniform(std::mt19937& random, float lo, float hi) {
  // Not std::uniform_real_distribution: its output is not fixed across standard libraries.
  return lo + (hi - lo) * static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}
int UniformInt(std::mt19937& random, int count) {
  return static_cast<int>(random() % static_cast<uint32_t>(count));
}

}  // namespace

const char* RaceEventName(RaceEventKind kind) {
  switch (kind) {
    case RaceEventKind::NearMiss:
      return "near miss";
    case RaceEventKind::ComboEnded:
      return "combo ended";
    case RaceEventKind::OppositeDirectionStarted:
      return "opposite direction started";
    case RaceEventKind::OppositeDirectionEnded:
      return "opposite direction ended";
    case RaceEventKind::HighSpeedStarted:
      return "high speed started";
    case RaceEventKind::HighSpeedEnded:
      return "high speed ended";
    case RaceEventKind::BombTriggered:
      return "bomb triggered";
    case RaceEventKind::BombExploded:
      return "bomb exploded";
    case RaceEventKind::Crashed:
      return "crashed";
    case RaceEventKind::TimeUp:
      return "time up";
  }
  return "?";
}

bool RaceModel::IsOncomingLane(int lane) const {
  // one-way roads have none; two-way roads give the left half to the oncoming side
  if (setup.mode == GameMode::OneWay) return false;
  return lane < setup.lanes / 2;
}

void RaceModel::Reset(const RaceSetup& s) {
  setup = s;
  setup.lanes = std::max(setup.lanes, 2);
  setup.trafficCount = std::max(setup.trafficCount, 0);
  random.seed(setup.seed);
  stats = RaceStatistics{};
  stats.timeLeft = setup.mode == GameMode::TimeAttack ? setup.timeAttackSeconds : 0;
  eventCount = 0;
  time = 0;
  over = crashed = false;
  comboTimer = 0;
  targetLane = setup.lanes / 2;  // the first lane of our side
  playerX = LaneCentre(targetLane);
  playerZ = 0;
  speed = std::max(setup.startSpeedKmh, 0.0f) * kKmh;

  // one speed per lane, so the cars of a lane never run into each other
  laneSpeeds.assign(static_cast<size_t>(setup.lanes), 0.0f);
  for (int lane = 0; lane < setup.lanes; ++lane) {
    const float* range = IsOncomingLane(lane) ? kOncomingLaneKmh : kOwnLaneKmh;
    laneSpeeds[static_cast<size_t>(lane)] = Uniform(random, range[0], range[1]) * kKmh;
  }
  traffic.assign(static_cast<size_t>(setup.trafficCount), TrafficCar{});
  // parked far behind until placed, so they do not block each other's places
  for (TrafficCar& car : traffic)
    car.z = -1e6f;
  for (TrafficCar& car : traffic)
    Respawn(car, 40, kTrafficAhead);
}

void RaceModel::SetPlayer(float x, float z, float speedKmh) {
  playerX = x;
  playerZ = z;
  speed = std::max(speedKmh, 0.0f) * kKmh;
  targetLane = std::clamp(static_cast<int>(std::floor(x / kLaneWidth)), 0, setup.lanes - 1);
}

float RaceModel::TopSpeed() const {
  return kBaseTopSpeedKmh * (1 + 0.05f * static_cast<float>(setup.car.speedLevel)) * kKmh;
}

void RaceModel::Emit(RaceEventKind kind) {
  // a step holds a handful at most; past the capacity the rest are dropped, not written out of bounds
  if (eventCount < events.size()) events[eventCount++] = RaceEvent{kind, time};
}

void RaceModel::Step(float dt, const DriverInput& input) {
  eventCount = 0;
  if (!(dt > 0)) return;  // also NaN
  // A long frame (a hitch, a resumed app) is run as short steps: in one long step a
  // fast car would jump over a car it should have hit. A lane change is taken once.
  DriverInput hands = input;
  for (float left = dt; left > 0 && !over; left -= kMaxStep) {
    StepOnce(std::min(left, kMaxStep), hands);
    hands.laneChange = 0;
  }
}

void RaceModel::StepOnce(float dt, const DriverInput& input) {
  Drive(dt, input);
  MoveTraffic(dt);
  time += dt;
  Judge();
  if (over) return;
  Streaks(dt);
  Modes(dt);
}

void RaceModel::Drive(float dt, const DriverInput& input) {
  const float throttle = std::clamp(input.throttle, 0.0f, 1.0f);
  const float brake = std::clamp(input.brake, 0.0f, 1.0f);
  const float steer = std::clamp(input.steer, -1.0f, 1.0f);

  // speed: throttle fades out towards the top speed; brake and rolling drag take off
  const float top = TopSpeed();
  const float push = throttle * kAcceleration * (setup.car.turbo ? 1.15f : 1.0f) * (1 - speed / top);
  const float brakeDecel =
      brake * kBrakeDeceleration * (1 + 0.08f * static_cast<float>(setup.car.brakeLevel));
  const float coast = throttle > 0 ? 0.0f : kCoastDeceleration;
  speed = std::clamp(speed + (push - brakeDecel - coast) * dt, 0.0f, top);

  // sideways: the wheel when turned, else the lane assist towards the target lane
  const float lateral = kLateralSpeed * (1 + 0.08f * static_cast<float>(setup.car.handlingLevel));
  const float half = kCarWidth / 2;
  if (steer != 0) {
    playerX = std::clamp(playerX + steer * lateral * dt, half, RoadWidth() - half);
    targetLane = std::clamp(static_cast<int>(std::floor(playerX / kLaneWidth)), 0, setup.lanes - 1);
  } else {
    targetLane = std::clamp(targetLane + input.laneChange, 0, setup.lanes - 1);
    const float goal = LaneCentre(targetLane);
    const float stepX = lateral * dt;
    playerX = std::fabs(goal - playerX) <= stepX ? goal : playerX + (goal > playerX ? stepX : -stepX);
  }
  playerZ += speed * dt;
  stats.distance += speed * dt / 1000.0f;
  stats.score += speed * dt * kPointsPerMetre * (1 + 0.25f * static_cast<float>(stats.combo)) *
                 (stats.oppositeDirection > 0 ? 2.0f : 1.0f) * (stats.highSpeed > 0 ? 1.5f : 1.0f);
}

void RaceModel::MoveTraffic(float dt) {
  for (TrafficCar& car : traffic) {
    car.z += (car.oncoming ? -car.speed : car.speed) * dt;
    const float rel = car.z - playerZ;
    // out of the window: back in at its far end (cars we left behind, cars that ran away)
    if (rel < -kTrafficBehind || rel > kTrafficAhead + 100) Respawn(car, kTrafficAhead * 0.6f, kTrafficAhead);
  }
}

void RaceModel::Respawn(TrafficCar& car, float aheadMin, float aheadMax) {
  for (int attempt = 0; attempt < kRespawnTries; ++attempt) {
    const int lane = UniformInt(random, setup.lanes);
    const float z = playerZ + Uniform(random, aheadMin, aheadMax);
    const bool free = std::none_of(traffic.begin(), traffic.end(), [&](const TrafficCar& other) {
      return &other != &car && other.lane == lane && std::fabs(other.z - z) < kRespawnGap;
    });
    if (!free) continue;
    car.lane = lane;
    car.x = LaneCentre(lane);
    car.z = z;
    car.oncoming = IsOncomingLane(lane);
    car.speed = laneSpeeds[static_cast<size_t>(lane)];
    car.passed = false;
    return;
  }
  // No room this time: park it just behind the window, so it comes round again next step.
  car.z = playerZ - kTrafficBehind - 1;
  car.oncoming = false;
  car.speed = 0;
  car.passed = true;
}

void RaceModel::Judge() {
  const float kmh = SpeedKmh();
  for (TrafficCar& car : traffic) {
    const float dx = std::fabs(car.x - playerX);
    const float dz = car.z - playerZ;
    if (dx < kCarWidth && std::fabs(dz) < kCarLength) {
      // contact: the race would end here; a continue may take it up again
      crashed = over = true;
      speed = 0;
      if (stats.combo > 0) Emit(RaceEventKind::ComboEnded);
      if (stats.oppositeDirection > 0) Emit(RaceEventKind::OppositeDirectionEnded);
      if (stats.highSpeed > 0) Emit(RaceEventKind::HighSpeedEnded);
      stats.combo = 0;
      comboTimer = 0;
      stats.oppositeDirection = stats.highSpeed = 0;
      Emit(RaceEventKind::Crashed);
      return;
    }
    // a pass is judged once, when the car's centre falls behind ours
    if (car.passed || dz >= 0) continue;
    car.passed = true;
    if (dx < kCarWidth + kNearMissGap && kmh >= kNearMissMinKmh) {
      ++stats.nearMisses;
      ++stats.combo;
      comboTimer = kComboSeconds;
      stats.score += 50.0f * static_cast<float>(stats.combo);
      if (setup.mode == GameMode::TimeAttack) stats.timeLeft += kTimeAttackBonusSeconds;
      Emit(RaceEventKind::NearMiss);
    }
  }
}

void RaceModel::Streaks(float dt) {
  const float kmh = SpeedKmh();
  const bool against =
      IsOncomingLane(static_cast<int>(std::floor(playerX / kLaneWidth))) && kmh >= kOppositeMinKmh;
  if (against) {
    if (stats.oppositeDirection == 0) Emit(RaceEventKind::OppositeDirectionStarted);
    stats.oppositeDirection += dt;
    stats.opposideDirectionTotal += dt;
  } else if (stats.oppositeDirection > 0) {
    stats.oppositeDirection = 0;
    Emit(RaceEventKind::OppositeDirectionEnded);
  }
  if (kmh >= kHighSpeedKmh) {
    if (stats.highSpeed == 0) Emit(RaceEventKind::HighSpeedStarted);
    stats.highSpeed += dt;
    stats.highSpeedTotal += dt;
  } else if (stats.highSpeed > 0) {
    stats.highSpeed = 0;
    Emit(RaceEventKind::HighSpeedEnded);
  }
  if (stats.combo > 0) {
    comboTimer -= dt;
    if (comboTimer <= 0) {
      stats.combo = 0;
      comboTimer = 0;
      Emit(RaceEventKind::ComboEnded);
    }
  }
}

void RaceModel::Modes(float dt) {
  const float kmh = SpeedKmh();
  if (setup.mode == GameMode::TimeAttack) {
    stats.timeLeft -= dt;
    if (stats.timeLeft <= 0) {
      stats.timeLeft = 0;
      over = true;
      Emit(RaceEventKind::TimeUp);
    }
  } else if (setup.mode == GameMode::Bomb) {
    // armed by reaching its speed once; from then on it wants that speed kept
    if (!stats.bombTriggered && kmh >= kBombSpeedKmh) {
      stats.bombTriggered = true;
      Emit(RaceEventKind::BombTriggered);
    }
    if (!stats.bombTriggered) return;
    if (kmh < kBombSpeedKmh)
      stats.bombHealth -= kBombDrainPerSecond * dt;
    else
      stats.bombHealth = std::min(100.0f, stats.bombHealth + kBombRecoverPerSecond * dt);
    if (stats.bombHealth <= 0) {
      stats.bombHealth = 0;
      over = true;
      Emit(RaceEventKind::BombExploded);
    }
  }
}

void RaceModel::Continue() {
  if (!crashed) return;
  crashed = over = false;
  speed = std::max(setup.startSpeedKmh, 0.0f) * kKmh;
  // clear the wreck's surroundings: every car close to the player starts again far ahead
  for (TrafficCar& car : traffic)
    if (std::fabs(car.z - playerZ) < 40) Respawn(car, kTrafficAhead * 0.6f, kTrafficAhead);
}

}  // namespace Engine::Racing
