// The stamp text of the daily rewards and the gift chain: written at every claim,
// read at every check. Figures only: format and parse of the stamp pattern, and
// the parse of the world-clock pattern the service answers in.
#include "platform/time/date_time_format.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

Engine::TimePoint Sample() {
  return std::chrono::sys_days(std::chrono::year(2026) / 12 / 20) + std::chrono::hours(15) +
         std::chrono::minutes(5) + std::chrono::microseconds(7250000);
}

void BM_FormatStamp(benchmark::State& state) {
  const Engine::TimePoint t = Sample();
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::FormatDateTime(t, Engine::kStampFormat));
}
BENCHMARK(BM_FormatStamp);

void BM_ParseStamp(benchmark::State& state) {
  const std::string text = Engine::FormatDateTime(Sample(), Engine::kStampFormat);
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::ParseDateTime(text, Engine::kStampFormat));
}
BENCHMARK(BM_ParseStamp);

void BM_ParseStampRefused(benchmark::State& state) {
  const std::string text = "20/12/2026 15:05:07.250000 XM";  // fails at the designator, the last field
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::ParseDateTime(text, Engine::kStampFormat));
}
BENCHMARK(BM_ParseStampRefused);

void BM_ParseWorldClock(benchmark::State& state) {
  const std::string text = "2026-12-20T15:05Z";
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::ParseDateTime(text, Engine::kWorldClockFormat));
}
BENCHMARK(BM_ParseWorldClock);

}  // namespace

BENCHMARK_MAIN();
