#include "platform/engine/world_local.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Engine::WorldLocal<int> counter{7};
Engine::WorldLocal<std::vector<std::string>> journal;

struct ReadsOnDestroy : Engine::Component {
  std::string* seen = nullptr;
  void OnDestroy() override { *seen = std::to_string(*counter); }
};

}  // namespace

TEST(WorldLocal, EachWorldStartsFromTheInitialValue) {
  {
    Engine::World first;
    EXPECT_EQ(*counter, 7);
    counter.Set(8);
    journal->push_back("first");
  }
  Engine::World second;
  EXPECT_EQ(*counter, 7);
  EXPECT_TRUE(journal->empty());
}

TEST(WorldLocal, TwoLiveWorldsKeepTheirOwnValues) {
  Engine::World a;
  Engine::World b;
  Engine::World::SetCurrent(&a);
  counter.Set(1);
  Engine::World::SetCurrent(&b);
  counter.Set(2);
  Engine::World::SetCurrent(&a);
  EXPECT_EQ(*counter, 1);
  Engine::World::SetCurrent(&b);
  EXPECT_EQ(*counter, 2);
  Engine::World::SetCurrent(&a);
}

TEST(WorldLocal, OnDestroyHooksStillReadTheValueOfTheirWorld) {
  std::string seen;
  {
    Engine::World world;
    counter.Set(41);
    world.CreateObject("probe")->AddComponent<ReadsOnDestroy>()->seen = &seen;
  }
  EXPECT_EQ(seen, "41");
}
