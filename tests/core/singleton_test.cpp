/*
 * Contrasts two ways of reaching a single component through a static Instance call. Singleton
 * makes its object when none exists, removes later copies and survives scene loads. Instancer only
 * finds what a scene holds, goes with that scene and answers null otherwise. Log lines and object
 * counts show whether a lookup created something.
 */
#include "core/instancer.h"
#include "core/singleton.h"
#include "common/world_fixture.h"

namespace {

using Testing::WorldFixture;

class Service : public Qor::Common::Singleton<Service> {
 public:
  // Counts OnCreate runs on this instance, so that a test can tell if an early lookup initialises
  // it twice.
  int created = 0;

 protected:
  void OnCreate() override {
    Singleton<Service>::OnCreate();
    ++created;
  }
};

class SceneRefs : public Qor::Common::Instancer<SceneRefs> {};

class SingletonTest : public WorldFixture {};

TEST_F(SingletonTest, ReadingInstanceWithNoneMakesANamedObjectAndSaysSo) {
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSceneObject()->Name(), "[Service]");
  EXPECT_TRUE(log.Contains("A New Instance of [Service] Created."));
  EXPECT_EQ(Service::Instance(), s);
  EXPECT_EQ(log.Count("A New Instance"), 1);
}

TEST_F(SingletonTest, ASecondCopyLosesItsComponentButKeepsItsObject) {
  Service* first = Make("First")->AddComponent<Service>();
  Engine::SceneObject* second = Make("Second");
  second->AddComponent<Service>();
  Step();
  // Only the duplicate component goes, since its object may carry other components that are still
  // needed.
  EXPECT_EQ(second->GetComponent<Service>(), nullptr);
  EXPECT_FALSE(second->IsDestroyed());
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_FALSE(log.Contains("A New Instance"));
}

TEST_F(SingletonTest, TheInstanceSurvivesASingleModeSceneLoad) {
  W().RegisterScene("Next", nullptr);
  Service* s = Make("Host")->AddComponent<Service>();
  Engine::SceneObject* plain = Make("Plain");
  // A handle turns false once its object is destroyed, where the raw pointer would dangle. The
  // plain object proves that the load really cleared the scene.
  Engine::Handle<Engine::SceneObject> plainHandle(plain);
  W().LoadScene("Next");
  EXPECT_FALSE(plainHandle);
  EXPECT_EQ(Service::Instance(), s);
}

TEST_F(SingletonTest, AnInstanceFoundWhileItsSceneIsBuiltStillSurvivesSceneLoads) {
  // Read during the build, the placed service used to become the instance without
  // ever being marked to survive, and died with its scene.
  Service* found = nullptr;
  W().RegisterScene("First", [&found](Engine::World& w, Engine::Scene&) {
    w.CreateObject("Placed")->AddComponent<Service>();
    // Looked up inside the scene's builder, before the load has finished, which is the moment this
    // case depends on.
    found = Service::Instance();
  });
  W().RegisterScene("Second", nullptr);
  W().LoadScene("First");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->created, 1);
  W().LoadScene("Second");
  EXPECT_EQ(Service::Instance(), found);
  EXPECT_FALSE(log.Contains("A New Instance"));
}

TEST_F(SingletonTest, InstancerFindsButNeverCreatesAndAnswersNullAfterQuit) {
  EXPECT_EQ(SceneRefs::Instance(), nullptr);
  // The failed lookup above must leave no object behind.
  EXPECT_EQ(W().ObjectCount(), 0u);
  SceneRefs* refs = Make("Refs")->AddComponent<SceneRefs>();
  EXPECT_EQ(SceneRefs::Instance(), refs);
  // After Quit the answer is null although refs was found just before.
  W().Quit();
  EXPECT_EQ(SceneRefs::Instance(), nullptr);
}

TEST_F(SingletonTest, InstancerDiesWithItsScene) {
  W().RegisterScene("Next", nullptr);
  Make("Refs")->AddComponent<SceneRefs>();
  W().LoadScene("Next");
  EXPECT_FALSE(SceneRefs::HasInstance());
  // Asking again after the scene has gone must not bring a replacement into being.
  EXPECT_EQ(SceneRefs::Instance(), nullptr);
}

}  // namespace
