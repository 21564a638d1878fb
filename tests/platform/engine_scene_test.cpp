/*
 * Loads scenes by name, by build index and asynchronously, and checks which objects survive and
 * which scene is active. Each scene is registered with a builder function that creates its root
 * object when the scene is activated, so finding that root tells whether activation has happened.
 * Probes on the roots journal their hooks, and a sceneLoaded listener records the name and mode of
 * each load.
 */
#include "common/probe.h"
#include "common/world_fixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::LoadSceneMode;
using ::testing::ElementsAre;

class Scenes : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    // The order of registration sets the build index: Splash is 0 and MainMenu is 1, which the
    // tests rely on.
    W().RegisterScene("Splash", [this](Engine::World& w, Engine::Scene&) {
      auto* p = w.CreateObject("Splash Root")->AddComponent<Testing::Probe>(&journal, "splash");
      (void)p;
    });
    W().RegisterScene("MainMenu", [this](Engine::World& w, Engine::Scene&) {
      w.CreateObject("Menu Root")->AddComponent<Testing::Probe>(&journal, "menu");
    });
    W().sceneLoaded += [this](const Engine::Scene& s, LoadSceneMode mode) {
      loads.push_back(s.Name() + (mode == LoadSceneMode::Single ? ":single" : ":additive"));
    };
  }
  std::vector<std::string> journal;
  std::vector<std::string> loads;
};

TEST_F(Scenes, SingleLoadDestroysTheOldScenesButKeepsSurvivors) {
  W().LoadScene("Splash");
  Engine::SceneObject* keeper = Make("Keeper");
  // Keeper was made while Splash was active and would go with it in the single load below, were it
  // not marked here.
  W().KeepOnLoad(keeper);
  W().LoadScene("MainMenu");
  EXPECT_EQ(W().FindObject("Splash Root"), nullptr);
  EXPECT_NE(W().FindObject("Menu Root"), nullptr);
  EXPECT_EQ(W().FindObject("Keeper"), keeper);
  EXPECT_EQ(W().ActiveScene()->Name(), "MainMenu");
  EXPECT_EQ(W().ActiveScene()->BuildIndex(), 1);
  // The old scene is disabled and destroyed in full before the builder of the new one runs.
  EXPECT_THAT(journal, ElementsAre("splash:create", "splash:enable", "splash:disable", "splash:destroy",
                                   "menu:create", "menu:enable"));
  EXPECT_THAT(loads, ElementsAre("Splash:single", "MainMenu:single"));
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndItsObjects) {
  W().LoadScene("Splash");
  W().LoadScene("MainMenu", LoadSceneMode::Additive);
  EXPECT_NE(W().FindObject("Splash Root"), nullptr);
  EXPECT_NE(W().FindObject("Menu Root"), nullptr);
  EXPECT_EQ(W().ActiveScene()->Name(), "Splash");
  EXPECT_EQ(W().LoadedScenes().size(), 2u);
  EXPECT_THAT(loads, ElementsAre("Splash:single", "MainMenu:additive"));
}

TEST_F(Scenes, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  W().LoadScene("Splash");
  auto op = W().LoadSceneAsync("MainMenu");
  op->SetAllowSceneActivation(false);
  // Runs well past the configured load time, so what holds the operation at 0.9 is the refused
  // activation and not a lack of frames.
  Step(W().SceneLoadFrames() + 20);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(W().FindObject("Menu Root"), nullptr);
  op->SetAllowSceneActivation(true);
  // Activation takes a frame: the old scene goes and the new one is built within this Step.
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_NE(W().FindObject("Menu Root"), nullptr);
  EXPECT_EQ(W().FindObject("Splash Root"), nullptr);
}

TEST_F(Scenes, ProgressClimbsOverTheLoadFrames) {
  W().SetSceneLoadFrames(4);
  auto op = W().LoadSceneAsync("MainMenu");
  op->SetAllowSceneActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Step();
    progress.push_back(op->Progress());
  }
  // Loading fills the first 0.9 evenly over the 4 frames, 0.9 / 4 = 0.225 each. The fifth frame
  // adds nothing, as activation is held.
  EXPECT_THAT(progress, ElementsAre(0.225f, 0.45f, ::testing::FloatEq(0.675f), 0.9f, 0.9f));
}

TEST_F(Scenes, LoadByBuildIndexAndUnknownNames) {
  W().LoadScene(1);
  EXPECT_EQ(W().ActiveScene()->Name(), "MainMenu");
  W().LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not in the build."));
  // The asynchronous form reports an unknown scene with a null operation, which callers must check
  // before using it.
  EXPECT_EQ(W().LoadSceneAsync("Nowhere"), nullptr);
  W().LoadScene(7);
  EXPECT_TRUE(log.Contains("No scene with build index 7"));
  // Neither the unknown name nor the index out of range (only 0 and 1 exist) disturbs the scene
  // already loaded.
  EXPECT_EQ(W().ActiveScene()->Name(), "MainMenu");
}

TEST_F(Scenes, ALoadRequestedDuringAFrameHappensAtItsLoadPoint) {
  struct Loader : Engine::Component {
    bool done = false;
    void OnUpdate() override {
      if (done) return;
      done = true;
      GetWorld().LoadScene("MainMenu");
      // Read straight after the request: still "Splash", because a load asked for inside an update
      // is put off to later in the frame. It is done by the time Step returns.
      seenDuringFrame = GetWorld().ActiveScene()->Name();
    }
    std::string seenDuringFrame;
  };
  W().LoadScene("Splash");
  Engine::SceneObject* host = Make("Loader");
  // Without this the load would destroy the Loader, and the test would read its result through a
  // dangling pointer.
  W().KeepOnLoad(host);
  Loader* loader = host->AddComponent<Loader>();
  Step();
  EXPECT_EQ(loader->seenDuringFrame, "Splash");
  EXPECT_EQ(W().ActiveScene()->Name(), "MainMenu");
}

}  // namespace
