/*
 * Checks globals that hold a separate value for each World, reached through whichever World is
 * current. A value starts from its initializer in each World and can still be read while that
 * World is being destroyed. A World created when none is current becomes the current one, which is
 * why some tests never call SetCurrent; with no World at all, a single process-wide value is used.
 */
#include "platform/engine/world_local.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

Engine::WorldLocal<int> counter{7};
Engine::WorldLocal<std::vector<std::string>> journal;

// An atomic can be neither copied nor moved, and the unique_ptr below cannot be copied, so the
// values must be built in place.
Engine::WorldLocal<std::atomic<bool>> flag{true};
Engine::WorldLocal<std::unique_ptr<std::string>> owned;
int made = 0;
// Takes a function instead of a value; the number it returns shows how often it has run in the
// whole process.
Engine::WorldLocal<int> madeOnce{[] { return ++made; }};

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
  // The first World is gone, so this one became current by itself and shows neither the 8 nor the
  // journal entry.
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
  // Declared outside the block because the hook writes to it while the World is being destroyed.
  std::string seen;
  {
    Engine::World world;
    counter.Set(41);
    world.CreateObject("probe")->AddComponent<ReadsOnDestroy>()->seen = &seen;
  }
  EXPECT_EQ(seen, "41");
}

TEST(WorldLocal, EveryFormMakesItsFirstValueOncePerWorld) {
  // Other tests may already have run the initializer, so the counts are compared relative to this
  // one.
  const int madeBefore = made;
  {
    Engine::World a;
    Engine::World::SetCurrent(&a);
    EXPECT_TRUE(flag->load());
    flag->store(false);
    EXPECT_EQ(*owned, nullptr);
    owned.Set(std::make_unique<std::string>("a"));
    EXPECT_EQ(*madeOnce, madeBefore + 1);
    EXPECT_EQ(*madeOnce, madeBefore + 1);  // made once, then kept
  }
  Engine::World b;
  Engine::World::SetCurrent(&b);
  EXPECT_TRUE(flag->load());
  EXPECT_EQ(*owned, nullptr);
  EXPECT_EQ(*madeOnce, madeBefore + 2);
}

TEST(WorldLocal, WithoutAWorldOneProcessWideValueServes) {
  Engine::World::SetCurrent(nullptr);
  // Goes to the process-wide value, as no World is current. The World below still starts from 7,
  // not 5, and its 6 disappears with it.
  counter.Set(5);
  {
    Engine::World run;  // current, as none was
    EXPECT_EQ(*counter, 7);
    counter.Set(6);
  }
  ASSERT_FALSE(Engine::World::HasCurrent());
  EXPECT_EQ(*counter, 5);
}

// One value's destructor reads another while the World frees them. Whichever goes
// first, the read must not touch freed memory (the sanitizer build catches it).
struct ReadsWhenFreed {
  int* seen = nullptr;
  ~ReadsWhenFreed() {
    // The pointer is null unless a test has set it, so values in other Worlds are freed without
    // reading anything.
    if (seen) *seen = *counter;
  }
};
Engine::WorldLocal<ReadsWhenFreed> reader;

TEST(WorldLocal, AValueReadWhileTheWorldFreesItsValuesIsNeverAFreedOne) {
  int seen = 0;
  {
    Engine::World run;
    Engine::World::SetCurrent(&run);
    counter.Set(3);
    reader->seen = &seen;
  }
  // 3 if the counter was still alive when the reader was freed, 7 if it had gone and was made anew
  // from its initializer.
  EXPECT_TRUE(seen == 3 || seen == 7) << seen;  // its own value, or a fresh one
}

TEST(WorldLocal, AWorldIsCurrentWhileItStepsAndIsDestroyed) {
  auto stepped = std::make_unique<Engine::World>();
  Engine::World other;
  Engine::World::SetCurrent(&other);
  std::string seen;
  Engine::World::SetCurrent(stepped.get());
  // Differs from the 7 that the other World would give, so "11" below proves whose value the hook
  // read.
  counter.Set(11);
  stepped->CreateObject("probe")->AddComponent<ReadsOnDestroy>()->seen = &seen;
  Engine::World::SetCurrent(&other);
  stepped.reset();  // its OnDestroy reads its own value, not the current World's
  EXPECT_EQ(seen, "11");
  // The switch made for the destruction is undone afterwards.
  EXPECT_EQ(&Engine::World::Current(), &other);
}
