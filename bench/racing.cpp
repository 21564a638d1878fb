// The race simulation's cost: one frame of a race with 40 traffic cars through
// the World (the player handler's update), with heap allocations per steady frame,
// and a ten-minute race (18,000 frames at 30 per second) run headless, whose wall
// time against the 600 s it simulates is the speed-up over real time.
//
// The driver keeps the race going: a lane-keeping bot that moves to a free lane
// when a car is close ahead, so the frames measured are frames of a race on, not
// of a race ended by the first crash.
#include "alloc_counter.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Engine::Racing;

struct BenchRace {
  BenchRace() {
    Engine::Log::SetDefaultSinkEnabled(false);
    Engine::World::SetCurrent(&world);
    PlayerHandler::SetSelectedMode(GameMode::OneWay);
    Engine::SceneObject* object = world.CreateObject("Car");
    car = object->AddComponent<CarController>();
    player = object->AddComponent<PlayerHandler>();
    player->car = car;
    player->seed = 1234u;
    player->trafficCount = 40;
    // the bot may still crash: every crash goes on at once, so the race never ends
    player->continuesPerRace = 1 << 30;
    player->ContinueAvailable = [] { return true; };
    player->OnContinueOffered += [](Engine::Delegate<> goOn) { goOn(); };
    car->throttleInput = 0.7f;
    world.Step();
  }
  ~BenchRace() { Engine::World::SetCurrent(nullptr); }

  // Nearest car ahead in `lane` within `range` m, or range.
  float GapAhead(int lane, float range) const {
    const RaceModel& m = player->Model();
    float gap = range;
    for (const TrafficCar& t : m.Traffic())
      if (t.lane == lane && t.z > m.PlayerZ() - 6 && t.z - m.PlayerZ() < gap) gap = t.z - m.PlayerZ();
    return gap;
  }
  void Drive() {
    const RaceModel& m = player->Model();
    const int lane = m.TargetLane();
    if (GapAhead(lane, 60) >= 60) return;
    const int lanes = m.Setup().lanes;
    int best = lane;
    float bestGap = GapAhead(lane, 200);
    for (int side : {-1, 1})
      if (lane + side >= 0 && lane + side < lanes && GapAhead(lane + side, 200) > bestGap) {
        best = lane + side;
        bestGap = GapAhead(best, 200);
      }
    car->ChangeLane(best - lane);
  }
  void Frame() {
    Drive();
    world.Step();
  }

  Engine::World world;
  CarController* car = nullptr;
  PlayerHandler* player = nullptr;
};

void BM_RaceFrameWith40TrafficCars(benchmark::State& state) {
  BenchRace race;
  for (int i = 0; i < 60; ++i)
    race.Frame();  // the traffic settles into its window
  const long long before = BenchAlloc::count.load();
  for (auto _ : state)
    race.Frame();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchAlloc::count.load() - before) /
                                                      static_cast<double>(state.iterations()));
  state.counters["km"] = race.player->distance;
}
BENCHMARK(BM_RaceFrameWith40TrafficCars);

void BM_TenMinuteRaceHeadless(benchmark::State& state) {
  constexpr int kFrames = 600 * 30;
  double crashes = 0, km = 0;
  for (auto _ : state) {
    BenchRace race;
    int crashed = 0;
    race.player->OnRaceEvent += [&crashed](RaceEventKind k) { crashed += k == RaceEventKind::Crashed; };
    for (int f = 0; f < kFrames; ++f)
      race.Frame();
    crashes = crashed;
    km = race.player->distance;
    benchmark::DoNotOptimize(race.player->score);
  }
  state.counters["simulated_s"] = 600;
  state.counters["crashes"] = crashes;
  state.counters["km"] = km;
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_TenMinuteRaceHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
