// The engine's per-frame cost: a frame of 1,000 components with an update hook,
// the frame loop with nothing to update, and heap allocations per frame.
#include "alloc_counter.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : Engine::Component {
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
};

struct Idle : Engine::Component {};

// A World current for the benchmark's duration.
struct BenchWorld {
  BenchWorld() { Engine::World::SetCurrent(&world); }
  ~BenchWorld() { Engine::World::SetCurrent(nullptr); }
  Engine::World world;
};

// Runs the timed loop, one frame per iteration, and reports heap allocations per frame.
void StepCountingAllocations(benchmark::State& state, Engine::World& world) {
  const long long before = BenchAlloc::count.load();
  for (auto _ : state)
    world.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchAlloc::count.load() - before) /
                                                      static_cast<double>(state.iterations()));
}

void BM_FrameOf1000UpdatingComponents(benchmark::State& state) {
  Engine::Log::SetDefaultSinkEnabled(false);
  BenchWorld bench;
  Engine::World& world = bench.world;
  for (int i = 0; i < 1000; ++i)
    world.CreateObject("T")->AddComponent<Ticker>();
  world.Step(2);  // starts done
  StepCountingAllocations(state, world);
}
BENCHMARK(BM_FrameOf1000UpdatingComponents);

// The loop's own cost: 1,000 components that update nothing (empty hooks).
void BM_FrameOf1000IdleComponents(benchmark::State& state) {
  BenchWorld bench;
  Engine::World& world = bench.world;
  for (int i = 0; i < 1000; ++i)
    world.CreateObject("I")->AddComponent<Idle>();
  world.Step(2);
  for (auto _ : state)
    world.Step();
}
BENCHMARK(BM_FrameOf1000IdleComponents);

void BM_EmptyFrame(benchmark::State& state) {
  BenchWorld bench;
  Engine::World& world = bench.world;
  for (auto _ : state)
    world.Step();
}
BENCHMARK(BM_EmptyFrame);

// A frame with 100 routines waiting on the next frame, each resumed once per frame.
void BM_FrameWith100Routines(benchmark::State& state) {
  BenchWorld bench;
  Engine::World& world = bench.world;
  auto* host = world.CreateObject("R")->AddComponent<Idle>();
  for (int i = 0; i < 100; ++i)
    host->StartRoutine([]() -> Engine::Routine {
      for (;;)
        co_await Engine::Wait::NextFrame();
    }());
  world.Step(2);
  StepCountingAllocations(state, world);
}
BENCHMARK(BM_FrameWith100Routines);

}  // namespace

BENCHMARK_MAIN();
