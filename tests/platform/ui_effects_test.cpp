#include "platform/ui/animation_controller.h"
#include "platform/ui/message_receiver.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/transition_effect.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::SceneObject;
using ::testing::ElementsAre;
using namespace Engine::UI;

class UiEffects : public Testing::UiFixture {};  // 30 frames per second

TEST_F(UiEffects, AParticleSystemThatDoesNotLoopStopsAfterItsDurationAndALoopingOneRunsOn) {
  auto* burst = Make("Burst")->AddComponent<ParticleSystem>();
  auto* sparkle = Make("Sparkle")->AddComponent<ParticleSystem>();
  burst->SetDuration(0.5f);
  sparkle->SetDuration(0.5f);
  sparkle->SetLoop(true);
  burst->Play();
  sparkle->Play();
  Step(14);  // frame 14: 0.467 s
  EXPECT_TRUE(burst->IsPlaying());
  Step(1);  // frame 15: 0.5 s
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_TRUE(sparkle->IsPlaying());
  sparkle->Stop();
  EXPECT_FALSE(sparkle->IsPlaying());
  // Playing again starts over and counts.
  burst->Play();
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_FLOAT_EQ(burst->Time(), 0.0f);
  EXPECT_EQ(burst->PlayCount(), 2);
}

TEST_F(UiEffects, TheShineSweepsOnceAndPlayRestartsItFromTheStart) {
  auto* shine = Make("Gold")->AddComponent<ShineEffect>();
  shine->SetDuration(1.0f);
  shine->Play();
  Step(15);
  EXPECT_NEAR(shine->Location(), 0.5f, 1e-4f);
  shine->Play();
  EXPECT_FLOAT_EQ(shine->Location(), 0.0f);
  Step(30);
  EXPECT_FLOAT_EQ(shine->Location(), 1.0f);
  EXPECT_FALSE(shine->IsPlaying());
  EXPECT_EQ(shine->PlayCount(), 2);
}

TEST_F(UiEffects, TheTransitionFactorStaysBetweenNoneAndComplete) {
  auto* transition = Make("Wipe")->AddComponent<TransitionEffect>();
  transition->SetEffectFactor(0.25f);
  EXPECT_FLOAT_EQ(transition->EffectFactor(), 0.25f);
  transition->SetEffectFactor(-2);
  EXPECT_FLOAT_EQ(transition->EffectFactor(), 0.0f);
  transition->SetEffectFactor(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(transition->EffectFactor(), 0.0f);
}

TEST_F(UiEffects, TriggersFiredByIdAreNamedInTheHistoryAndLastUntilTheLateUpdate) {
  static const int kPlayEffect = AnimationController::ParameterId("PlayEffect");
  auto* cash = Make("Cash")->AddComponent<AnimationController>();
  cash->SetTrigger(kPlayEffect);
  EXPECT_TRUE(cash->IsTriggerSet("PlayEffect"));
  Step();
  EXPECT_FALSE(cash->IsTriggerSet(kPlayEffect));
  cash->SetTrigger(AnimationController::ParameterId("never-named-before") ^ 0x5a5a);
  cash->SetTrigger("PlayEffect");
  cash->ResetTrigger("PlayEffect");
  EXPECT_FALSE(cash->IsTriggerSet("PlayEffect"));
  EXPECT_EQ(cash->TriggerCount("PlayEffect"), 2);
  ASSERT_EQ(cash->History().size(), 3u);
  EXPECT_EQ(cash->History()[1].front(), '#');
}

// A receiver that records what reached it, by override or by a registered handler.
class Counter : public Engine::Component, public MessageReceiver {
 public:
  explicit Counter(std::vector<std::string>* journal) : journal(journal) {}
  bool OnMessage(std::string_view message) override {
    if (message == "Reset") {
      journal->push_back(GetSceneObject()->Name() + ":reset");
      return true;
    }
    return MessageReceiver::OnMessage(message);
  }

 protected:
  void OnCreate() override {
    AddMessageHandler("Animate", [this] { journal->push_back(GetSceneObject()->Name() + ":animate"); });
  }

 private:
  std::vector<std::string>* journal;
};

TEST_F(UiEffects, ABroadcastReachesReceiversOfTheObjectAndItsActiveChildrenInHierarchyOrder) {
  std::vector<std::string> journal;
  SceneObject* panel = Make("Panel");
  SceneObject* score = Make("Score", panel);
  SceneObject* hidden = Make("Hidden", panel);
  Make("Deep", score)->AddComponent<Counter>(&journal);
  score->AddComponent<Counter>(&journal);
  hidden->AddComponent<Counter>(&journal);
  hidden->SetActive(false);
  Make("Other")->AddComponent<Counter>(&journal);

  EXPECT_EQ(BroadcastMessage(*panel, "Animate"), 2);
  EXPECT_EQ(BroadcastMessage(*panel, "Reset"), 2);
  EXPECT_EQ(BroadcastMessage(*panel, "Unknown"), 0);
  EXPECT_THAT(journal, ElementsAre("Score:animate", "Deep:animate", "Score:reset", "Deep:reset"));

  // A clone registers its own handlers and does not call its original's.
  journal.clear();
  SceneObject* copy = W().Clone(*score);
  EXPECT_EQ(BroadcastMessage(*copy, "Animate"), 2);
  EXPECT_THAT(journal, ElementsAre("Score(Clone):animate", "Deep:animate"));
}

TEST_F(UiEffects, TheTouchButtonReportsPressedDownOnceAndTheTouchPadTurnsMovesIntoAxes) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* nitro = MakeRect("Nitro", canvas, {0, 0}, {100, 100});
  nitro->AddComponent<Image>();
  auto* button = nitro->AddComponent<TouchButton>();
  int downs = 0, ups = 0;
  button->onPressedDown.AddListener([&] { ++downs; });
  button->onPressedUp.AddListener([&] { ++ups; });
  Ui().Tap({960, 540});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  auto* pad = Make("Pad")->AddComponent<TouchPad>();
  pad->sensitivity = 0.5f;
  Engine::Touch drag;
  drag.phase = Engine::Touch::Phase::Moved;
  drag.deltaPosition = {10, -4};
  W().input.SetTouches({drag});
  Step();
  EXPECT_FLOAT_EQ(TouchPad::Axis(W(), TouchPad::kHorizontalAxis), 5.0f);
  EXPECT_FLOAT_EQ(TouchPad::Axis(W(), TouchPad::kVerticalAxis), -2.0f);
  drag.phase = Engine::Touch::Phase::Stationary;
  W().input.SetTouches({drag});
  Step();
  EXPECT_FLOAT_EQ(TouchPad::Axis(W(), TouchPad::kHorizontalAxis), 0.0f);
}

// A pad under the other controls, as a screen that orbits a view by dragging
// anywhere but on its buttons has it: only fingers that land on the pad move the
// axes, and they keep doing so when they slide over a button.
TEST_F(UiEffects, APadOfPressedFingersFollowsOnlyFingersThatCameDownOnIt) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* padObject = MakeFullRect("Pad", canvas);
  padObject->AddComponent<Image>()->SetColor(Engine::Color::Clear());
  auto* pad = padObject->AddComponent<TouchPad>();
  pad->pressedFingersOnly = true;
  SceneObject* nitro = MakeRect("Nitro", canvas, {400, 0}, {200, 200});  // right of the centre
  nitro->AddComponent<Image>();
  nitro->AddComponent<TouchButton>();
  // a drag area inside the pad that takes no down: its drags are its own all the same
  SceneObject* square = MakeRect("Square", padObject, {-400, 0}, {200, 200});
  square->AddComponent<Image>();
  square->AddComponent<PointerTrigger>()->AddEntry(Engine::UI::PointerEventType::Drag, [] {});
  Engine::Input& input = W().input;
  const auto axisX = [&] { return TouchPad::Axis(W(), TouchPad::kHorizontalAxis); };

  struct Case {
    const char* name;
    Engine::Vec2 down;  // screen pixels; the button covers x 1260..1460, the square 460..660, y 440..640
    float expectedAxis;
  };
  const Case cases[] = {
      {"lands on the pad", {300, 540}, 30},
      {"lands on the button over the pad", {1360, 540}, 0},
      {"lands on a drag area inside the pad", {560, 540}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.PutFinger(0, c.down);
    Step();  // began: the UI hands the down to the pad or the button
    input.PutFinger(0, c.down + Engine::Vec2(30, 0));
    Step();
    EXPECT_FLOAT_EQ(axisX(), c.expectedAxis);
    EXPECT_EQ(pad->IsHolding(0), c.expectedAxis != 0);
    input.LiftFinger(0);
    Step();
    EXPECT_FALSE(pad->IsHolding(0));
    Step();
  }

  // a pad finger that slides over the button stays the pad's; a second finger on the button moves nothing
  input.PutFinger(0, {1000, 540});
  input.PutFinger(1, {1360, 560});
  Step();
  input.PutFinger(0, {1350, 540});
  Step();
  EXPECT_FLOAT_EQ(axisX(), 350);
  input.PutFinger(0, {1350, 540});
  input.PutFinger(1, {1300, 560});
  Step();
  EXPECT_FLOAT_EQ(axisX(), 0);

  // switched off mid-drag it forgets the finger and zeroes its axes
  input.PutFinger(0, {1400, 540});
  Step();
  EXPECT_FLOAT_EQ(axisX(), 50);
  padObject->SetActive(false);
  EXPECT_FLOAT_EQ(axisX(), 0);
  EXPECT_FALSE(pad->IsHolding(0));
}

}  // namespace
