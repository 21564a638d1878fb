/*
 * Pins the order in which component hooks run as objects are activated, destroyed, batched and
 * cloned, then covers lookup, parenting and sibling order. A Probe writes the name of each hook it
 * receives into the journal it was given, with its label and a colon in front if it has one.
 * ElementsAre compares the entire list, so a missing, extra or reordered call fails the test. Make
 * and AddComponent act at once, while Step runs frames, so where a Step stands between two checks
 * is part of what is tested.
 */
#include "common/probe.h"
#include "common/world_fixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::SceneObject;
using ::testing::ElementsAre;
using Testing::Probe;

class Lifecycle : public Testing::WorldFixture {
 protected:
  std::vector<std::string> journal;
};

// Updates are counted in the probe and not journaled, so the list stays short. The check before
// Step shows that create and enable run inside AddComponent, while start waits for the frame.
TEST_F(Lifecycle, AddedToAnActiveObjectIsCreatedAndEnabledAtOnceAndStartedBeforeItsFirstUpdate) {
  SceneObject* o = Make("A");
  Probe* p = o->AddComponent<Probe>(&journal);
  EXPECT_THAT(journal, ElementsAre("create", "enable"));
  Step();
  EXPECT_THAT(journal, ElementsAre("create", "enable", "start"));
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(p->lateUpdates, 1);
}

TEST_F(Lifecycle, AnInactiveObjectCreatesItsComponentsWhenFirstActivated) {
  SceneObject* o = Make("A");
  o->SetActive(false);
  o->AddComponent<Probe>(&journal);
  Step();
  // A frame passes without even "create", so creation hangs on activation and not on time.
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("create", "enable"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeSubtreeTopDownAndReactivatingEnablesIt) {
  SceneObject* root = Make("Root");
  SceneObject* child = Make("Child", root);
  root->AddComponent<Probe>(&journal, "root");
  child->AddComponent<Probe>(&journal, "child");
  // Drops the create and enable entries of the setup, leaving just the effects of the two toggles.
  journal.clear();
  root->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched by its parent. That is how it comes back when the root is
  // reactivated, without a call on the child.
  EXPECT_TRUE(child->ActiveSelf());
  root->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("root:disable", "child:disable", "root:enable", "child:enable"));
}

TEST_F(Lifecycle, AnInactiveChildStaysDisabledWhenItsParentIsActivated) {
  SceneObject* root = Make("Root");
  SceneObject* child = Make("Child", root);
  // With its own flag off, the child stays inactive whatever the root does. As it has not been
  // active since the probe was added, even "create" must be absent below.
  child->SetActive(false);
  child->AddComponent<Probe>(&journal);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  SceneObject* o = Make("A");
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>(&journal);
  // Must come before the activation, or "enable" would be journaled too. Creation depends on the
  // object being active; enable and start also need the component itself enabled.
  p->SetEnabled(false);
  o->SetActive(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("create"));
  EXPECT_EQ(p->updates, 0);
  p->SetEnabled(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("create", "enable", "start"));
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroys) {
  SceneObject* o = Make("A");
  Probe* p = o->AddComponent<Probe>(&journal);
  Engine::Handle<Probe> handle(p);
  Engine::Handle<SceneObject> objectHandle(o);
  // Only queues the destruction. The object still lives through the next frame, which is why
  // "start" appears in the journal before "disable" and "destroy". After that Step the raw
  // pointers dangle, so the checks go through the handles.
  W().Destroy(o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_THAT(journal, ElementsAre("create", "enable", "start", "disable", "destroy"));
}

TEST_F(Lifecycle, DestroyImmediateOfAComponentKeepsItsObject) {
  SceneObject* o = Make("A");
  Probe* p = o->AddComponent<Probe>(&journal);
  // Runs disable and destroy inside the call. No frame has passed, so there is no "start" in the
  // list, and p must not be used from here on.
  W().DestroyImmediate(p);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_THAT(journal, ElementsAre("create", "enable", "disable", "destroy"));
  Step();  // no update reaches the freed component
}

TEST_F(Lifecycle, BatchDefersCreationUntilTheHierarchyIsBuilt) {
  struct NeedsChild : Engine::Component {
    bool sawChild = false;
    void OnCreate() override { sawChild = GetSceneObject()->Find("Image") != nullptr; }
  };
  NeedsChild* n;
  {
    // Holds back the hooks until the closing brace. Without it, AddComponent on the active root
    // would run OnCreate at once, before "Image" exists, and Find would return null.
    Engine::World::LifecycleBatch batch(W());
    SceneObject* root = Make("Fade");
    n = root->AddComponent<NeedsChild>();
    Make("Image", root);
  }
  EXPECT_TRUE(n->sawChild);
}

// A hook that threw while a batch closed used to leave the batch's destructor and
// end the process (a settings asset that failed to load in a scene builder's
// components aborted `motorway play`).
TEST_F(Lifecycle, AHookThatThrowsWhileABatchClosesIsLoggedAndTheRestStillWake) {
  struct Throws : Engine::Component {
    void OnCreate() override { throw std::runtime_error("asset failed"); }
  };
  Probe* after = nullptr;
  {
    Engine::World::LifecycleBatch batch(W());
    SceneObject* root = Make("Menu");
    Make("Broken", root)->AddComponent<Throws>();
    // Added after the throwing component, so its "create" and "enable" show that closing the batch
    // carried on past the exception.
    after = Make("Fine", root)->AddComponent<Probe>(&journal);
  }
  EXPECT_THAT(journal, ElementsAre("create", "enable"));
  EXPECT_EQ(after->GetSceneObject()->Name(), "Fine");
  // The message names the hook, the component type, the path of the object from its root and the
  // text of the exception.
  EXPECT_EQ(log.Count("[World] OnCreate of Throws on 'Menu/Broken' threw: asset failed"), 1);
  Step();  // the frame goes on, the failed component included
  EXPECT_THAT(journal, ElementsAre("create", "enable", "start"));
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachEveryCreatedComponent) {
  Make("A")->AddComponent<Probe>(&journal, "a");
  SceneObject* inactive = Make("B");
  // The object is inactive before its probe is added, so that probe is not created and none of the
  // three notices below may reach it.
  inactive->SetActive(false);
  inactive->AddComponent<Probe>(&journal, "b");
  journal.clear();
  W().SetApplicationPaused(true);
  W().SetApplicationPaused(false);
  W().Quit();
  EXPECT_THAT(journal, ElementsAre("a:pause", "a:resume", "a:quit"));
  EXPECT_TRUE(W().QuitRequested());
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Engine::Component {
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void OnUpdate() override {
      // Without this guard, each update would add one more Probe and the journal would grow with
      // every frame.
      if (spawned) return;
      spawned = true;
      GetSceneObject()->AddComponent<Probe>(journal);
    }
  };
  auto* s = Make("A")->AddComponent<Spawner>();
  // Can be set after AddComponent because the pointer is first read in OnUpdate, which waits for a
  // Step.
  s->journal = &journal;
  Step();
  EXPECT_THAT(journal, ElementsAre("create", "enable"));
  Step();
  EXPECT_THAT(journal, ElementsAre("create", "enable", "start"));
}

TEST_F(Lifecycle, CloneCopiesFieldsChildrenAndActiveFlags) {
  struct Carrier : Engine::Component {
    int value = 0;
  };
  SceneObject* templ = Make("Template");
  templ->AddComponent<Carrier>()->value = 42;
  SceneObject* hidden = Make("Hidden", templ);
  hidden->SetActive(false);
  templ->SetLocalPosition({1, 2, 3});
  SceneObject* clone = W().Clone(*templ);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetComponent<Carrier>()->value, 42);
  // The clone has to own a separate component; sharing the template's would also pass the value
  // check above.
  EXPECT_NE(clone->GetComponent<Carrier>(), templ->GetComponent<Carrier>());
  ASSERT_EQ(clone->ChildCount(), 1u);
  EXPECT_FALSE(clone->Child(0)->ActiveSelf());
  EXPECT_EQ(clone->LocalPosition(), Engine::Vec3(1, 2, 3));
}

TEST_F(Lifecycle, FindFirstActiveSkipsInactiveObjectsAndPrefersTheOldest) {
  SceneObject* a = Make("A");
  a->SetActive(false);
  a->AddComponent<Probe>();
  Probe* b = Make("B")->AddComponent<Probe>();
  Make("C")->AddComponent<Probe>();
  // A is older but inactive, and C is active but younger than B, so B is the one result that
  // satisfies both rules.
  EXPECT_EQ(W().FindFirstActive<Probe>(), b);
}

TEST_F(Lifecycle, SetParentKeepsWorldPositionWhenAsked) {
  SceneObject* parent = Make("P");
  parent->SetLocalPosition({10, 0, 0});
  SceneObject* child = Make("C");
  child->SetLocalPosition({1, 0, 0});
  child->SetParent(parent, true);
  // Keeping the world position means solving for the local one: the parent is at 10 and the child
  // at 1, so local x becomes 1 - 10 = -9. With false, below, local x stays 1 and the world
  // position moves to 10 + 1 = 11.
  EXPECT_NEAR(child->Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child->LocalPosition().x, -9.0f, 1e-5f);
  SceneObject* other = Make("O");
  other->SetLocalPosition({1, 0, 0});
  other->SetParent(parent, false);
  EXPECT_NEAR(other->Position().x, 11.0f, 1e-5f);
}

TEST_F(Lifecycle, SetParentRefusesACycle) {
  SceneObject* a = Make("A");
  SceneObject* b = Make("B", a);
  // B is already a child of A, so this would close a loop. The call logs a message and leaves A a
  // root.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(log.Contains("cannot become a child of itself"));
}

TEST_F(Lifecycle, SiblingOrderCanBeChanged) {
  SceneObject* p = Make("P");
  SceneObject* a = Make("A", p);
  SceneObject* b = Make("B", p);
  SceneObject* c = Make("C", p);
  c->SetAsFirstSibling();
  a->SetAsLastSibling();
  // From A, B, C, moving C first gives C, A, B, and moving A last gives C, B, A, with B at index
  // 1.
  EXPECT_THAT(p->Children(), ElementsAre(c, b, a));
  EXPECT_EQ(b->SiblingIndex(), 1);
}

}  // namespace
