/*
 * Draws come from a generator held per World and first seeded with the process default, so a later
 * SetDefaultSeed does not touch a generator already made.
 */
#include "platform/engine/random.h"

#include "platform/engine/world_local.h"

#include <random>

namespace Engine {
namespace {

// Per process: a setting of the command line, read when a run's engine is made.
uint32_t gDefaultSeed = Random::kDefaultSeed;

std::mt19937 MakeGenerator() {
  return std::mt19937(gDefaultSeed);
}
WorldLocal<std::mt19937> generator{&MakeGenerator};

std::mt19937& Generator() {
  return *generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
  Generator().seed(seed);
}

void Random::SetDefaultSeed(uint32_t seed) {
  gDefaultSeed = seed;
}
uint32_t Random::DefaultSeed() {
  return gDefaultSeed;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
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
