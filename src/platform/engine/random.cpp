#include "platform/engine/random.h"

#include <random>

namespace Engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(0x5eed1234u);
  return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return minInclusive + (maxInclusive - minInclusive) * d(Generator());
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

}  // namespace Engine
