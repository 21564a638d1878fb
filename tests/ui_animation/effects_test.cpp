// The effects family: per-axis anchored moves, curves and events of the scale,
// the looping rotation and shake, the transition, the scalar effects, missing
// targets and the named particle list.
#include "panel_fixture.h"

#include "common/log_expect.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/transition_effect.h"
#include "ui_animation/ui_anim_anchor_seperated.h"
#include "ui_animation/ui_anim_anchor_y.h"
#include "ui_animation/ui_anim_canvas_fade.h"
#include "ui_animation/ui_anim_image_fade.h"
#include "ui_animation/ui_anim_image_fill.h"
#include "ui_animation/ui_anim_position.h"
#include "ui_animation/ui_anim_rotation_loop.h"
#include "ui_animation/ui_anim_scale.h"
#include "ui_animation/ui_anim_shake_loop.h"
#include "ui_animation/ui_anim_transition.h"
#include "ui_animation/ui_particlle_animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using UIAnimation::UIElementAnimation;
using State = UIElementAnimation::AnimationState;
using Rest = UIElementAnimation::ElementState;
using Engine::Vec2;
// Stands for an axis the effect must leave alone: from (10, 20), a show to (300, kInf) ends at
// (300, 20).
constexpr float kInf = std::numeric_limits<float>::infinity();

// The tests set an effect's public fields by hand, as a scene would, then play it and compare the
// target's value with the effect's two states: animState for motion and elemState for where it
// rests. Most work on a fresh object under the panel's root, without involving the panel's
// animator.
class EffectsTest : public Testing::PanelFixture {
 protected:
  // Plays and steps 1 s (every effect here is shorter).
  void PlayThrough(UIElementAnimation* e) {
    // PlayAnimation picks the direction from the resting state: an element resting hidden shows,
    // one resting shown hides. Calling this twice therefore runs a full show and then a full hide.
    e->PlayAnimation();
    Step(30);
  }
};

TEST_F(EffectsTest, SeparatedAxesMoveOnlyTheAxesTheyNameAndHideBackToTheCapturedPlace) {
  struct Case {
    const char* name;
    Vec2 start;
    float xShow, yShow, xHide, yHide;
    bool useOriginalOnHide;
    Vec2 shown, hidden;
  } cases[] = {
      {"nothing named: no motion, still completes",
       {10, 20},
       kInf,
       kInf,
       kInf,
       kInf,
       false,
       {10, 20},
       {10, 20}},
      {"x only", {10, 20}, 300, kInf, -300, kInf, false, {300, 20}, {-300, 20}},
      {"y only", {10, 20}, kInf, 50, kInf, -50, false, {10, 50}, {10, -50}},
      {"back to where the first show found it", {10, 20}, 300, 400, -1, -1, true, {300, 400}, {10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case, because the effect remembers the place its first show found and would
    // carry it into the next case.
    Engine::SceneObject* o = Make("Slider", root);
    o->Rect().anchoredPosition = c.start;
    auto* e = o->AddComponent<UIAnimation::UIAnimAnchorSeperated>();
    e->transRect = o;
    e->showDuration = e->HideDuration = 0.2f;
    e->AnchorXShow = c.xShow;
    e->AnchorYShow = c.yShow;
    e->AnchorXHide = c.xHide;
    e->AnchorYHide = c.yHide;
    // The last case also names -1 for both hide axes. If the flag were ignored, the hide would end
    // at (-1, -1) instead of (10, 20).
    e->useOriginalOnHide = c.useOriginalOnHide;
    PlayThrough(e);
    // Checked in the first case too, where no axis moves: an effect with nothing to do still has
    // to change its resting state, or the next play would show again.
    EXPECT_EQ(e->elemState, Rest::Shown);
    EXPECT_EQ(o->Rect().anchoredPosition, c.shown);
    PlayThrough(e);
    EXPECT_EQ(e->elemState, Rest::Hidden);
    EXPECT_TRUE(e->IsAnimationFinished());
    EXPECT_EQ(o->Rect().anchoredPosition, c.hidden);
  }
}

TEST_F(EffectsTest, ARectangleRestingAtTheOriginIsCapturedAgainAtEveryShow) {
  Engine::SceneObject* o = Make("Slider", root);
  auto* e = o->AddComponent<UIAnimation::UIAnimAnchorSeperated>();
  e->transRect = o;
  e->AnchorXShow = 100;
  // The hide target now comes from originalAnchor, whose zero value doubles as the mark for "not
  // captured yet".
  e->useOriginalOnHide = true;
  e->showDuration = e->HideDuration = 0.1f;
  PlayThrough(e);
  // The capture did happen, but its result cannot be told apart from no capture at all.
  EXPECT_EQ(e->originalAnchor, Vec2(0, 0));
  PlayThrough(e);  // hides back to (0, 0)
  // Moved while hidden, so the next show starts from a place that differs from the stored one.
  o->Rect().anchoredPosition = {40, 0};
  PlayThrough(e);
  EXPECT_EQ(e->originalAnchor, Vec2(40, 0));  // still "uncaptured", so taken again
}

TEST_F(EffectsTest, AScaleCurveWithKeysShapesTheTweenInsteadOfTheEase) {
  Engine::SceneObject* o = Make("Badge", root);
  o->SetLocalScale({0, 0, 0});
  auto* e = o->AddComponent<UIAnimation::UIAnimScale>();
  e->showVector = {1, 1, 1};
  e->showDuration = 0.3f;  // 9 frames
  // Linear makes the wrong answer easy to name: were the ease used, the scale would equal the
  // elapsed fraction.
  e->showEase = Engine::Tweens::Ease::Linear;
  e->showCurve = Engine::Tweens::Curve::Line(0, 0, 1, 0.5f);  // halfway at the end...
  e->showCurve.AddKey({0.5f, 0.5f, 0, 0});                    // ...after a flat top from the middle
  e->PlayAnimation();
  Step(6);  // 2/3 of the time: linear would read 0.667; the curve stays at 0.5
  EXPECT_NEAR(o->LocalScale().x, e->showCurve.EvaluateNormalized(6.0f / 9.0f), 1e-4f);
  // Guards the check above against passing by chance: the curve's value has to lie clearly away
  // from what the ease would give.
  EXPECT_GT(std::abs(o->LocalScale().x - 6.0f / 9.0f), 0.1f);
}

TEST_F(EffectsTest, TheScaleFiresItsEventBeforeTheStatesChangeAndItsParticlesAfterTheirDelay) {
  Engine::SceneObject* o = Make("Badge", root);
  auto* e = o->AddComponent<UIAnimation::UIAnimScale>();
  e->showVector = {1, 1, 1};
  e->HideVector = {0, 0, 0};
  e->showDuration = e->HideDuration = 0.1f;
  // 15 frames, far longer than the 3-frame scale, so the particles are still pending when the hide
  // begins. The 5 and 10 steps below add up to exactly 15, which means the delay runs from the
  // play and not from the end of the scale.
  e->particlesDelay = 0.5f;
  auto* sparkle = Make("Sparkle", root)->AddComponent<Engine::UI::ParticleSystem>();
  e->particleEffect = sparkle;
  // Records the resting state as the listeners see it, which is what reveals whether the event
  // comes before or after the state change.
  std::vector<Rest> seenAt;
  e->AfterShow.AddListener([&] { seenAt.push_back(e->elemState); });
  e->AfterHide.AddListener([&] { seenAt.push_back(e->elemState); });
  e->PlayAnimation();
  Step(5);
  EXPECT_EQ(seenAt, std::vector<Rest>{Rest::Hidden});  // AfterShow ran while it still rested hidden
  e->PlayAnimation();                                  // a hide does not cancel the pending particles
  Step(10);
  // The hide follows the same order: its listener still sees Shown.
  EXPECT_EQ(seenAt, (std::vector<Rest>{Rest::Hidden, Rest::Shown}));
  // One play in total, so the hide starts no particles of its own.
  EXPECT_EQ(sparkle->PlayCount(), 1);  // at 0.5 s
}

// Stopping by tweenID alone used to miss: the play draws a new id before it calls
// the hide, so the loop the last show started turned on for good.
TEST_F(EffectsTest, HidingALoopStopsTheLoopTheLastShowStarted) {
  Engine::SceneObject* spinner = Make("Spinner", root);
  auto* e = spinner->AddComponent<UIAnimation::UIAnimRotationLoop>();
  e->transLocal = spinner;
  e->showVector = {0, 0, 90};
  e->showDuration = 0.5f;
  // Endless, so nothing but the hide can stop it.
  e->loopCount = -1;
  e->rotationMode = Engine::Tweens::RotateMode::FastBeyond360;
  e->PlayAnimation();
  Step(5);
  EXPECT_EQ(e->elemState, Rest::Hidden);  // loops never rest shown
  // Set by hand because a loop keeps resting hidden, and a further play would be another show.
  // Only a resting state of Shown sends the next play down the hide path.
  e->SetElementState(Rest::Shown);
  e->PlayAnimation();  // a hide
  // No Step in between: hiding a loop is immediate and has no tween of its own to wait for.
  EXPECT_TRUE(e->IsAnimationFinished());
  EXPECT_EQ(e->elemState, Rest::Hidden);
  const Engine::Quat after = spinner->Rotation();
  // The identity rotation, which is where the show found the spinner, so the hide also undoes the
  // turn made so far.
  EXPECT_EQ(after, Engine::Quat(1, 0, 0, 0));
  Step(4);                                // mid-loop: a live loop would have turned it by about 50 degrees
  EXPECT_EQ(spinner->Rotation(), after);  // nothing turns it any more
}

TEST_F(EffectsTest, AFiniteLoopEndsHiddenAndResetTurnsBackToWhereTheShowFoundIt) {
  struct Case {
    const char* name;
    // Builders rather than finished effects, so the rotation can be made again below on an object
    // with a different starting angle.
    std::function<UIElementAnimation*(Engine::SceneObject*)> make;
  } cases[] = {
      {"rotation",
       [](Engine::SceneObject* o) {
         auto* e = o->AddComponent<UIAnimation::UIAnimRotationLoop>();
         e->transLocal = o;
         e->showVector = {0, 0, 45};
         e->showDuration = 0.2f;
         // Two rounds of 0.2 s make 0.4 s, or 12 frames; the shake below uses the same figures so
         // that both share one set of steps.
         e->loopCount = 2;
         return e;
       }},
      {"shake",
       [](Engine::SceneObject* o) {
         auto* e = o->AddComponent<UIAnimation::UIAnimShakeLoop>();
         e->transLocal = o;
         e->shakeDuration = 0.2f;
         e->shakeStringth = {10, 10, 0};
         e->vibrato = 10;
         e->randomness = 90;
         e->loopCount = 2;
         return e;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneObject* o = Make("Looper", root);
    UIElementAnimation* e = c.make(o);
    e->PlayAnimation();
    Step(10);  // 0.33 s of 0.4 s
    EXPECT_EQ(e->animState, State::Animating);
    // 15 frames in all, three past the end. The loop finishes by itself and still rests hidden,
    // unlike a one-way effect.
    Step(5);
    EXPECT_TRUE(e->IsAnimationFinished());
    EXPECT_EQ(e->elemState, Rest::Hidden);
  }
  Engine::SceneObject* o = Make("Turned", root);
  // A starting angle other than zero tells "back to where it was" from "back to no rotation".
  o->SetLocalEulerAngles({0, 0, 30});
  UIElementAnimation* e = cases[0].make(o);
  e->PlayAnimation();
  // 0.1 s, halfway through the first round, so the object has turned away from 30 degrees when the
  // reset comes.
  Step(3);
  e->ResetElement();
  EXPECT_NEAR(o->EulerAngles().z, 30.0f, 1e-3f);
  // ResetElement restores the pose alone. A caller that also needs the element to count as
  // finished cannot rely on it for that.
  EXPECT_EQ(e->animState, State::Animating);  // states untouched
}

TEST_F(EffectsTest, TheTransitionHideFadesTheImageWithTheFactorAndDisablesItAtTheEnd) {
  Engine::SceneObject* o = Make("Wipe", root);
  auto* raw = o->AddComponent<Engine::UI::RawImage>();
  auto* effect = o->AddComponent<Engine::UI::TransitionEffect>();
  auto* e = o->AddComponent<UIAnimation::UIAnimTransition>();
  e->transitionEffect = effect;
  e->rawImage = raw;
  e->canFade = true;
  e->showFloat = 1;
  e->HideFloat = 0;
  e->showDuration = e->HideDuration = 0.3f;
  // The image starts disabled, deaf to raycasts and transparent, so the show has to turn on all
  // three for the checks below to hold.
  raw->SetEnabled(false);
  raw->SetRaycastTarget(false);
  raw->SetAlpha(0);
  effect->SetEffectFactor(0);

  e->PlayAnimation();
  // Checked before any Step: the image must be enabled as the play begins, or the fade would run
  // unseen.
  EXPECT_TRUE(raw->Enabled());
  EXPECT_TRUE(raw->RaycastTarget());
  // 12 frames cover the 9 of a 0.3 s tween with some to spare.
  Step(12);
  EXPECT_FLOAT_EQ(raw->Alpha(), 1);
  EXPECT_FLOAT_EQ(effect->EffectFactor(), 1);
  e->PlayAnimation();
  Step(5);  // halfway: both run together
  // The two values are compared with each other and not with a number, so the check holds whatever
  // ease shapes them.
  EXPECT_NEAR(raw->Alpha(), effect->EffectFactor(), 1e-5f);
  EXPECT_TRUE(raw->Enabled());
  Step(7);
  EXPECT_FLOAT_EQ(raw->Alpha(), 0);
  EXPECT_FLOAT_EQ(effect->EffectFactor(), 0);
  // Disabling waits for the end of the fade; the same flag was still true five frames into the
  // hide.
  EXPECT_FALSE(raw->Enabled());
  EXPECT_FALSE(raw->RaycastTarget());
  EXPECT_EQ(e->elemState, Rest::Hidden);
}

TEST_F(EffectsTest, ScalarAndVectorEffectsReachTheirShowAndHideTargets) {
  Engine::SceneObject* o = Make("Widget", root);
  auto* group = o->AddComponent<Engine::UI::CanvasGroup>();
  auto* image = o->AddComponent<Engine::UI::Image>();
  struct Case {
    const char* name;
    // Each builder sets the effect's own target field, which the common base does not share, and
    // hands back the base so that one loop body can drive them all.
    std::function<UIAnimation::UITweenAnimBase*()> make;
    std::function<float()> read;
  } cases[] = {
      {"canvas fade",
       [&] {
         auto* e = o->AddComponent<UIAnimation::UIAnimCanvasFade>();
         e->canvGroup = group;
         return e;
       },
       [&] { return group->Alpha(); }},
      {"image fade",
       [&] {
         auto* e = o->AddComponent<UIAnimation::UIAnimImageFade>();
         e->image = image;
         return e;
       },
       [&] { return image->Alpha(); }},
      {"image fill",
       [&] {
         auto* e = o->AddComponent<UIAnimation::UIAnimImageFill>();
         e->image = image;
         return e;
       },
       [&] { return image->FillAmount(); }},
      {"anchored y",
       [&] {
         auto* e = o->AddComponent<UIAnimation::UIAnimAnchorY>();
         e->transRect = o;
         return e;
       },
       [&] { return o->Rect().anchoredPosition.y; }},
      {"local position",
       [&] {
         auto* e = o->AddComponent<UIAnimation::UIAnimPosition>();
         e->transLocal = o;
         return e;
       },
       [&] { return o->LocalPosition().y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIAnimation::UITweenAnimBase* e = c.make();
    // The scalar and the vector's y carry the same numbers, so the expected value is the same
    // whichever of the two an effect reads.
    e->showFloat = 0.75f;
    e->HideFloat = 0.25f;
    e->showVector = {0, 0.75f, 0};
    e->HideVector = {0, 0.25f, 0};
    e->showDuration = e->HideDuration = 0.2f;
    e->loopCount = 3;  // shows loop; hides never do
    // With an odd count the last leg runs forward: to 0.75, back, to 0.75 again. An even count
    // would end the show where it started.
    e->loopType = Engine::Tweens::LoopType::Yoyo;
    PlayThrough(e);  // 0.6 s of three yoyo legs: ends where the first leg ended
    EXPECT_NEAR(c.read(), 0.75f, 1e-5f);
    EXPECT_EQ(e->elemState, Rest::Shown);
    e->PlayAnimation();
    // A hide that looped three times would need 18 frames and still be animating here.
    Step(7);  // 0.23 s: one hide leg only
    EXPECT_NEAR(c.read(), 0.25f, 1e-5f);
    EXPECT_TRUE(e->IsAnimationFinished());
    // The editor calls set the value at once: no Step separates them from the reads.
    e->ShowInEditor();
    EXPECT_NEAR(c.read(), 0.75f, 1e-5f);
    e->HideInEditor();
    EXPECT_NEAR(c.read(), 0.25f, 1e-5f);
    // Removes the component but keeps the widget, which all cases share; an effect left behind
    // could go on writing to the same target.
    W().Destroy(e);
    Step();
  }
}

TEST_F(EffectsTest, AnEffectWithoutItsTargetSaysSoAndRestsSoItsPanelIsNotHeld) {
  // Placed on the root itself, which is why the message below names 'Panel/Root'.
  auto* e = root->AddComponent<UIAnimation::UIAnimImageFade>();  // image never set
  animator->lstElementsAnimations.emplace_back(e);
  Step();
  animator->StartAnimation();
  EXPECT_TRUE(log.Contains("[UIAnimImageFade] 'Panel/Root': image is not set")) << Testing::Dump(log);
  // Reported and settled within StartAnimation, before any frame. If the element never came to
  // rest, the panel would wait for it and keep the back key blocked.
  EXPECT_EQ(e->elemState, Rest::Shown);
  // Gives the animator's finish wait a few frames to notice that its only element is done.
  Step(4);
  EXPECT_TRUE(Qor::BackManager::CanBack());
}

TEST_F(EffectsTest, ParticlesPlayByNameEveryMatchAndStopOnlyTheFirst) {
  auto* list = Make("Particles")->AddComponent<UIAnimation::UIParticlleAnimator>();
  auto make = [&](const char* name) { return Make(name)->AddComponent<Engine::UI::ParticleSystem>(); };
  auto* a = make("A");
  // Shares its name with the first on purpose: starting reaches both, stopping does not.
  auto* b = make("B");
  auto* c = make("C");
  for (auto& [name, p] : {std::pair{"Confetti", a}, std::pair{"Confetti", b}, std::pair{"Stars", c}})
    list->lstParticleEffects.push_back({name, p});
  list->StartParticleByName({"Confetti", "Missing"});
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_FALSE(c->IsPlaying());
  // The line is logged once for each matching system, not once per requested name.
  EXPECT_EQ(log.Count("Playing particle with name Confetti"), 2);
  // An unknown name is skipped without a trace, so a misspelt one gives no hint in the log.
  EXPECT_FALSE(log.Contains("Missing"));
  list->StopParticleByName({"Confetti"});
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  list->TestParticles();
  // The stars had not played before, so this one play comes from TestParticles, which goes by the
  // list and needs no names.
  EXPECT_EQ(c->PlayCount(), 1);
}

}  // namespace
