// The SDK threads' join: a frame whose join has nothing due, and frames in which
// 1, 4 or 16 SDKs each deliver one callback that writes a log line (the wake-up,
// the wait and the hand-over of the line to the main thread).
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/sdk/sdk_thread.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_FrameWithNothingDue(benchmark::State& state) {
  Engine::World world;
  auto& threads = Engine::Sdk::SdkThreads::Of(world);
  for (int s = 0; s < 4; ++s)
    threads.Thread("sdk" + std::to_string(s)).PostAfter(1e9, [] {});  // pending, never due
  for (auto _ : state)
    world.Step();
}
BENCHMARK(BM_FrameWithNothingDue);

void BM_FrameWithOneDeliveryPerSdk(benchmark::State& state) {
  Engine::Log::SetDefaultSinkEnabled(false);
  Engine::World world;
  auto& threads = Engine::Sdk::SdkThreads::Of(world);
  std::vector<Engine::Sdk::SdkThread*> sdks;
  for (int s = 0; s < state.range(0); ++s)
    sdks.push_back(&threads.Thread("sdk" + std::to_string(s)));
  for (auto _ : state) {
    for (auto* sdk : sdks)
      sdk->Post([] { Engine::Log::Info("delivered"); });
    world.Step();
  }
  state.counters["deliveries/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithOneDeliveryPerSdk)->Arg(1)->Arg(4)->Arg(16)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
