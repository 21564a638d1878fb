// One element's states, and a panel's coordinator: its wait for the slowest
// element, the back-key and button locks and their release 0.1 s later, requests
// during a sequence, destroyed elements and the low-device snap.
#include "panel_fixture.h"

#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "common/log_expect.h"
#include "platform/ui/image.h"
#include "ui_animation/ui_set_ray_cast_target.h"

#include <gtest/gtest.h>

namespace {

using UIAnimation::UIElementAnimation;
using State = UIElementAnimation::AnimationState;
using Rest = UIElementAnimation::ElementState;
using Journal = std::vector<std::string>;

class UIAnimatorTest : public Testing::PanelFixture {
 protected:
  bool ButtonsLive() const { return animator->canvaseGroup && animator->canvaseGroup->Interactable(); }
};

TEST_F(UIAnimatorTest, OneElementShowsThenHidesOnTheNextPlayAndRestsOnlyWhenItsTweenEnds) {
  auto* e = AddSlide("Title", 0.25f, 0.25f);
  EXPECT_EQ(e->animState, State::Idle);
  EXPECT_EQ(e->elemState, Rest::Hidden);  // every element starts hidden: its first play shows

  e->PlayAnimation();
  EXPECT_EQ(e->animState, State::Animating);
  EXPECT_GE(e->tweenID, 123456);
  EXPECT_LT(e->tweenID, 654321);
  Step(7);  // frame 7, 0.233 s: still on its way, still resting hidden
  EXPECT_EQ(e->animState, State::Animating);
  EXPECT_EQ(e->elemState, Rest::Hidden);
  Step();  // frame 8, 0.267 s: arrived
  EXPECT_EQ(e->animState, State::Finished);
  EXPECT_EQ(e->elemState, Rest::Shown);
  EXPECT_EQ(e->GetSceneObject()->Rect().anchoredPosition, Engine::Vec2(0, 0));

  e->PlayAnimation();  // the same call now hides
  EXPECT_EQ(e->elemState, Rest::Shown);
  Step(8);
  EXPECT_EQ(e->animState, State::Finished);
  EXPECT_EQ(e->elemState, Rest::Hidden);
  EXPECT_EQ(e->GetSceneObject()->Rect().anchoredPosition, Engine::Vec2(0, -100));

  e->ResetElement();
  EXPECT_EQ(e->animState, State::Reset);
  e->EndAnimation();
  EXPECT_TRUE(e->IsAnimationFinished());
}

TEST_F(UIAnimatorTest, AShowWaitsForTheSlowestElementAndReleasesTheLocksATenthOfASecondLater) {
  AddSlide("Fast", 0.1f);
  AddSlide("Slow", 0.25f, 0.1f, /*delay=*/0.2f);  // ends at 0.45 s: frame 14
  Step();                                         // the animator starts
  animator->StartAnimation();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_FALSE(CanBack());
  EXPECT_FALSE(ButtonsLive());

  Step(13);  // frame 13: the fast one is done, the slow one still moves
  EXPECT_TRUE(animator->lstElementsAnimations[0]->IsAnimationFinished());
  EXPECT_TRUE(animator->isAnimating);
  Step();  // frame 14: the slow one ends, and the panel sees it at the end of the frame
  EXPECT_FALSE(animator->isAnimating);
  EXPECT_FALSE(CanBack());
  Step(2);  // frame 16: 0.067 s after, still locked
  EXPECT_FALSE(CanBack());
  EXPECT_FALSE(ButtonsLive());
  EXPECT_TRUE(journal.empty());
  Step();  // frame 17: 0.1 s after
  EXPECT_TRUE(CanBack());
  EXPECT_TRUE(ButtonsLive());
  EXPECT_EQ(journal, Journal{"start complete"});
}

TEST_F(UIAnimatorTest, TheBackKeyIsRefusedWhileThePanelMovesAndRunsTheTopHandlerAfterTheDelay) {
  AddSlide("Window", 0.25f);  // ends in frame 8; released in frame 11
  int closed = 0;
  Qor::BackManager::RegisterBack([&closed] { ++closed; });
  Step();
  animator->StartAnimation();
  for (int frame : {1, 8, 10}) {
    SCOPED_TRACE(frame);
    Step(frame - static_cast<int>(W().time.frameCount - 1));
    W().input.PressKey(Engine::KeyCode::Escape);
    Step();  // the manager's poll refuses it and leaves the stack alone
    EXPECT_EQ(closed, 0);
  }
  EXPECT_TRUE(CanBack());  // frame 11
  W().input.PressKey(Engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(closed, 1);
}

TEST_F(UIAnimatorTest, AHideRequestedDuringAShowOnlyLocksAgainAndTheShowEndsAsAShow) {
  auto* e = AddSlide("Window", 0.25f);
  Step();
  animator->StartAnimation();
  Step(3);
  animator->HideAnimation();  // ignored: the show still runs
  Step(10);
  EXPECT_EQ(e->elemState, Rest::Shown);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(journal, Journal{"start complete"});
  EXPECT_TRUE(CanBack());
}

TEST_F(UIAnimatorTest, StartingTwiceInARowFiresOneCompletion) {
  AddSlide("Window", 0.25f);
  Step();
  animator->StartAnimation();
  animator->StartAnimation();
  Step(20);
  EXPECT_EQ(journal, Journal{"start complete"});
  EXPECT_TRUE(CanBack());
}

// A hidden panel shown, then started again: the elements toggle and hide, but
// only HideAnimation deactivates the root.
TEST_F(UIAnimatorTest, StartAgainAfterCompletionHidesTheElementsAndKeepsTheRootActive) {
  auto* e = AddSlide("Window", 0.2f, 0.2f);
  Step();
  animator->StartAnimation();
  Step(15);
  animator->StartAnimation();
  Step(15);
  EXPECT_EQ(e->elemState, Rest::Hidden);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(journal, (Journal{"start complete", "start complete"}));
}

TEST_F(UIAnimatorTest, AHideDeactivatesTheRootInTheFrameTheLastElementEndsAndCompletesAfterTheRelease) {
  AddSlide("Window", 0.1f, /*hide=*/0.25f);
  Step();
  animator->StartAnimation();
  Step(10);
  ASSERT_EQ(journal, Journal{"start complete"});
  animator->HideAnimation();
  Step(7);
  EXPECT_TRUE(root->ActiveSelf());
  Step();  // frame 8 of the hide: the element ends, the root goes
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(CanBack());
  Step(3);
  EXPECT_TRUE(CanBack());
  EXPECT_EQ(journal, (Journal{"start complete", "hide complete"}));
}

// A show accepted in the 0.1 s after a hide used to lose its wait's handle when the
// hide's wait ended, so a forced hide could no longer stop it and it completed later.
TEST_F(UIAnimatorTest, AShowAcceptedInTheTailOfAHideCanStillBeForcedShut) {
  AddSlide("Window", 0.1f, 0.1f);
  Step();
  animator->StartAnimation();
  Step(10);
  animator->HideAnimation();
  Step(3);  // the element is hidden and the root gone; the hide's locks are still held
  ASSERT_FALSE(animator->isAnimating);
  ASSERT_FALSE(CanBack());
  animator->StartAnimation();  // accepted
  EXPECT_TRUE(root->ActiveSelf());
  Step(3);  // 0.1 s after the hide's end: it releases the locks and fires its event
  EXPECT_EQ(journal, (Journal{"start complete", "hide complete"}));
  EXPECT_TRUE(animator->runOnComplete);
  animator->ForceHideRootAfterRespawn();
  Step(20);
  EXPECT_EQ(journal, (Journal{"start complete", "hide complete"}));  // the forced show never completes
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(UIAnimatorTest, AnEmptyPanelCompletesATenthOfASecondAfterItsFirstLook) {
  Step();
  animator->StartAnimation();
  Step();  // frame 1: the first look, at its end, finds nothing moving
  EXPECT_FALSE(animator->isAnimating);
  Step(2);
  EXPECT_TRUE(journal.empty());
  Step();  // frame 4: 0.1 s later
  EXPECT_EQ(journal, Journal{"start complete"});
}

// The list used to be read through whatever it held, so a destroyed element
// stopped the panel's wait for good and the back key stayed refused.
TEST_F(UIAnimatorTest, AnElementDestroyedWhileThePanelMovesDoesNotHoldThePanel) {
  AddSlide("Stays", 0.1f);
  auto* doomed = AddSlide("Goes", 1.0f);
  Step();
  animator->StartAnimation();
  Step(5);
  W().Destroy(doomed->GetSceneObject());
  Step(10);
  EXPECT_FALSE(animator->isAnimating);
  EXPECT_FALSE(animator->AnyAnimationActive());
  EXPECT_TRUE(CanBack());
  EXPECT_EQ(journal, Journal{"start complete"});
}

TEST_F(UIAnimatorTest, OnALowDeviceAnchoredPanelsSnapInTheCallAndCompleteWithoutTweening) {
  UIAnimation::UIAnimator::UseTweenAnimation.Set(false);
  auto* a = AddSlide("Title", 0.3f);
  auto* b = AddSlide("Window", 0.5f);
  Step();
  animator->StartAnimation();
  for (auto* e : {a, b}) {
    EXPECT_EQ(e->animState, State::Finished);
    EXPECT_EQ(e->elemState, Rest::Shown);
    EXPECT_EQ(e->GetSceneObject()->Rect().anchoredPosition, Engine::Vec2(0, 0));
  }
  Step();  // the end of the first frame sees it
  EXPECT_FALSE(animator->isAnimating);
  Step(3);
  EXPECT_EQ(journal, Journal{"start complete"});
  animator->HideAnimation();
  EXPECT_EQ(a->GetSceneObject()->Rect().anchoredPosition, Engine::Vec2(0, -100));
  Step();
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(UIAnimatorTest, ResetElementsCountAsMovingUntilTheyArePlayedAndFinishAgain) {
  AddSlide("Window", 0.1f);
  EXPECT_FALSE(animator->AnyAnimationActive());  // idle
  Step();
  animator->StartAnimation();
  Step(10);
  EXPECT_FALSE(animator->AnyAnimationActive());  // finished
  animator->ResetElements();
  EXPECT_TRUE(animator->AnyAnimationActive());
  EXPECT_FALSE(animator->IsAllElementsFinished());
  animator->HideAnimation();
  Step(10);
  EXPECT_FALSE(animator->AnyAnimationActive());
}

// An endless element keeps the panel locked; forcing the root shut stops the
// waits but leaves the locks as they are, and EndAnimation lets the wait finish.
TEST_F(UIAnimatorTest, AnEndlessElementHoldsThePanelUntilItsElementsAreForcedFinished) {
  auto* loop = AddSlide("Pulse", 0.2f);
  loop->loopCount = -1;
  Step();
  animator->StartAnimation();
  Step(60);
  EXPECT_TRUE(animator->isAnimating);
  EXPECT_FALSE(CanBack());

  animator->EndAnimation();
  Step(4);
  EXPECT_EQ(journal, Journal{"start complete"});
  EXPECT_TRUE(CanBack());

  animator->StartAnimation();  // a play of the looping element again (it is still resting hidden)
  Step(5);
  animator->ForceHideRootAfterRespawn();
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(animator->isAnimating);
  Step(30);
  EXPECT_FALSE(CanBack());  // nobody releases the lock the show took
  EXPECT_EQ(journal, Journal{"start complete"});
}

TEST_F(UIAnimatorTest, ButtonsUnderTheRootLoseTheirPressTransitionUnlessTheRootIsTheAchievements) {
  struct Case {
    const char* name;
    const char* rootName;
    bool removeClickTransition;
    Engine::UI::Transition expected;
  } cases[] = {
      {"a panel strips them", "Root", true, Engine::UI::Transition::None},
      {"unless told not to", "Root", false, Engine::UI::Transition::ColorTint},
      {"the achievements keep theirs", "[Achievments]", true, Engine::UI::Transition::ColorTint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneObject* host = Make("Host");
    Engine::SceneObject* panelRoot = Make(c.rootName, host);
    auto* button = Make("Button", panelRoot)->AddComponent<Engine::UI::Button>();
    auto* a = host->AddComponent<UIAnimation::UIAnimator>();
    a->rootElement = panelRoot;
    a->removeClickTransition = c.removeClickTransition;
    Step();
    EXPECT_EQ(button->GetTransition(), c.expected);
    ASSERT_NE(panelRoot->GetComponent<Engine::UI::CanvasGroup>(), nullptr);  // added when missing
  }
}

TEST_F(UIAnimatorTest, AnAnimatorOnItsOwnRootSaysWhyItsHideWouldLeaveThePanelLocked) {
  auto* a = root->AddComponent<UIAnimation::UIAnimator>();
  a->rootElement = root;
  Step();
  EXPECT_TRUE(log.Contains("put the animator on an object that stays active")) << Testing::Dump(log);
}

TEST_F(UIAnimatorTest, TheRayCastElementEndsInTheCallSoItNeverHoldsThePanel) {
  auto* image = root->AddComponent<Engine::UI::Image>();
  image->SetRaycastTarget(false);
  auto* e = root->AddComponent<UIAnimation::UISetRayCastTarget>();
  e->rendObject = image;
  animator->lstElementsAnimations.emplace_back(e);
  Step();
  animator->StartAnimation();
  EXPECT_TRUE(e->IsAnimationFinished());
  EXPECT_TRUE(image->RaycastTarget());
  Step(4);
  EXPECT_EQ(journal, Journal{"start complete"});
  animator->HideAnimation();
  EXPECT_FALSE(image->RaycastTarget());
  EXPECT_EQ(e->elemState, Rest::Hidden);
}

TEST_F(UIAnimatorTest, ThePreviewSetsPosesAndTheRootWithoutTouchingStatesOrLocks) {
  auto* e = AddSlide("Window", 0.3f);
  animator->ShowInEditor();
  EXPECT_EQ(e->GetSceneObject()->Rect().anchoredPosition, Engine::Vec2(0, 0));
  EXPECT_EQ(e->animState, State::Idle);
  EXPECT_TRUE(CanBack());
  animator->HideInEditor();
  EXPECT_EQ(e->GetSceneObject()->Rect().anchoredPosition, Engine::Vec2(0, -100));
  EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
