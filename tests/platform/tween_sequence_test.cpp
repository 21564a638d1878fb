#include "tween_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine::Tweens;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using ::testing::ElementsAre;

class Sequences : public Testing::TweenFixture {};

TEST_F(Sequences, InsertedTweensStartAtTheirTimesFromTheValuesTheyFindThere) {
  // The gift panel: element i slides in at 0.2 * i s over 0.4 s.
  float x[3] = {0, 0, 0};
  Sequence s;
  for (int i = 0; i < 3; ++i)
    s.Insert(0.2f * static_cast<float>(i), To(&x[i], 1, 0.4f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
  S().Play(std::move(s).SetOnComplete(Note("done")));
  Step(3);  // frame 3: only the first has started
  EXPECT_NEAR(x[0], 0.25f, 1e-4f);
  EXPECT_EQ(x[1], 0.0f);
  x[2] = 0.5f;  // before its time: this is where it will start
  Step(3);      // frame 6 = 0.2 s: the second starts
  EXPECT_NEAR(x[0], 0.5f, 1e-4f);
  EXPECT_NEAR(x[1], 0.0f, 1e-4f);
  EXPECT_EQ(x[2], 0.5f);
  Step(9);  // frame 15 = 0.5 s
  EXPECT_EQ(x[0], 1.0f);
  EXPECT_NEAR(x[1], 0.75f, 1e-4f);
  EXPECT_NEAR(x[2], 0.5f + 0.5f * 0.25f, 1e-4f);
  Step(8);  // frame 23: not yet at 0.8 s
  EXPECT_TRUE(journal.empty());
  Step();  // frame 24 = 0.8 s
  EXPECT_EQ(x[1], 1.0f);
  EXPECT_EQ(x[2], 1.0f);
  EXPECT_THAT(journal, ElementsAre("done"));
}

TEST_F(Sequences, AppendGoesAfterEverythingAndJoinStartsWithTheLastAdded) {
  float a = 0, b = 0, c = 0;
  Sequence s;
  s.Append(To(&a, 1, 0.5f).SetEase(Ease::Linear))
      .Join(To(&b, 1, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(To(&c, 1, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  S().Play(std::move(s));
  Step(6);  // 0.2 s
  EXPECT_NEAR(a, 0.4f, 1e-4f);
  EXPECT_NEAR(b, 0.8f, 1e-4f);
  Step(24);  // 1.0 s: c waits for the interval
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_NEAR(c, 0.0f, 1e-4f);
  Step(9);  // 1.3 s
  EXPECT_NEAR(c, 0.6f, 1e-4f);
}

TEST_F(Sequences, CallbacksAndChildCompletionsRunWhenTheTimelinePassesThem) {
  float a = 0, b = 0;
  Sequence s;
  s.Insert(0, To(&a, 1, 0.2f).SetOnComplete(Note("a")))
      .InsertCallback(0.1f, Note("at 0.1"))
      .Insert(0.3f, To(&b, 1, 0.1f).SetDelay(0.1f).SetOnComplete(Note("b")))  // the delay shifts it to 0.4
      .AppendCallback(Note("end callback"))
      .SetOnComplete(Note("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  S().Play(std::move(s));
  Step(3);
  EXPECT_THAT(journal, ElementsAre("at 0.1"));
  Step(3);
  EXPECT_THAT(journal, ElementsAre("at 0.1", "a"));
  Step(6);  // 0.4 s: b only now reads its start
  EXPECT_EQ(b, 0.0f);
  Step(3);
  EXPECT_THAT(journal, ElementsAre("at 0.1", "a", "b", "end callback", "sequence"));
}

TEST_F(Sequences, KillingTheSequenceByIdStopsItsChildrenWithoutAnyCompletion) {
  // The no-ads notice: a second press kills the first sequence by id and plays it anew.
  SceneObject* notice = Make("Notice");
  auto play = [&] {
    S().KillById(424242);
    Sequence s;
    s.Insert(0, AnchoredPositionY(notice, 300, 1.0f).SetEase(Ease::OutCubic).SetOnComplete(Note("moved")))
        .Insert(1.5f, AnchoredPositionY(notice, 0, 0.15f))
        .SetId(424242)
        .SetOnComplete(Note("sequence"));
    return S().Play(std::move(s));
  };
  Tween first = play();
  Step(15);
  const float halfway = notice->Rect().anchoredPosition.y;
  EXPECT_GT(halfway, 0.0f);
  Tween second = play();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  Step(15);
  EXPECT_TRUE(journal.empty());  // the first sequence's child never completed
  Step(15);
  EXPECT_EQ(notice->Rect().anchoredPosition.y, 300.0f);
  EXPECT_THAT(journal, ElementsAre("moved"));
  Step(20);
  EXPECT_EQ(notice->Rect().anchoredPosition.y, 0.0f);
  EXPECT_THAT(journal, ElementsAre("moved", "sequence"));
}

TEST_F(Sequences, CompletingASequenceSetsEveryChildToItsEndInOrder) {
  float a = 0, b = 0;
  Sequence s;
  s.Insert(0, To(&a, 3, 1.0f).SetOnComplete(Note("a")))
      .Insert(2, To(&b, 4, 1.0f).SetOnComplete(Note("b")))
      .InsertCallback(2.5f, Note("callback"))
      .SetTarget(Make("Panel"))
      .SetOnComplete(Note("sequence"));
  Tween t = S().Play(std::move(s));
  Step(3);
  t.Complete();
  EXPECT_EQ(a, 3.0f);
  EXPECT_EQ(b, 4.0f);
  EXPECT_THAT(journal, ElementsAre("a", "b", "callback", "sequence"));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Sequences, KillingByTheSequencesTargetStopsIt) {
  SceneObject* panel = Make("Panel");
  float a = 0;
  Sequence s;
  s.Append(To(&a, 1, 1.0f)).SetTarget(panel).SetOnComplete(Note("sequence"));
  S().Play(std::move(s));
  Step(3);
  EXPECT_EQ(S().KillByTarget(panel), 1);
  Step(40);
  EXPECT_LT(a, 1.0f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Sequences, AnUnscaledSequenceRunsWhileTheTimeScaleIsZero) {
  W().time.timeScale = 0;
  float a = 0, b = 0;
  Sequence s;
  // A child's own clock is the sequence's: this child's scaled setting does not hold it back.
  s.Append(To(&a, 1, 0.5f)).SetUnscaledTime();
  S().Play(std::move(s));
  Sequence scaled;
  scaled.Append(To(&b, 1, 0.5f).SetUnscaledTime());
  S().Play(std::move(scaled));
  Step(15);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
}

TEST_F(Sequences, AllZeroDurationsCompleteInsidePlay) {
  // The no-ads notice on a low device: every duration is 0.
  float y = 0, alpha = 0.3f;
  Sequence s;
  s.Insert(0, To(&y, 300, 0.0f))
      .Insert(0, To(&alpha, 1, 0.0f))
      .Insert(0, To(&alpha, 0, 0.0f))
      .SetOnComplete([&] { journal.push_back("done alpha " + std::to_string(alpha)); });
  Tween t = S().Play(std::move(s));
  EXPECT_EQ(y, 300.0f);
  EXPECT_THAT(journal, ElementsAre("done alpha 0.000000"));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Sequences, AChildWhoseObjectIsDestroyedIsSkippedAndTheSequenceGoesOn) {
  SceneObject* a = Make("A");
  SceneObject* b = Make("B");
  Sequence s;
  s.Insert(0, LocalPosition(a, Vec3(1, 0, 0), 1.0f).SetOnComplete(Note("a")))
      .Insert(0.5f, LocalPosition(b, Vec3(1, 0, 0), 1.0f).SetOnComplete(Note("b")))
      .SetOnComplete(Note("sequence"));
  S().Play(std::move(s));
  Step(3);
  W().DestroyImmediate(b);  // before its time
  Step(10);
  W().DestroyImmediate(a);  // while it runs
  Step(40);
  EXPECT_THAT(journal, ElementsAre("sequence"));
}

TEST_F(Sequences, AChildCompletionThatKillsTheSequenceStopsTheRestOfTheTimeline) {
  float a = 0, b = 0;
  Sequence s;
  s.Insert(0, To(&a, 1, 0.1f).SetOnComplete([&] { S().KillById(9); }))
      .Insert(0, To(&b, 1, 1.0f))  // later in the same frame's walk
      .SetId(9)
      .SetOnComplete(Note("sequence"));
  S().Play(std::move(s));
  Step(2);
  const float before = b;
  Step();  // frame 3: a ends, kills the sequence before b is reached
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, before);
  Step(40);
  EXPECT_EQ(b, before);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Sequences, ADelayedSequenceReachesItsFirstChildAfterTheDelay) {
  float a = 0;
  Sequence s;
  s.Append(To(&a, 1, 0.5f).SetEase(Ease::Linear)).SetDelay(0.5f);
  S().Play(std::move(s));
  Step(10);
  a = 0.5f;  // the child reads its start when the delay is over
  Step(5);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(a, 1.0f);
}

TEST_F(Sequences, ChildLoopsPlayInsideTheTimelineAndEndlessOnesPlayOnce) {
  float a = 0, b = 0;
  Sequence s;
  s.Insert(0, To(&a, 10, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
      .Insert(0, To(&b, 1, 0.5f).SetLoops(kEndlessLoops));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  S().Play(std::move(s).SetOnComplete(Note("done")));
  EXPECT_TRUE(log.Contains("cannot loop endlessly"));
  Step(21);  // 0.7 s: on the way back
  EXPECT_NEAR(a, 6.0f, 1e-3f);
  Step(9);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_THAT(journal, ElementsAre("done"));
}

}  // namespace
