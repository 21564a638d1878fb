/*
 * Tests a pool that hands out copies of a template object, reuses them and tracks how many are
 * active. Members stay in one list, PooledObjects, whether in use or not, while ActiveCount is a
 * separate counter that the pool's own calls update. Several tests therefore compare the two,
 * since switching a member off directly or looking it up twice makes them disagree. Parents are
 * optional: when given, members move between the active and the inactive one.
 */
#include "core/object_pooler.h"
#include "common/world_fixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::SceneObject;
using Qor::Common::ObjectPooler;
using Qor::Common::PoolObjectBase;

class Coin : public PoolObjectBase {};

class Pooler : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    templ = Make("Coin");
    templ->AddComponent<Coin>();
    templ->SetActive(false);
    active = Make("Active");
    inactive = Make("Inactive");
  }
  SceneObject* templ = nullptr;
  SceneObject* active = nullptr;
  SceneObject* inactive = nullptr;
};

TEST_F(Pooler, PrePooledMembersWaitInactiveUnderTheInactiveParent) {
  // Three copies are made up front and do not count as active; GetObject then moves one under the
  // active parent and switches it on.
  ObjectPooler<Coin> pool(templ, 3, active, false, false, nullptr, inactive);
  EXPECT_EQ(pool.PooledObjectsCount(), 3);
  EXPECT_EQ(inactive->ChildCount(), 3u);
  EXPECT_EQ(pool.ActiveCount, 0);
  Coin* c = pool.GetObject();
  EXPECT_EQ(c->GetSceneObject()->Parent(), active);
  EXPECT_TRUE(c->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(pool.ActiveCount, 1);
}

TEST_F(Pooler, WithACapOfTwoTheOldestActiveMemberIsRecycledAndMovedToTheEnd) {
  ObjectPooler<Coin> pool(templ, 0, active);
  pool.MaxPooledObjects = 2;
  Coin* a = pool.GetObject();
  Coin* b = pool.GetObject();
  // Both slots are in use, so the third request takes the front of the list, a, and puts it last.
  // The list becomes b, a while the active count stays 2.
  Coin* again = pool.GetObject();
  EXPECT_EQ(again, a);
  EXPECT_EQ(pool.PooledObjects[0].Get(), b);
  EXPECT_EQ(pool.PooledObjects[1].Get(), a);
  EXPECT_EQ(pool.ActiveCount, 2);
  EXPECT_EQ(a->GetSceneObject()->SiblingIndex(), 0);
}

TEST_F(Pooler, AutoIdsNameTheMembersAndFindThemAgain) {
  Engine::Random::Seed(7);
  ObjectPooler<Coin> pool(templ, 2, nullptr, false, true);
  Coin* first = pool.PooledObjects[0].Get();
  EXPECT_GE(first->ObjectUniqueId, 1);
  EXPECT_LE(first->ObjectUniqueId, 89897786);
  EXPECT_EQ(first->GetSceneObject()->Name(), std::to_string(first->ObjectUniqueId));
  // Lookup by id is also a way of taking a member out: it raises the active count from 0 to 1. An
  // id that matches nothing returns null and leaves the count alone.
  EXPECT_EQ(pool.GetObjectById(first->ObjectUniqueId), first);
  EXPECT_EQ(pool.ActiveCount, 1);
  EXPECT_EQ(pool.GetObjectById(-5), nullptr);
  EXPECT_EQ(pool.ActiveCount, 1);
}

TEST_F(Pooler, ResetRangeIsCheckedAgainstTheActiveCount) {
  ObjectPooler<Coin> pool(templ, 0, active, false, false, nullptr, inactive);
  for (int i = 0; i < 3; ++i)
    pool.GetObject();
  // Asking for 4 with 3 active refuses the whole call, so no member is reset. The next call, with
  // 2, resets indexes 0 and 1 and leaves index 2 active.
  pool.ResetRange(0, pool.ActiveCount + 1);
  EXPECT_TRUE(log.Contains("[ObjectPooler]::ResetRange : Index out of range."));
  EXPECT_EQ(pool.ActiveCount, 3);
  pool.ResetRange(0, 2);
  EXPECT_EQ(pool.ActiveCount, 1);
  EXPECT_FALSE(pool.PooledObjects[0]->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(pool.PooledObjects[1]->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(pool.PooledObjects[2]->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(pool.PooledObjects[0]->GetSceneObject()->Parent(), inactive);
}

TEST_F(Pooler, ResetRangeRunningPastTheListAfterADoubleCountIsRefused) {
  // GetObjectById counts an already active member again, so ActiveCount can
  // exceed the list; a range past the end used to index out of the list.
  ObjectPooler<Coin> pool(templ, 0, nullptr, false, true);
  Coin* c = pool.GetObject();
  pool.GetObjectById(c->ObjectUniqueId);
  ASSERT_EQ(pool.ActiveCount, 2);
  // The list holds one member but the count says 2, so a check against ActiveCount alone would let
  // this range through to index 1. The list's size has to be checked as well.
  pool.ResetRange(0, 2);
  EXPECT_TRUE(log.Contains("Index out of range."));
  EXPECT_EQ(pool.ActiveCount, 2);
}

TEST_F(Pooler, AMissingTemplateIsAnErrorAndThePoolHandsOutNothing) {
  ObjectPooler<Coin> pool(nullptr, 3);
  EXPECT_TRUE(log.Contains("Pooled Object CAN NOT BE NULL!!"));
  // A pool without a template is still constructed, so callers must be ready for null here.
  EXPECT_EQ(pool.GetObject(), nullptr);
  EXPECT_TRUE(log.Contains("Pooled Object is invalid."));
}

TEST_F(Pooler, ResetAllAndForceUpdateActiveCount) {
  ObjectPooler<Coin> pool(templ, 0, active);
  pool.GetObject();
  pool.GetObject();
  // This bypasses the pool, whose counter would stay at 2 until ForceUpdateActiveCount recounts
  // the members.
  pool.PooledObjects[0]->GetSceneObject()->SetActive(false);
  pool.ForceUpdateActiveCount();
  EXPECT_EQ(pool.ActiveCount, 1);
  EXPECT_EQ(pool.GetAllActive().size(), 1u);
  pool.ResetAllPooledObjects();
  EXPECT_EQ(pool.ActiveCount, 0);
  EXPECT_TRUE(pool.GetAllActive().empty());
  EXPECT_FALSE(pool.IsAnyActive());
}

}  // namespace
