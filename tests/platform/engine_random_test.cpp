// The random engine of a run: each World draws its own sequence from the default
// seed, so a run replays exactly whatever ran before it in the process.
#include "platform/engine/random.h"

#include "platform/engine/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draws() {
  std::vector<int> out;
  for (int i = 0; i < 4; ++i)
    out.push_back(Engine::Random::Range(0, 1000000));
  return out;
}

TEST(Random, EachRunDrawsFromTheDefaultSeedAndAChangedDefaultReachesOnlyLaterRuns) {
  std::vector<int> first, then;
  {
    Engine::World run;
    Engine::World::SetCurrent(&run);
    first = Draws();
    then = Draws();
  }
  {
    Engine::World run;
    Engine::World::SetCurrent(&run);
    EXPECT_EQ(Draws(), first);  // the run before drew: this one starts afresh
    Engine::Random::SetDefaultSeed(Engine::Random::kDefaultSeed + 1);
    EXPECT_EQ(Draws(), then);  // a run that has drawn keeps its own engine
  }
  std::vector<int> other;
  {
    Engine::World run;
    Engine::World::SetCurrent(&run);
    other = Draws();
    Engine::Random::Seed(Engine::Random::kDefaultSeed);  // a test reseeds its own run
    EXPECT_EQ(Draws(), first);
  }
  Engine::Random::SetDefaultSeed(Engine::Random::kDefaultSeed);
  EXPECT_NE(other, first);
}

}  // namespace
