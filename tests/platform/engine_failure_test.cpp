// The failure barrier: whatever game code throws from a place the engine calls it
// is logged once, naming the component's type and its object's path, and the
// frame goes on. Without it the exception left World::Step and ended the session.
#include "platform/engine/failure.h"

#include "common/log_expect.h"
#include "platform/tween/scheduler.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/press.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Engine::SceneObject;

// Throws "boom" from the hook named by `in`.
struct Thrower : Engine::Component {
  std::string in;
  void Hit(const char* hook) const {
    if (in == hook) throw std::runtime_error("boom");
  }
  void OnCreate() override { Hit("OnCreate"); }
  void OnEnable() override { Hit("OnEnable"); }
  void OnStart() override { Hit("OnStart"); }
  void OnUpdate() override { Hit("OnUpdate"); }
  void OnLateUpdate() override { Hit("OnLateUpdate"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }
  void OnApplicationPause(bool) override { Hit("OnApplicationPause"); }
  void OnApplicationQuit() override { Hit("OnApplicationQuit"); }
};

// Another component on another object: its hooks of the same pass still run.
struct Bystander : Engine::Component {
  int updates = 0;
  int lateUpdates = 0;
  int pauses = 0;
  int quits = 0;
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++lateUpdates; }
  void OnApplicationPause(bool) override { ++pauses; }
  void OnApplicationQuit() override { ++quits; }
};

class FailureBarrier : public Testing::UiFixture {
 protected:
  // "Root/Probe" with a Thrower that throws in `hook`, between two bystanders: the
  // one made after it shows that the pass went on past the failure.
  Thrower* MakeThrower(const std::string& hook) {
    before = Make("Before")->AddComponent<Bystander>();
    Engine::World::LifecycleBatch batch(W());
    SceneObject* root = Make("Root");
    auto* t = Make("Probe", root)->AddComponent<Thrower>();
    t->in = hook;
    after = Make("After")->AddComponent<Bystander>();
    return t;
  }
  Bystander* before = nullptr;
  Bystander* after = nullptr;
};

struct Case {
  const char* name;
  const char* hook;  // the Thrower hook that throws ("" for none)
  std::function<void(Thrower*)> trigger;
  const char* line;  // the one error line
};

TEST_F(FailureBarrier, EachKindOfCallThatThrowsIsLoggedOnceAndTheFrameGoesOn) {
  const Case cases[] = {
      // Create and enable run as MakeThrower's lifecycle batch closes: in a destructor.
      {"create", "OnCreate", [](Thrower*) {}, "[World] OnCreate of Thrower on 'Root/Probe' threw: boom"},
      {"enable", "OnEnable", [](Thrower*) {}, "[World] OnEnable of Thrower on 'Root/Probe' threw: boom"},
      {"start", "OnStart", [this](Thrower*) { Step(); },
       "[World] OnStart of Thrower on 'Root/Probe' threw: boom"},
      {"update", "OnUpdate", [this](Thrower*) { Step(); },
       "[World] OnUpdate of Thrower on 'Root/Probe' threw: boom"},
      {"late update", "OnLateUpdate", [this](Thrower*) { Step(); },
       "[World] OnLateUpdate of Thrower on 'Root/Probe' threw: boom"},
      {"disable", "OnDisable", [](Thrower* t) { t->GetSceneObject()->SetActive(false); },
       "[World] OnDisable of Thrower on 'Root/Probe' threw: boom"},
      {"destroy", "OnDestroy",
       [this](Thrower* t) {
         W().Destroy(t->GetSceneObject()->Parent());
         Step();
       },
       "[World] OnDestroy of Thrower on 'Root/Probe' threw: boom"},
      {"pause", "OnApplicationPause", [this](Thrower*) { W().SetApplicationPaused(true); },
       "[World] OnApplicationPause of Thrower on 'Root/Probe' threw: boom"},
      {"quit", "OnApplicationQuit", [this](Thrower*) { W().Quit(); },
       "[World] OnApplicationQuit of Thrower on 'Root/Probe' threw: boom"},
      {"routine step", "",
       [this](Thrower* t) {
         t->StartRoutine([]() -> Engine::Routine {
           co_await Engine::Wait::NextFrame();
           throw std::runtime_error("boom");
         }());
         Step();
       },
       "[World] a routine of Thrower on 'Root/Probe' threw: boom"},
      {"routine wait condition", "",
       [this](Thrower* t) {
         t->StartRoutine([]() -> Engine::Routine {
           co_await Engine::Wait::Until([]() -> bool { throw std::runtime_error("boom"); });
         }());
         Step();
       },
       "[World] a routine's wait condition of Thrower on 'Root/Probe' threw: boom"},
      {"tween completion", "",
       [this](Thrower* t) {
         static float value = 0;
         Engine::Tweens::Of(W()).Play(Engine::Tweens::To(&value, 1.0f, 0.1f).SetTarget(t).SetOnComplete([] {
           throw std::runtime_error("boom");
         }));
         Step(4);
       },
       "[World] a tween completion of Thrower on 'Root/Probe' threw: boom"},
      {"tween setter", "",
       [this](Thrower* t) {
         Engine::Tweens::Of(W()).Play(Engine::Tweens::To([] { return 0.0f; },
                                                         [](float) { throw std::runtime_error("boom"); },
                                                         1.0f, 1.0f)
                                          .SetTarget(t));
         Step(3);  // stopped at the first throw: logged once
       },
       "[World] a tween of Thrower on 'Root/Probe' threw: boom"},
      {"UI click", "",
       [this](Thrower*) {
         SceneObject* canvas = MakeCanvas("Canvas");
         SceneObject* button = MakeRect("Button", canvas, {0, 0}, {200, 80});
         button->AddComponent<Engine::UI::Image>();
         button->AddComponent<Engine::UI::Button>()->onClick.AddListener(
             [] { throw std::runtime_error("boom"); });
         EXPECT_EQ(Engine::UI::Press(W(), "Canvas/Button").status, Engine::UI::PressStatus::Pressed);
       },
       "[World] a click of Button on 'Canvas/Button' threw: boom"},
      {"scene builder", "",
       [this](Thrower*) {
         W().RegisterScene("Broken", [](Engine::World& w, Engine::Scene&) {
           w.CreateObject("Built");
           throw std::runtime_error("boom");
         });
         W().LoadScene("Broken", Engine::LoadSceneMode::Additive);
         EXPECT_NE(W().FindObject("Built"), nullptr);  // what it built so far stays
       },
       "[World] the builder of scene 'Broken' threw: boom"},
      {"scene-loaded handler", "",
       [this](Thrower*) {
         W().RegisterScene("Menu", nullptr);
         W().sceneLoaded +=
             [](const Engine::Scene&, Engine::LoadSceneMode) { throw std::runtime_error("boom"); };
         W().LoadScene("Menu", Engine::LoadSceneMode::Additive);
       },
       "[World] a scene-loaded handler of 'Menu' threw: boom"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();  // a fresh run per row: one has quit, one is paused
    world = std::make_unique<Engine::World>();
    Engine::World::SetCurrent(world.get());
    log.Clear();
    Thrower* t = MakeThrower(c.hook);
    const int updatesBefore = after->updates;
    EXPECT_NO_THROW(c.trigger(t));
    EXPECT_EQ(log.Count(c.line), 1) << Testing::Dump(log);
    EXPECT_EQ(log.Lines().size(), 1u) << Testing::Dump(log);
    // The rest of the pass ran, and the next frames do.
    EXPECT_EQ(before->updates, after->updates);
    EXPECT_EQ(before->lateUpdates, after->lateUpdates);
    EXPECT_EQ(before->pauses, after->pauses);
    EXPECT_EQ(before->quits, after->quits);
    EXPECT_NO_THROW(Step(2));
    EXPECT_GE(after->updates, updatesBefore + 2);
  }
}

TEST_F(FailureBarrier, ANonStandardExceptionIsNamedAsSuch) {
  struct Odd : Engine::Component {
    void OnUpdate() override { throw 42; }
  };
  Make("Int")->AddComponent<Odd>();
  Step();
  EXPECT_TRUE(log.Contains("[World] OnUpdate of Odd on 'Int' threw: an exception of unknown type"))
      << Testing::Dump(log);
}

}  // namespace
