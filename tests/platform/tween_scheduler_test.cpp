#include "tween_fixture.h"

#include "platform/engine/random.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using namespace Engine::Tweens;
using Engine::Quat;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using ::testing::ElementsAre;

class Tweens : public Testing::TweenFixture {};

// --- timing

TEST_F(Tweens, ReadsTheStartWhenPlayedAndLandsOnTheEndInTheLastFrame) {
  float v = 2;
  S().Play(To(&v, 12, 1.0f).SetEase(Ease::Linear).SetOnComplete(Note("done")));
  v = 4;     // changed after the start was read: the tween does not see it
  Step(15);  // frame 15: half way from 2
  EXPECT_NEAR(v, 7.0f, 1e-4f);
  Step(14);  // frame 29: not there yet
  EXPECT_LT(v, 12.0f);
  EXPECT_TRUE(journal.empty());
  Step();  // frame 30: exactly the end, completed once
  EXPECT_EQ(v, 12.0f);
  EXPECT_THAT(journal, ElementsAre("done"));
  Step(5);
  EXPECT_THAT(journal, ElementsAre("done"));
  EXPECT_EQ(S().ActiveCount(), 0u);
}

TEST_F(Tweens, ADelayedTweenReadsItsStartWhenTheDelayRunsOut) {
  float v = 0;
  S().Play(To(&v, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetOnComplete(Note("done")));
  Step(5);
  EXPECT_EQ(v, 0.0f);  // nothing written during the delay
  v = 5;               // so this is where it starts from
  Step(10);            // frame 15: the delay is over
  EXPECT_NEAR(v, 5.0f, 1e-4f);
  Step(15);  // frame 30: half way
  EXPECT_NEAR(v, 7.5f, 1e-4f);
  Step(15);  // frame 45: done
  EXPECT_EQ(v, 10.0f);
  EXPECT_THAT(journal, ElementsAre("done"));
}

TEST_F(Tweens, AZeroDurationTweenSetsItsEndAndCompletesInsidePlay) {
  float v = 1;
  Tween t = S().Play(To(&v, 3, 0.0f).SetOnComplete(Note("done")));
  EXPECT_EQ(v, 3.0f);
  EXPECT_THAT(journal, ElementsAre("done"));
  EXPECT_FALSE(t.IsActive());
  // with a delay it does the same when the delay is over
  S().Play(To(&v, 8, 0.0f).SetDelay(0.1f).SetOnComplete(Note("delayed")));
  Step(2);
  EXPECT_EQ(v, 3.0f);
  Step();
  EXPECT_EQ(v, 8.0f);
  EXPECT_THAT(journal, ElementsAre("done", "delayed"));
}

TEST_F(Tweens, UnsetEasingUsesTheSchedulersDefault) {
  float a = 0, b = 0;
  S().Play(To(&a, 1, 1.0f));
  S().SetDefaultEase(Ease::Linear);
  S().Play(To(&b, 1, 1.0f));  // fixed when played
  Step(15);
  EXPECT_NEAR(a, 0.75f, 1e-4f);  // OutQuad, the initial default
  EXPECT_NEAR(b, 0.5f, 1e-4f);
}

TEST_F(Tweens, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  float scaled = 0, unscaled = 0;
  W().time.timeScale = 0;
  S().Play(To(&scaled, 1, 0.5f).SetEase(Ease::Linear));
  // a fade after a delay, both counted in real time
  S().Play(To(&unscaled, 1, 0.5f).SetEase(Ease::Linear).SetDelay(2.0f).SetUnscaledTime());
  Step(60);
  EXPECT_EQ(unscaled, 0.0f);  // frame 60: the 2 s delay just ran out
  Step(8);
  EXPECT_NEAR(unscaled, 8.0f / 15.0f, 1e-4f);
  Step(7);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(scaled, 0.0f);
  W().time.timeScale = 1;
  Step(15);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(Tweens, PauseHoldsTheTweenWhereItIs) {
  float v = 0;
  Tween t = S().Play(To(&v, 1, 1.0f).SetEase(Ease::Linear));
  Step(6);
  t.Pause();
  const float held = v;
  Step(30);
  EXPECT_EQ(v, held);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Resume();
  Step(24);
  EXPECT_EQ(v, 1.0f);
}

// --- loops

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float atFrame9, atFrame39, atFrame69;  // 0.3 s into the first three loops
  float final;
};

TEST_F(Tweens, LoopsOfEachTypeRunEachLoopAndEndWhereTheLastLoopEnds) {
  // From 0 to 10, linear, one second per loop.
  const LoopCase cases[] = {
      {"restart runs each loop from the start", LoopType::Restart, 3, 3, 3, 3, 10},
      {"yoyo runs odd loops backwards", LoopType::Yoyo, 3, 3, 7, 3, 10},
      {"yoyo with an even count ends at the start", LoopType::Yoyo, 4, 3, 7, 3, 0},
      {"incremental goes on from each end", LoopType::Incremental, 3, 3, 13, 23, 30},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    float v = 0;
    Tween t = S().Play(
        To(&v, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetOnComplete(Note("done")));
    Step(9);
    EXPECT_NEAR(v, c.atFrame9, 1e-3f);
    Step(30);
    EXPECT_NEAR(v, c.atFrame39, 1e-3f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Step(30);
    EXPECT_NEAR(v, c.atFrame69, 1e-3f);
    EXPECT_TRUE(journal.empty());  // the completion waits for the last loop
    Step(30 * c.loops - 69);
    EXPECT_EQ(v, c.final);
    EXPECT_THAT(journal, ElementsAre("done"));
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(Tweens, AnEndlessLoopRunsUntilKilled) {
  float v = 0;
  Tween t =
      S().Play(To(&v, 10, 0.5f).SetEase(Ease::Linear).SetLoops(kEndlessLoops).SetOnComplete(Note("done")));
  Step(15 * 40 + 3);  // forty loops and a fifth
  EXPECT_NEAR(v, 2.0f, 1e-2f);
  EXPECT_EQ(t.CompletedLoops(), 40);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Step();
  EXPECT_NEAR(v, 2.0f, 1e-2f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Tweens, ALongFrameCanEndSeveralLoopsAtOnce) {
  float v = 0;
  S().Play(
      To(&v, 10, 0.1f).SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental).SetOnComplete(Note("done")));
  S().Update(0.25f, 0.25f);  // two and a half loops
  EXPECT_NEAR(v, 25.0f, 1e-3f);
  S().Update(1.0f, 1.0f);
  EXPECT_EQ(v, 50.0f);
  EXPECT_THAT(journal, ElementsAre("done"));
}

// --- ids, targets and kills

TEST_F(Tweens, KillingByIdStopsOnlyThatIdWithoutCompleting) {
  float a = 0, b = 0;
  Tween ta = S().Play(To(&a, 10, 1.0f).SetEase(Ease::Linear).SetId(123456).SetOnComplete(Note("a")));
  S().Play(To(&b, 10, 1.0f).SetEase(Ease::Linear).SetId(654320).SetOnComplete(Note("b")));
  Step(15);
  EXPECT_EQ(S().CountById(123456), 1);
  EXPECT_EQ(S().KillById(123456), 1);
  EXPECT_FALSE(ta.IsActive());
  const float stoppedAt = a;
  Step(15);
  EXPECT_EQ(a, stoppedAt);  // left where it was, not moved to its end
  EXPECT_EQ(b, 10.0f);
  EXPECT_THAT(journal, ElementsAre("b"));
  EXPECT_EQ(S().KillById(0), 0);  // 0 is no id
}

TEST_F(Tweens, KillingWithCompleteJumpsToTheEndAndCompletesOnce) {
  float v = 0;
  S().Play(To(&v, 10, 1.0f).SetLoops(2, LoopType::Yoyo).SetId(7).SetOnComplete(Note("done")));
  Step(3);
  EXPECT_EQ(S().KillById(7, true), 1);
  EXPECT_EQ(v, 0.0f);  // a two-loop yoyo ends back at its start
  EXPECT_THAT(journal, ElementsAre("done"));
  // a tween still in its delay reads its start first
  float w = 5;
  S().Play(To(&w, 9, 1.0f).SetDelay(3).SetId(8).SetOnComplete(Note("delayed")));
  S().KillById(8, true);
  EXPECT_EQ(w, 9.0f);
  EXPECT_THAT(journal, ElementsAre("done", "delayed"));
}

TEST_F(Tweens, KillingByTargetStopsThatObjectsTweensOnly) {
  SceneObject* a = Make("A");
  SceneObject* b = Make("B");
  S().Play(LocalPosition(a, Vec3(10, 0, 0), 1.0f).SetOnComplete(Note("a")));
  S().Play(LocalScale(a, 2.0f, 1.0f).SetOnComplete(Note("a scale")));
  S().Play(LocalPosition(b, Vec3(10, 0, 0), 1.0f).SetOnComplete(Note("b")));
  Step(3);
  EXPECT_EQ(S().CountByTarget(a), 2);
  EXPECT_EQ(S().KillByTarget(a), 2);
  Step(30);
  EXPECT_LT(a->LocalPosition().x, 10.0f);
  EXPECT_EQ(b->LocalPosition().x, 10.0f);
  EXPECT_THAT(journal, ElementsAre("b"));
}

TEST_F(Tweens, AnOldHandleDoesNotReachATweenThatReusedItsSlot) {
  float a = 0, b = 0;
  Tween old = S().Play(To(&a, 1, 0.1f));
  Step(5);  // finished and compacted: its slot is free
  Tween fresh = S().Play(To(&b, 1, 1.0f).SetEase(Ease::Linear));
  old.Kill();
  old.Pause();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Step(15);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_FALSE(Tween().IsActive());  // an empty handle is harmless too
  Tween().Kill();
}

TEST_F(Tweens, WithoutAutoKillAFinishedTweenStaysUntilKilled) {
  float v = 0;
  Tween t = S().Play(To(&v, 1, 0.1f).SetAutoKill(false).SetOnComplete(Note("done")));
  Step(10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Complete();  // already complete: no second completion
  EXPECT_THAT(journal, ElementsAre("done"));
  EXPECT_FALSE(t.IsActive());
}

// --- completions that play and kill

TEST_F(Tweens, ACompletionMayKillItsOwnIdAndStartANewTweenWithIt) {
  // The press effect: the release's completion restarts under the same id.
  float a = 0, b = 0, c = 0;
  Tween second;
  S().Play(To(&a, 1, 0.1f).SetId(5).SetOnComplete([&] {
    journal.push_back("a");
    EXPECT_EQ(S().KillById(5), 1);  // b still runs under id 5; a itself is already retired
    second = S().Play(To(&c, 1, 1.0f).SetEase(Ease::Linear).SetId(5).SetOnComplete(Note("c")));
  }));
  S().Play(To(&b, 1, 1.0f).SetId(5).SetOnComplete(Note("b")));
  Step(3);
  EXPECT_THAT(journal, ElementsAre("a"));
  const float bStopped = b;
  EXPECT_EQ(c, 0.0f);  // played during the pass: it starts with the next frame
  Step(15);
  EXPECT_EQ(b, bStopped);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  EXPECT_EQ(S().CountById(5), 1);
  Step(15);
  EXPECT_THAT(journal, ElementsAre("a", "c"));
}

TEST_F(Tweens, ACompletionThatKillsALaterTweenStopsItInTheSameFrame) {
  float a = 0, later = 0;
  S().Play(To(&a, 1, 0.1f).SetOnComplete([&] { S().KillAll(); }));
  S().Play(To(&later, 1, 1.0f).SetEase(Ease::Linear).SetOnComplete(Note("later")));
  Step(2);
  const float before = later;
  Step();  // frame 3: a completes first in the pass and kills `later` before it is reached
  EXPECT_EQ(later, before);
  Step(40);
  EXPECT_EQ(later, before);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Tweens, ACompletionMayPlayAZeroDurationTweenThatCompletesAtOnce) {
  float a = 0, b = 0;
  S().Play(To(&a, 1, 0.1f).SetOnComplete([&] {
    journal.push_back("a");
    S().Play(To(&b, 4, 0.0f).SetOnComplete(Note("b")));
    journal.push_back("after b");
  }));
  Step(3);
  EXPECT_THAT(journal, ElementsAre("a", "b", "after b"));
  EXPECT_EQ(b, 4.0f);
}

TEST_F(Tweens, ASetterThatPlaysTweensDoesNotDisturbThePass) {
  // A slider's setter raises its value-changed event, whose listener may play tweens.
  std::vector<float> sinks(64, 0.0f);
  float driven = 0;
  int played = 0;
  S().Play(To([&] { return driven; },
              [&](float v) {
                driven = v;
                if (played < 64) S().Play(To(&sinks[played++], 1, 0.5f));
              },
              1, 1.0f));
  Step(30);
  EXPECT_EQ(driven, 1.0f);
  Step(15);
  EXPECT_EQ(played, 30);
  for (int i = 0; i < played; ++i)
    EXPECT_EQ(sinks[i], 1.0f) << i;
}

// --- destroyed targets

TEST_F(Tweens, ATweenWhoseObjectIsDestroyedStopsWithoutTouchingItOrCompleting) {
  SceneObject* o = Make("Panel");
  Tween t = S().Play(AnchoredPosition(o, {100, 0}, 1.0f).SetOnComplete(Note("done")));
  S().Play(Rotation(o, Vec3(0, 90, 0), 1.0f).SetOnComplete(Note("rotated")));
  S().Play(ShakePosition(o, 1.0f, Vec3(5, 5, 0)).SetOnComplete(Note("shaken")));
  Step(3);
  W().DestroyImmediate(o);  // freed now: a write would be a use after free (the sanitizer build sees it)
  Step(40);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(S().ActiveCount(), 0u);
}

TEST_F(Tweens, AGenericTweenStopsWithTheTargetItWasGiven) {
  SceneObject* o = Make("Owner");
  float v = 0;
  S().Play(To(&v, 1, 1.0f).SetTarget(o).SetOnComplete(Note("done")));
  Step(3);
  W().Destroy(o);  // at the end of this frame
  Step();
  const float last = v;
  Step(40);
  EXPECT_EQ(v, last);
  EXPECT_TRUE(journal.empty());
}

// --- refusals

TEST_F(Tweens, UnusableDefinitionsAreRefusedWithAnErrorLine) {
  EXPECT_FALSE(S().Play(TweenDef()).IsActive());
  EXPECT_TRUE(log.Contains("[Tweens] Play: the tween has nothing to animate"));
  EXPECT_FALSE(S().Play(LocalScale(nullptr, 2.0f, 1.0f)).IsActive());
  EXPECT_TRUE(log.Contains("[Tweens] LocalScale: the object is null"));
  EXPECT_FALSE(S().Play(TweenDef::Float(nullptr, nullptr, nullptr, 1, 1)).IsActive());
  EXPECT_TRUE(log.Contains("needs both a getter and a setter"));
  EXPECT_EQ(S().ActiveCount(), 0u);
}

TEST_F(Tweens, ANegativeOrNanDurationCountsAsZero) {
  float v = 0;
  S().Play(To(&v, 2, -1.0f).SetOnComplete(Note("negative")));
  S().Play(To(&v, 3, std::nanf("")).SetOnComplete(Note("nan")));
  EXPECT_EQ(v, 3.0f);
  EXPECT_THAT(journal, ElementsAre("negative", "nan"));
  EXPECT_EQ(log.Count("counts as 0"), 2);
}

// --- typed helpers

TEST_F(Tweens, TransformHelpersDriveTheirProperties) {
  SceneObject* parent = Make("Parent");
  parent->SetLocalPosition(Vec3(100, 0, 0));
  SceneObject* o = Make("O", parent);
  S().Play(Position(o, Vec3(110, 0, 0), 1.0f).SetEase(Ease::Linear));  // world: local x goes 0 -> 10
  S().Play(LocalScale(o, Vec3(3, 1, 1), 1.0f).SetEase(Ease::Linear));
  S().Play(AnchoredPositionY(o, 50, 1.0f).SetEase(Ease::Linear));
  o->Rect().anchoredPosition = Vec2(7, 0);
  Step(15);
  EXPECT_NEAR(o->LocalPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(o->LocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(o->Rect().anchoredPosition.y, 25.0f, 1e-3f);
  EXPECT_EQ(o->Rect().anchoredPosition.x, 7.0f);  // the Y tween leaves x alone
}

float AngleBetween(const Quat& a, const Quat& b) {
  return Engine::Math::Angle(a, b);
}

TEST_F(Tweens, RotationModesReachAnEulerTargetTheirOwnWay) {
  using Engine::Math::Euler;
  SceneObject* fast = Make("Fast");
  SceneObject* beyond = Make("Beyond");
  SceneObject* world = Make("WorldAdd");
  SceneObject* local = Make("LocalAdd");
  world->SetRotation(Euler(0, 90, 0));
  local->SetRotation(Euler(0, 90, 0));
  S().Play(Rotation(fast, Vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear));  // the short way: -90
  S().Play(LocalRotation(beyond, Vec3(0, 0, 720), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear));
  S().Play(Rotation(world, Vec3(90, 0, 0), 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear));
  S().Play(Rotation(local, Vec3(90, 0, 0), 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear));
  Step(15);
  EXPECT_LT(AngleBetween(fast->Rotation(), Euler(0, -45, 0)), 0.05f);
  EXPECT_LT(AngleBetween(beyond->LocalRotation(), Euler(0, 0, 0)), 0.05f);  // one whole turn so far
  Step(15);
  EXPECT_LT(AngleBetween(fast->Rotation(), Euler(0, 270, 0)), 0.05f);
  EXPECT_LT(AngleBetween(world->Rotation(), Euler(90, 0, 0) * Euler(0, 90, 0)), 0.05f);
  EXPECT_LT(AngleBetween(local->Rotation(), Euler(0, 90, 0) * Euler(90, 0, 0)), 0.05f);
  EXPECT_GT(AngleBetween(world->Rotation(), local->Rotation()), 1.0f);
}

TEST_F(Tweens, AFastBeyond360TurnPassesThroughHalfTurns) {
  SceneObject* o = Make("Spinner");
  S().Play(LocalRotation(o, Vec3(0, 0, 720), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear));
  Step(8);  // 0.2667 s: 192 degrees, which the short way would never pass through
  EXPECT_LT(AngleBetween(o->LocalRotation(), Engine::Math::Euler(0, 0, 192)), 0.05f);
}

TEST_F(Tweens, AnIncrementalLocalAxisSpinKeepsAdding) {
  SceneObject* o = Make("Spinner");
  S().Play(LocalRotation(o, Vec3(0, 0, 90), 0.5f, RotateMode::LocalAxisAdd)
               .SetEase(Ease::Linear)
               .SetLoops(3, LoopType::Incremental));
  Step(45);
  EXPECT_LT(AngleBetween(o->LocalRotation(), Engine::Math::Euler(0, 0, 270)), 0.05f);
}

TEST_F(Tweens, AQuaternionTargetTakesTheShortWayAndOvershootsWithBack) {
  SceneObject* o = Make("O");
  const Quat end = Engine::Math::Euler(0, 0, 80);
  float largest = 0;
  S().Play(LocalRotation(o, end, 1.0f).SetEase(Ease::OutBack));
  for (int f = 0; f < 30; ++f) {
    Step();
    largest = std::max(largest, Engine::Math::EulerAngles(o->LocalRotation()).z);
  }
  EXPECT_GT(largest, 80.5f);  // Back runs past the target before settling
  EXPECT_LT(AngleBetween(o->LocalRotation(), end), 0.05f);
}

TEST_F(Tweens, AShakeStaysWithinItsStrengthLeavesStillAxesAloneAndComesBack) {
  Engine::Random::Seed(11);
  SceneObject* o = Make("Icon");
  o->SetLocalPosition(Vec3(3, 4, 5));
  S().Play(ShakePosition(o, 1.0f, Vec3(10, 2, 0), 10, 90).SetEase(Ease::Linear).SetOnComplete(Note("done")));
  float maxX = 0, maxY = 0, lastThirdX = 0;
  for (int f = 1; f <= 29; ++f) {
    Step();
    const Vec3 d = o->LocalPosition() - Vec3(3, 4, 5);
    EXPECT_EQ(d.z, 0.0f) << f;
    maxX = std::max(maxX, std::fabs(d.x));
    maxY = std::max(maxY, std::fabs(d.y));
    if (f > 20) lastThirdX = std::max(lastThirdX, std::fabs(d.x));
  }
  EXPECT_LE(maxX, 10.0f + 1e-4f);
  EXPECT_LE(maxY, 2.0f + 1e-4f);
  EXPECT_GT(maxX, 2.0f);        // it does shake
  EXPECT_LT(lastThirdX, 4.0f);  // fading out: the last swings are below 40 % of the strength
  Step();
  EXPECT_EQ(o->LocalPosition(), Vec3(3, 4, 5));
  EXPECT_THAT(journal, ElementsAre("done"));
}

TEST_F(Tweens, AShakeWithoutRandomnessSwingsBackAndForthOnOneLine) {
  Engine::Random::Seed(3);
  SceneObject* o = Make("Icon");
  S().Play(ShakePosition(o, 1.0f, Vec3(4, 4, 4), 10, 0, false).SetEase(Ease::Linear));
  Vec3 first(0);
  for (int f = 1; f < 30; ++f) {
    Step();
    const Vec3 d = o->LocalPosition();
    if (glm::length(first) < 1e-3f) {
      first = d;
      continue;
    }
    EXPECT_LT(glm::length(glm::cross(glm::normalize(first), d)), 1e-3f) << f;
  }
}

TEST_F(Tweens, ACustomCurveShapesTheTweenInsteadOfTheEase) {
  float v = 0;
  // smooth step authored over [0, 2]: stretched over the tween
  S().Play(To(&v, 10, 1.0f).SetEase(Ease::OutBounce).SetEase(Curve{{0, 0, 0, 0}, {2, 1, 0, 0}}));
  Step(15);
  EXPECT_NEAR(v, 5.0f, 1e-3f);
  Step(15);
  EXPECT_EQ(v, 10.0f);
  // an empty curve leaves the easing in force
  float w = 0;
  S().Play(To(&w, 1, 1.0f).SetEase(Ease::Linear).SetEase(Curve()));
  Step(15);
  EXPECT_NEAR(w, 0.5f, 1e-4f);
}

TEST_F(Tweens, AHandleKeptPastItsWorldIsHarmless) {
  // Tweens left running when the World is destroyed go with it, completions unrun.
  auto other = std::make_unique<Engine::World>();
  SceneObject* o = other->CreateObject("O");
  Tween kept = Of(*other).Play(LocalScale(o, 2.0f, 5.0f).SetOnComplete(Note("never")));
  EXPECT_TRUE(kept.IsActive());
  other.reset();  // the scheduler's memory is freed: the handle must not reach it
  EXPECT_FALSE(kept.IsActive());
  kept.Kill(true);
  kept.Pause();
  EXPECT_EQ(kept.Elapsed(), 0.0f);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
