// Throughput of the Arabic text shaper on the texts the game shapes: a short label,
// a multi-line dialog text with harakat, Latin words and digits, and an English line
// (which takes the path without bidi). "news" counts C++ heap allocations per call;
// FriBidi's own malloc calls inside the bidi resolution are not counted.
#include "platform/text/arabic_shaper.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<long> newCount{0};
}  // namespace

// The replacement new takes its memory from malloc, so free is the matching release;
// GCC cannot see that through the replacement and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  newCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using Engine::Text::ArabicShaper;
using Engine::Text::ShapeOptions;

// "Not enough money"
const std::string kLabel =
    "\u0644\u0627 \u064A\u0648\u062C\u062F \u0645\u0627\u0644 \u0643\u0627\u0641\u064D";

std::string DialogText() {
  // Six lines of Arabic with harakat, a Latin name and numbers.
  const std::string line =
      "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 \u0628\u0650\u0643\u064F\u0645\u0652 "
      "\u0641\u064A "
      "Motorway\u060C \u0627\u062C\u0645\u0639 250 \u0642\u0637\u0639\u0629 \u0630\u0647\u0628 "
      "\u0648\u0627\u0631"
      "\u0628\u062D \u0627\u0644\u0633\u064A\u0627\u0631\u0629 (\u0627\u0644\u062C\u062F\u064A\u062F\u0629) "
      "\u0627\u0644\u0622\u0646!";
  std::string text;
  for (int i = 0; i < 6; ++i)
    text += line + "\n";
  return text;
}

void Run(benchmark::State& state, const std::string& text, const ShapeOptions& options) {
  ArabicShaper shaper;
  std::string out;
  shaper.Shape(text, options, out);  // warm the scratch buffers and `out`
  const long before = newCount.load();
  for (auto _ : state) {
    shaper.Shape(text, options, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["news"] = benchmark::Counter(static_cast<double>(newCount.load() - before) /
                                              static_cast<double>(state.iterations()));
}

void BM_Label(benchmark::State& state) {
  Run(state, kLabel, {});
}
void BM_DialogKeepHarakat(benchmark::State& state) {
  Run(state, DialogText(), {});
}
void BM_DialogStripHarakatArabicDigits(benchmark::State& state) {
  Run(state, DialogText(), {.KeepHarakat = false, .ArabicIndicDigits = true});
}
void BM_EnglishLine(benchmark::State& state) {
  Run(state, "Not enough money to buy this car: 25000", {});
}

// The per-thread convenience, which returns a fresh string each call.
void BM_LabelShapeArabic(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::Text::ShapeArabic(kLabel));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLabel.size()));
}

BENCHMARK(BM_Label);
BENCHMARK(BM_DialogKeepHarakat);
BENCHMARK(BM_DialogStripHarakatArabicDigits);
BENCHMARK(BM_EnglishLine);
BENCHMARK(BM_LabelShapeArabic);

}  // namespace

BENCHMARK_MAIN();
