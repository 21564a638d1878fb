#pragma once
// The one random number engine of the process; tests seed it for repeatable runs.
// Main thread only.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static void Seed(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);        // [min, max); min when empty
  static float Range(float minInclusive, float maxInclusive);  // [min, max]
  static float Value();                                        // [0, 1]

  Random() = delete;
};

}  // namespace Engine
