// The tween scheduler's per-frame cost.
//
// The peer workload (bench_tweenjs.mjs): 100,000 tweens of one float each, in-out
// sine, tween i lasting 10 + (i % 1000) / 1000 s so that none finishes and each has
// its own progress; 60 Hz frames, 50 warm-up frames, then 300 measured frames, each
// timed on its own. Reported: ns per tween update (frame time / tweens) as the
// median, min and max over the measured frames, heap allocations per measured
// frame, and the peer's checksum (sum of every 997th value) to show the same maths.
//
// Variants of the same workload:
//   Pointer   To(float*, ...): a plain setter function and a context (the common path)
//   Generic   To(getter, setter, ...) with lambdas behind std::function
//   Options   Pointer plus an id, an endless yoyo, a completion and (every other one)
//             unscaled time: options that stay on the fast path
//   Guarded   Pointer plus a target object (1,000 objects), whose lifeline is checked
//             before every write
//   BareLoop  the peer's floor: the same maths in double with the C library's sine,
//             in a plain loop over arrays, no scheduler
//   BareLoopFloat  the scheduler's own maths (float, its polynomial sine) in a plain
//             loop: what the scheduler's bookkeeping costs on top
// and one frame of a 50-element panel whose elements move, scale, fade and turn, and
// the opening of that panel as one sequence.
#include "alloc_counter.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/ease_functions.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/widget_tweens.h"
#include "platform/ui/image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace T = Engine::Tweens;

constexpr int kTweens = 100000;
constexpr int kWarmup = 50;
constexpr int kFrames = 300;
constexpr float kFrameTime = 1.0f / 60.0f;

float DurationOf(int i) {
  return 10.0f + static_cast<float>(i % 1000) / 1000.0f;
}

struct FrameStats {
  std::vector<double> ns;  // one entry per measured frame, reserved up front
  void Report(benchmark::State& state, int tweens, long long allocs, double checksum) {
    std::sort(ns.begin(), ns.end());
    const double median =
        ns.size() % 2 ? ns[ns.size() / 2] : 0.5 * (ns[ns.size() / 2 - 1] + ns[ns.size() / 2]);
    state.counters["ns_per_update_median"] = median / tweens;
    state.counters["ns_per_update_min"] = ns.front() / tweens;
    state.counters["ns_per_update_max"] = ns.back() / tweens;
    state.counters["frame_ms_median"] = median / 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(ns.size());
    state.counters["checksum"] = checksum;
  }
};

// Times `frame` once per benchmark iteration (kFrames of them) after the warm-up.
template <class Frame, class Checksum>
void Measure(benchmark::State& state, int tweens, Frame&& frame, Checksum&& checksum) {
  for (int f = 0; f < kWarmup; ++f)
    frame();
  FrameStats stats;
  stats.ns.reserve(kFrames);
  const long long allocsBefore = BenchAlloc::count.load();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const auto t1 = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
    state.SetIterationTime(ns * 1e-9);
    stats.ns.push_back(ns);
  }
  const long long allocs = BenchAlloc::count.load() - allocsBefore;
  stats.Report(state, tweens, allocs, checksum());
}

double Checksum(const std::vector<float>& values) {
  double sum = 0;
  for (size_t i = 0; i < values.size(); i += 997)
    sum += values[i];
  return sum;
}

enum class Variant { Pointer, Generic, Options, Guarded };

void RunFloatTweens(benchmark::State& state, Variant variant) {
  Engine::Log::SetDefaultSinkEnabled(false);
  auto world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  world->SetFrameTime(kFrameTime);
  T::Scheduler& tweens = T::Of(*world);

  std::vector<float> values(kTweens);
  std::vector<Engine::SceneObject*> owners;
  if (variant == Variant::Guarded)
    for (int i = 0; i < 1000; ++i)
      owners.push_back(world->CreateObject("Owner"));
  int completions = 0;
  for (int i = 0; i < kTweens; ++i) {
    values[i] = static_cast<float>(i) * 0.001f;
    float* v = &values[i];
    T::TweenDef def = variant == Variant::Generic
                          ? T::To([v] { return *v; }, [v](float x) { *v = x; }, *v + 1.0f, DurationOf(i))
                          : T::To(v, *v + 1.0f, DurationOf(i));
    def.SetEase(T::Ease::InOutSine);
    if (variant == Variant::Options)
      def.SetId(123456 + i % 1000)
          .SetLoops(T::kEndlessLoops, T::LoopType::Yoyo)
          .SetUnscaledTime(i % 2 == 0)
          .SetOnComplete([&completions] { ++completions; });
    if (variant == Variant::Guarded) def.SetTarget(owners[static_cast<size_t>(i) % owners.size()]);
    tweens.Play(std::move(def));
  }
  Measure(
      state, kTweens, [&] { world->Step(); }, [&] { return Checksum(values); });
  benchmark::DoNotOptimize(completions);
  world.reset();
  Engine::World::SetCurrent(nullptr);
}

void BM_FloatTweens_Pointer(benchmark::State& state) {
  RunFloatTweens(state, Variant::Pointer);
}
void BM_FloatTweens_Generic(benchmark::State& state) {
  RunFloatTweens(state, Variant::Generic);
}
void BM_FloatTweens_Options(benchmark::State& state) {
  RunFloatTweens(state, Variant::Options);
}
void BM_FloatTweens_Guarded(benchmark::State& state) {
  RunFloatTweens(state, Variant::Guarded);
}

// The peer's floor, in C++: the same maths on plain arrays in double, as the
// peer's typed-array loop computes it.
void BM_FloatTweens_BareLoop(benchmark::State& state) {
  std::vector<double> start(kTweens), end(kTweens), value(kTweens), duration(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    start[i] = i * 0.001;
    end[i] = start[i] + 1;
    duration[i] = DurationOf(i);
  }
  double t = 0;
  constexpr double kPi = 3.14159265358979323846;
  Measure(
      state, kTweens,
      [&] {
        t += 1.0 / 60.0;
        for (int i = 0; i < kTweens; ++i) {
          const double k = std::min(t / duration[i], 1.0);
          const double e = 0.5 * (1 - std::sin(kPi * (0.5 - k)));
          value[i] = start[i] + (end[i] - start[i]) * e;
        }
        benchmark::ClobberMemory();
      },
      [&] {
        double sum = 0;
        for (int i = 0; i < kTweens; i += 997)
          sum += value[i];
        return sum;
      });
}

void BM_FloatTweens_BareLoopFloat(benchmark::State& state) {
  std::vector<float> start(kTweens), delta(kTweens), value(kTweens), invDuration(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    start[i] = static_cast<float>(i) * 0.001f;
    delta[i] = 1;
    invDuration[i] = 1.0f / DurationOf(i);
  }
  std::vector<float> elapsed(kTweens, 0.0f);
  Measure(
      state, kTweens,
      [&] {
        for (int i = 0; i < kTweens; ++i) {
          elapsed[i] += kFrameTime;
          const float t = std::min(elapsed[i] * invDuration[i], 1.0f);
          value[i] = start[i] + delta[i] * T::detail::EaseValue(T::Ease::InOutSine, t);
        }
        benchmark::ClobberMemory();
      },
      [&] {
        double sum = 0;
        for (int i = 0; i < kTweens; i += 997)
          sum += value[i];
        return sum;
      });
}

// One frame, end to end (the whole World step), of a 50-element panel: every
// element (a UI image) slides its anchored position, scales and fades, and every
// fifth also turns, each on its own endless yoyo with its own timing, as a menu's
// looping decoration would: 160 tweens.
void BM_PanelOf50Elements_Frame(benchmark::State& state) {
  Engine::Log::SetDefaultSinkEnabled(false);
  auto world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  world->SetFrameTime(1.0f / 30.0f);
  T::Scheduler& tweens = T::Of(*world);
  Engine::SceneObject* panel = world->CreateObject("Panel");
  int count = 0;
  for (int i = 0; i < 50; ++i) {
    Engine::SceneObject* e = world->CreateObject("Element", panel);
    auto* image = e->AddComponent<Engine::UI::Image>();
    const float d = 0.4f + 0.01f * static_cast<float>(i);
    const auto yoyo = [](T::TweenDef def) { return def.SetLoops(T::kEndlessLoops, T::LoopType::Yoyo); };
    tweens.Play(
        yoyo(T::AnchoredPosition(e, {10.0f * static_cast<float>(i), 40}, d).SetEase(T::Ease::OutCubic)));
    tweens.Play(yoyo(T::LocalScale(e, 1.1f, d).SetEase(T::Ease::OutBack)));
    tweens.Play(yoyo(T::GraphicAlpha(image, 0.5f, d)));
    count += 3;
    if (i % 5 == 0) {
      tweens.Play(yoyo(T::LocalRotation(e, Engine::Vec3(0, 0, 15), d)));
      ++count;
    }
  }
  state.counters["tweens"] = count;
  Measure(
      state, count, [&] { world->Step(); },
      [&] { return static_cast<double>(panel->Child(7)->LocalScale().x); });
  world.reset();
  Engine::World::SetCurrent(nullptr);
}

// Opening the same panel as the gift list does: one sequence of 50 x 2 inserted
// tweens (slide in from the left and fade in, staggered by 20 ms) built, played
// and run to its end, per open.
void BM_PanelOf50Elements_Open(benchmark::State& state) {
  Engine::Log::SetDefaultSinkEnabled(false);
  auto world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  world->SetFrameTime(1.0f / 30.0f);
  T::Scheduler& tweens = T::Of(*world);
  std::vector<Engine::SceneObject*> elements;
  std::vector<Engine::UI::Image*> images;
  for (int i = 0; i < 50; ++i) {
    elements.push_back(world->CreateObject("Element"));
    images.push_back(elements.back()->AddComponent<Engine::UI::Image>());
  }
  int opened = 0;
  const long long allocsBefore = BenchAlloc::count.load();
  for (auto _ : state) {
    T::Sequence s;
    for (size_t i = 0; i < elements.size(); ++i) {
      elements[i]->Rect().anchoredPosition = {-300, 0};
      images[i]->SetAlpha(0);
      const float at = 0.02f * static_cast<float>(i);
      s.Insert(at, T::AnchoredPosition(elements[i], {0, 0}, 0.4f));
      s.Insert(at, T::GraphicAlpha(images[i], 1, 0.7f));
    }
    s.SetOnComplete([&opened] { ++opened; });
    tweens.Play(std::move(s));
    world->Step(51);  // 1.7 s at 30 fps: the last element starts at 0.98 s and ends at 1.68 s
  }
  state.counters["allocs_per_open"] =
      static_cast<double>(BenchAlloc::count.load() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["frames_per_open"] = 51;
  if (opened != static_cast<int>(state.iterations())) state.SkipWithError("a panel open did not complete");
  world.reset();
  Engine::World::SetCurrent(nullptr);
}

}  // namespace

BENCHMARK(BM_FloatTweens_Pointer)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTweens_Generic)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTweens_Options)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTweens_Guarded)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTweens_BareLoop)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTweens_BareLoopFloat)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelOf50Elements_Frame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelOf50Elements_Open)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
