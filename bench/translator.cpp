// Translation lookups: the linear scan over the table and, in Arabic, the shaping
// of the answer. The table has no index on purpose (lookups run when a label is
// built or the language changes, not per frame); these figures say what a
// screen full of labels costs on a relabel. The key looked up is the table's
// last, the worst case of the scan. Each lookup also reads the language from the
// in-memory store.
#include "localization/translator.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "settings/game_settings.h"

#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <memory>
#include <string>

namespace {

// hah seen noon tanween-fath alef, a short word; and a sentence of some 50 letters.
constexpr const char* kShortArabic = "\u062D\u0633\u0646\u064B\u0627";
constexpr const char* kSentence =
    "\u0644\u064A\u0633 \u0644\u062F\u064A\u0643 \u0645\u0627 \u064A\u0643\u0641\u064A \u0645\u0646 "
    "\u0627\u0644\u0645\u0627\u0644. \u0647\u0644 \u062A\u0631\u064A\u062F "
    "\u0627\u0644\u062D\u0635\u0648\u0644 "
    "\u0639\u0644\u0649 \u0627\u0644\u0645\u0632\u064A\u062F\u061F";

struct Setup {
  explicit Setup(int entries, const char* arabic, Marlo::Language language) {
    Engine::Log::SetDefaultSinkEnabled(false);
    world = std::make_unique<Engine::World>();
    Engine::World::SetCurrent(world.get());
    auto table = std::make_unique<Translator>();
    for (int i = 0; i < entries; ++i)
      table->WordList.push_back({fmt::format("Key{:04d}", i), {fmt::format("Text number {}", i), arabic}});
    lastKey = table->WordList.back().Key;
    Translator::SetInstance(std::move(table));
    Marlo::GameSettings::SetSelectedLanguage(language);
  }
  ~Setup() {
    Translator::SetInstance(nullptr);
    world.reset();
  }
  std::unique_ptr<Engine::World> world;
  std::string lastKey;
};

void BM_GetEnglish(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)), kShortArabic, Marlo::Language::English);
  for (auto _ : state)
    benchmark::DoNotOptimize(Translator::Get(setup.lastKey));
}
BENCHMARK(BM_GetEnglish)->Arg(20)->Arg(200)->Arg(2000);

void BM_GetEnglishUpperCase(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)), kShortArabic, Marlo::Language::English);
  for (auto _ : state)
    benchmark::DoNotOptimize(Translator::Get(setup.lastKey, true));
}
BENCHMARK(BM_GetEnglishUpperCase)->Arg(20);

void BM_GetArabicWord(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)), kShortArabic, Marlo::Language::Arabic);
  for (auto _ : state)
    benchmark::DoNotOptimize(Translator::Get(setup.lastKey));
}
BENCHMARK(BM_GetArabicWord)->Arg(20)->Arg(200)->Arg(2000);

void BM_GetArabicSentence(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)), kSentence, Marlo::Language::Arabic);
  for (auto _ : state)
    benchmark::DoNotOptimize(Translator::Get(setup.lastKey));
}
BENCHMARK(BM_GetArabicSentence)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
