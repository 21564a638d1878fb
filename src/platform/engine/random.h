#pragma once
// The random number engine of the run: each World has its own, started from the
// process's default seed when the World first draws, so a run replays exactly
// whatever ran before it in the process. Tests seed it for repeatable cases; the
// command line sets the default seed. Main thread only.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 0x5eed1234u;

  // Reseeds the current run's engine.
  static void Seed(uint32_t seed);
  // The seed of every run's engine from now on (a run that has drawn keeps its own).
  static void SetDefaultSeed(uint32_t seed);
  static uint32_t DefaultSeed();

  static int Range(int minInclusive, int maxExclusive);        // [min, max); min when empty
  static float Range(float minInclusive, float maxInclusive);  // [min, max]
  static float Value();                                        // [0, 1]

  Random() = delete;
};

}  // namespace Engine
