#pragma once
// The highway model behind a race: the player's car in lanes, its speed from
// throttle and brake, traffic in both directions, and the scoring that comes out
// of them (near misses, driving against the traffic, high speed, combos), with the
// time attack's clock and the bomb that goes off below its speed.
//
// The road runs along +z. Lanes are numbered from the left; in the two-way modes
// the left half of the lanes carries oncoming traffic. Every car is a box of
// kCarWidth x kCarLength; two boxes that overlap are a crash.
//
// Cost and lifetime: Reset sizes every list once (the traffic, the events of a
// step); Step allocates nothing. A model is plain data: copying it copies a race.
// Deterministic: the same RaceSetup and the same inputs per step give the same
// race, bit for bit, on one build.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace Engine::Racing {

enum class GameMode : int32_t { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };

// What a step reports: streak changes for the dashboard's panels, and the race's turns.
enum class RaceEventKind : int32_t {
  NearMiss,
  ComboEnded,
  OppositeDirectionStarted,
  OppositeDirectionEnded,
  HighSpeedStarted,
  HighSpeedEnded,
  BombTriggered,
  BombExploded,
  Crashed,
  TimeUp,
};
const char* RaceEventName(RaceEventKind kind);

struct RaceEvent {
  RaceEventKind kind;
  double time;  // race seconds
};

// The driver's hands for one step.
struct DriverInput {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steer = 0;     // -1 (left) .. 1 (right); non-zero takes over from the lane assist
  int laneChange = 0;  // -1 one lane left, +1 one lane right, 0 none (the assist steers there)
};

// What the car brings: the upgrade levels of the modification handler (0..5 each).
struct CarPerformance {
  int speedLevel = 0;
  int handlingLevel = 0;
  int brakeLevel = 0;
  bool turbo = false;
};

struct RaceSetup {
  GameMode mode = GameMode::OneWay;
  uint32_t seed = 1;
  int trafficCount = 40;
  int lanes = 4;
  CarPerformance car;
  float startSpeedKmh = 60;
  float timeAttackSeconds = 60;
};

struct TrafficCar {
  float x = 0;      // lateral position of its centre, m
  float z = 0;      // along the road, m
  float speed = 0;  // m/s, along its own direction
  int lane = 0;
  bool oncoming = false;
  bool passed = false;  // the player has passed it (a near miss is counted once)
};

// The race statistics, as the results and the dashboard read them.
struct RaceStatistics {
  float score = 0;
  float distance = 0;  // km
  int32_t nearMisses = 0;
  float highSpeedTotal = 0;          // s at high speed
  float opposideDirectionTotal = 0;  // s against the traffic
  float highSpeed = 0;               // the running high-speed streak, s
  float oppositeDirection = 0;       // the running opposite-direction streak, s
  int32_t combo = 0;
  float timeLeft = 0;  // time attack, s
  bool bombTriggered = false;
  float bombHealth = 100;  // 0..100
};

class RaceModel {
 public:
  // Tunings; speeds in km/h where named so, distances in m.
  static constexpr float kLaneWidth = 3.5f;
  static constexpr float kCarWidth = 1.9f;
  static constexpr float kCarLength = 4.5f;
  static constexpr float kNearMissGap = 1.8f;          // side-to-side clearance below which a pass is near
  static constexpr float kNearMissMinKmh = 80;         // ... and only at this speed or more
  static constexpr float kHighSpeedKmh = 120;          // streak threshold
  static constexpr float kOppositeMinKmh = 50;         // against the traffic counts from here
  static constexpr float kComboSeconds = 3;            // a combo lasts this long after its last near miss
  static constexpr float kBombSpeedKmh = 80;           // the bomb arms here and wants at least this
  static constexpr float kBombDrainPerSecond = 50;     // health lost per second below the bomb's speed
  static constexpr float kBombRecoverPerSecond = 10;   // health regained per second above it
  static constexpr float kTimeAttackBonusSeconds = 1;  // added by each near miss
  static constexpr float kTrafficAhead = 1500;         // traffic lives within this window ahead ...
  static constexpr float kTrafficBehind = 60;          // ... and behind the player
  static constexpr size_t kMaxEventsPerStep = 32;
  static constexpr float kMaxStep = 1.0f / 30.0f;  // s; longer steps are split (a car moves < 2 m in one)

  void Reset(const RaceSetup& setup);
  // Advances the race by `dt` seconds (in steps of at most kMaxStep). Nothing
  // happens once the race is over.
  void Step(float dt, const DriverInput& input);
  // After a crash the race may go on (a continue): the cars around the player are
  // cleared away and the player keeps its lane at the start speed.
  void Continue();
  // The race is over: a crash (unless continued), the bomb, or the clock.
  bool IsOver() const { return over; }
  bool IsCrashed() const { return crashed; }

  const RaceSetup& Setup() const { return setup; }
  const RaceStatistics& Statistics() const { return stats; }
  float SpeedKmh() const { return speed * 3.6f; }
  float PlayerX() const { return playerX; }
  float PlayerZ() const { return playerZ; }
  int TargetLane() const { return targetLane; }
  double Time() const { return time; }
  float LaneCentre(int lane) const { return (static_cast<float>(lane) + 0.5f) * kLaneWidth; }
  bool IsOncomingLane(int lane) const;
  const std::vector<TrafficCar>& Traffic() const { return traffic; }
  // The events of the last step, in the order they happened.
  const RaceEvent* Events() const { return events.data(); }
  size_t EventCount() const { return eventCount; }

  // For staged scenes in tests: the traffic as given (the list keeps its size).
  std::vector<TrafficCar>& MutableTraffic() { return traffic; }
  void SetPlayer(float x, float z, float speedKmh);

 private:
  void StepOnce(float dt, const DriverInput& input);
  void Drive(float dt, const DriverInput& input);
  void MoveTraffic(float dt);
  void Judge();
  void Streaks(float dt);
  void Modes(float dt);
  void Respawn(TrafficCar& car, float aheadMin, float aheadMax);
  void Emit(RaceEventKind kind);
  float TopSpeed() const;  // m/s
  float RoadWidth() const { return static_cast<float>(setup.lanes) * kLaneWidth; }

  RaceSetup setup;
  RaceStatistics stats;
  std::vector<TrafficCar> traffic;
  std::vector<float> laneSpeeds;  // m/s, one per lane
  std::mt19937 random;
  std::array<RaceEvent, kMaxEventsPerStep> events{};
  size_t eventCount = 0;
  double time = 0;
  float playerX = 0, playerZ = 0;
  float speed = 0;  // m/s
  int targetLane = 0;
  float comboTimer = 0;  // s left of the running combo
  bool over = false;
  bool crashed = false;
};

}  // namespace Engine::Racing
