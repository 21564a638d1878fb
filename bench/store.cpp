// The key-value store: a read from memory and a durable write to the SQLite store.
//
// Writes go to a profile under $MOTORWAY_BENCH_DIR when set, else the system's
// temporary directory: point it at the filesystem you care about (a tmpfs makes the
// write path look cheaper than any real disk). Each durable write is also timed on
// its own, so the p50/p99/p99.9/max counters are per write, not per batch; the mean hides
// the occasional checkpoint, the median does not.
//
// "new/op" counts C++ heap allocations per operation (operator new), which is what
// the store's own code controls; SQLite's internal allocations are not included.
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<long> allocations{0};

// Called through a pointer: GCC otherwise sees free() reach memory from an inlined new
// expression and warns of a mismatch, although this operator new is malloc.
void (*const volatile releaseMemory)(void*) = std::free;

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  releaseMemory(p);
}
void operator delete(void* p, std::size_t) noexcept {
  releaseMemory(p);
}

namespace {

namespace fs = std::filesystem;
using Engine::KeyValueStore;

// A profile directory removed after the benchmark.
class BenchProfile {
 public:
  BenchProfile() {
    const char* base = std::getenv("MOTORWAY_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "motorway-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchProfile() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  const fs::path& Path() const { return path; }

 private:
  fs::path path;
};

// About the size of a real profile: the settings keys plus car ownership keys.
void Fill(KeyValueStore& store) {
  for (int car = 0; car < 30; ++car) {
    store.SetInt("Car" + std::to_string(car) + "Owned", 1);
    for (int wheel = 0; wheel < 3; ++wheel)
      store.SetInt("Car" + std::to_string(car) + "OwnedWheel" + std::to_string(wheel), 1);
  }
  store.SetInt("Currency", 125000);
  store.SetInt("SelectedLanguage", 1);
  store.SetFloat("MainVolume", -6.5f);
  store.SetString("dg-lc", "01/02/2026 10:00:00.000000 AM");
}

class StoreFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    Engine::Log::SetDefaultSinkEnabled(false);
    profile = std::make_unique<BenchProfile>();
    store = Engine::OpenSqliteStore(profile->Path());
    Fill(*store);
  }
  void TearDown(const benchmark::State&) override {
    store.reset();
    profile.reset();
  }

 protected:
  std::unique_ptr<BenchProfile> profile;
  std::unique_ptr<KeyValueStore> store;
};

void CountAllocations(benchmark::State& state, long before) {
  state.counters["new/op"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}

BENCHMARK_F(StoreFixture, ReadInt)(benchmark::State& state) {
  const KeyValueStore& s = *store;
  const long before = allocations.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.GetInt("Currency"));
  CountAllocations(state, before);
}

BENCHMARK_F(StoreFixture, ReadFloat)(benchmark::State& state) {
  const KeyValueStore& s = *store;
  for (auto _ : state)
    benchmark::DoNotOptimize(s.GetFloat("MainVolume"));
}

BENCHMARK_F(StoreFixture, ReadAbsentKey)(benchmark::State& state) {
  const KeyValueStore& s = *store;
  for (auto _ : state)
    benchmark::DoNotOptimize(s.GetInt("Car29OwnedColorRed", 0));
}

BENCHMARK_F(StoreFixture, ReadString)(benchmark::State& state) {
  // Returns a copy; a 29-byte value is beyond the small-string buffer, so one allocation.
  const KeyValueStore& s = *store;
  const long before = allocations.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.GetString("dg-lc"));
  CountAllocations(state, before);
}

BENCHMARK_F(StoreFixture, HasKey)(benchmark::State& state) {
  const KeyValueStore& s = *store;
  for (auto _ : state)
    benchmark::DoNotOptimize(s.HasKey("Car12OwnedWheel2"));
}

// Times each operation on its own as well, for the per-operation percentiles, and
// counts those over 1 ms (the budget of a write on the main thread).
// `between` runs after each operation, untimed.
template <class Write, class Between = void (*)(int32_t)>
void TimedOperations(
    benchmark::State& state, Write write, Between between = [](int32_t) {}) {
  std::vector<double> micros;
  micros.reserve(1 << 20);
  const long before = allocations.load();
  int32_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    write(i);
    const auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    between(i++);
  }
  const long made = allocations.load() - before;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros.empty() ? 0.0 : micros[static_cast<size_t>(q * (micros.size() - 1))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["p99.9_us"] = at(0.999);
  state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
  state.counters["over_1ms"] =
      static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
  // The sample vector was reserved before counting started: what is left is the store's.
  state.counters["new/op"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

// The same timing around a read from memory: its maximum is what the machine alone
// (preemption, page faults, timer) adds to any single operation, the floor under the
// write maxima below.
BENCHMARK_F(StoreFixture, TimedReadInt)(benchmark::State& state) {
  const KeyValueStore& s = *store;
  TimedOperations(state, [&](int32_t) { benchmark::DoNotOptimize(s.GetInt("Currency")); });
}

BENCHMARK_F(StoreFixture, DurableWriteInt)(benchmark::State& state) {
  TimedOperations(state, [&](int32_t i) { store->SetInt("Currency", i); });
}

// Writes as a session makes them: bursts of 100 with a pause of 60 ms between them,
// in which the background copy of the log runs. The pauses are not timed.
BENCHMARK_DEFINE_F(StoreFixture, DurableWriteIntInBursts)(benchmark::State& state) {
  TimedOperations(
      state, [&](int32_t i) { store->SetInt("Currency", i); },
      [&](int32_t i) {
        if (i % 100 != 99) return;
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        state.ResumeTiming();
      });
}
BENCHMARK_REGISTER_F(StoreFixture, DurableWriteIntInBursts)->Iterations(20000);

BENCHMARK_F(StoreFixture, DurableWriteShortString)(benchmark::State& state) {
  std::string stamp = "01/02/2026 10:00:00.000000 AM";
  TimedOperations(state, [&](int32_t i) {
    stamp[18] = static_cast<char>('0' + i % 10);
    store->SetString("dg-lc", stamp);
  });
}

BENCHMARK_F(StoreFixture, DurableWriteKilobyteString)(benchmark::State& state) {
  // The daily rewards progress record is a JSON text of this order.
  std::string json(1024, 'x');
  TimedOperations(state, [&](int32_t i) {
    json[0] = static_cast<char>('a' + i % 26);
    store->SetString("DailyRewards_Progress2", json);
  });
}

}  // namespace

BENCHMARK_MAIN();
