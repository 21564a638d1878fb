// The small drivers: the starter that shows a panel whenever its root comes up,
// the auto-play repeat, the toggle and the tester.
#include "panel_fixture.h"

#include "core/lifecycle_callbacks.h"
#include "platform/ui/toggle.h"
#include "ui_animation/ui_animation_starter.h"
#include "ui_animation/ui_set_ray_cast_target.h"
#include "ui_animation/ui_animator_tester.h"
#include "ui_animation/ui_auto_play_animation.h"
#include "ui_animation/ui_toggle_animator.h"

#include <gtest/gtest.h>

namespace {

using Rest = UIAnimation::UIElementAnimation::ElementState;
using Journal = std::vector<std::string>;

// The tests attach a driver component to the fixture's world, call its entry points as a scene or
// button would, and advance time with Step, where 30 frames make one second. Results are read from
// element states, the panel's flags and the journal filled by the animator's completion events.
// Checks made without a Step in between pin down what has to happen inside the call itself.
class DriversTest : public Testing::PanelFixture {};

TEST_F(DriversTest, TheStarterShowsThePanelEveryTimeItsRootComesUp) {
  auto* e = AddSlide("Window", 0.1f, 0.1f);
  holder->AddComponent<UIAnimation::UIAnimationStarter>();
  Step();  // the starter hooks the root; it was already up, so nothing plays yet
  // Everything below depends on this component: the test calls nothing on the starter, so the
  // root's own activation has to carry the news.
  ASSERT_NE(root->GetComponent<Qor::Common::LifecycleCallbacks>(), nullptr);
  EXPECT_EQ(e->animState, UIAnimation::UIElementAnimation::AnimationState::Idle);

  // The root is already active, so it has to go down first for the next call to count as coming
  // up.
  root->SetActive(false);
  root->SetActive(true);
  // No Step has run since, so the animation starts inside SetActive.
  EXPECT_TRUE(animator->isAnimating);
  Step(10);
  EXPECT_EQ(e->elemState, Rest::Shown);
  // Exactly one entry: the root going down added no hide, and coming up started one show.
  EXPECT_EQ(journal, Journal{"start complete"});
}

TEST_F(DriversTest, AutoPlayWaitsTwoSecondsThenPlaysEveryDelayWhileLooping) {
  struct Case {
    const char* name;
    bool isLoop;
    int playsBy3s;  // 2 s lead-in, then one play every 0.5 s: at 2.0, 2.5 and 3.0 s
  } cases[] = {{"looping", true, 3}, {"not looping plays nothing", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneObject* o = Make("Decoration");
    // Its tweenID serves as the play counter, since a play leaves a new id behind.
    auto* counter = o->AddComponent<UIAnimation::UISetRayCastTarget>();  // ends each play at once
    auto* autoPlay = o->AddComponent<UIAnimation::UIAutoPlayAnimation>();
    autoPlay->lstElementsAnimations.emplace_back(counter);
    autoPlay->isLoop = c.isLoop;
    autoPlay->delayTime = 0.5f;
    int plays = 0;
    int32_t lastId = 0;
    Step();
    autoPlay->PlayAnimation();
    // The third play falls on frame 90 (3.0 s), and the 91st step leaves one frame of slack.
    for (int frame = 0; frame < 91; ++frame) {  // to 3.03 s
      Step();
      // At most one play is counted per frame, which is enough here because plays lie 15 frames
      // apart.
      if (counter->tweenID != lastId) ++plays, lastId = counter->tweenID;
      // Index 58 is the 59th step, 1.97 s in, the last one before the lead-in ends.
      if (frame == 58) {
        EXPECT_EQ(plays, 0) << "before the 2 s lead-in";
      }
    }
    EXPECT_EQ(plays, c.playsBy3s);
    autoPlay->PlayAnimation();  // the old handle is kept: nothing new starts
    autoPlay->StopAnimation();
    EXPECT_TRUE(counter->IsAnimationFinished());
    // A looping driver left alive would keep playing into the next case.
    W().Destroy(o);
    Step();
  }
}

TEST_F(DriversTest, TheToggleFlipsThePanelAndHoldsItsButtonUntilTheElementsEnd) {
  auto* e = AddSlide("Window", 0.2f, 0.2f);
  auto* toggleObject = Make("Toggle");
  auto* toggle = toggleObject->AddComponent<Engine::UI::Toggle>();
  auto* t = holder->AddComponent<UIAnimation::UIToggleAnimator>();
  t->lstElementsAnimations.emplace_back(e);
  t->rootElement = root;
  t->btnToggle = toggle;
  // With the root down and isShown still false, the first toggle is a show and has to raise the
  // root itself.
  root->SetActive(false);
  Step();

  t->ToggleAnimation();
  EXPECT_TRUE(log.Contains("ToggleAnimation"));
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(t->isShown);
  EXPECT_FALSE(toggle->Interactable());
  t->RunAnimation();  // ignored while it moves
  // Had the second call got through, it would have flipped isShown back to false.
  EXPECT_TRUE(t->isShown);
  // The 0.2 s slide takes 6 frames; the other two leave room for the wait that gives the button
  // back.
  Step(8);
  EXPECT_TRUE(toggle->Interactable());
  EXPECT_TRUE(root->ActiveSelf());

  t->RunAnimation();
  Step(8);
  EXPECT_FALSE(t->isShown);
  EXPECT_FALSE(root->ActiveSelf());  // follows isShown
  EXPECT_EQ(e->elemState, Rest::Hidden);
}

TEST_F(DriversTest, AToggleRunOnAnInactiveObjectStaysHeldUntilReset) {
  auto* e = AddSlide("Window", 0.1f);
  Engine::SceneObject* off = Make("Off");
  auto* toggle = Make("Toggle")->AddComponent<Engine::UI::Toggle>();
  auto* t = off->AddComponent<UIAnimation::UIToggleAnimator>();
  t->lstElementsAnimations.emplace_back(e);
  t->btnToggle = toggle;
  Step();
  // The element sits under the root, which stays active, so switching off the toggle's object does
  // not stop the slide.
  off->SetActive(false);
  t->RunAnimation();
  Step(10);
  EXPECT_EQ(e->elemState, Rest::Shown);  // the elements played
  EXPECT_TRUE(t->isAnimating);           // but no finish wait ran
  EXPECT_FALSE(toggle->Interactable());
  // Reset clears both flags and frees the button even though the object is still inactive, so it
  // is the way out of the held state.
  t->ResetToggleAnimation();
  EXPECT_FALSE(t->isAnimating);
  EXPECT_FALSE(t->isShown);
  EXPECT_TRUE(toggle->Interactable());
}

TEST_F(DriversTest, TheTesterDrivesItsPanel) {
  AddSlide("Window", 0.1f, 0.1f);
  auto* tester = Make("Tester")->AddComponent<UIAnimation::UIAnimatorTester>();
  tester->uiAnimator = animator;
  Step();
  tester->PlayAnimator();
  Step(10);
  tester->HideAnimator();
  Step(10);
  // The order matters: both calls go through the same animator, and the hide may complete only
  // after the start has.
  EXPECT_EQ(journal, (Journal{"start complete", "hide complete"}));
  EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
