/*
 * Runs coroutines on a component and checks at which frame each kind of wait resumes, and what
 * ends a routine early. StartRoutine runs the body up to its first wait; from then on Step drives
 * it. The coroutine lambdas take their state as parameters and capture nothing, because parameters
 * are kept in the coroutine frame, whereas captures live in the lambda object, a temporary that is
 * gone by the time the routine resumes. Whatever is passed by reference must outlive the routine.
 */
#include "common/world_fixture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <memory>

namespace {

using Engine::Routine;
namespace Wait = Engine::Wait;
using ::testing::ElementsAre;

struct Host : Engine::Component {};

class Routines : public Testing::WorldFixture {
 protected:
  void SetUp() override { host = Make("Host")->AddComponent<Host>(); }
  Host* host = nullptr;
  std::vector<std::string> seen;
};

// Appends "<label>@<frame>" at each resumption.
Routine Recorder(Engine::World& w, std::vector<std::string>& seen, Engine::WaitSpec (*wait)(), int times) {
  for (int i = 0; i < times; ++i) {
    // The function is called on each pass, so every suspension gets a fresh WaitSpec.
    co_await wait();
    seen.push_back(fmt::format("@{}", w.time.frameCount));
  }
}

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  bool before = false;
  // No Step follows in this test, so the flag can only have been set inside StartRoutine.
  host->StartRoutine([](bool& flag) -> Routine {
    flag = true;
    co_await Wait::NextFrame();
  }(before));
  EXPECT_TRUE(before);
}

TEST_F(Routines, EachWaitKindResumesAtItsFrame) {
  struct Case {
    const char* name;
    std::function<Engine::WaitSpec()> wait;
    // Counted in frames from the start of the routine. At 30 frames a second, 0.5 s is 0.5 * 30 =
    // 15 frames.
    int expectedFrame;  // started before frame 1
  } cases[] = {
      {"next frame", [] { return Wait::NextFrame(); }, 1},
      {"end of frame", [] { return Wait::EndOfFrame(); }, 1},
      {"0.5 s of game time at 30 fps", [] { return Wait::Seconds(0.5); }, 15},
      {"0.5 s of real time", [] { return Wait::RealSeconds(0.5); }, 15},
      {"zero seconds still waits a frame", [] { return Wait::Seconds(0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A routine that does not resume leaves -1, which makes the difference below negative and
    // fails the case.
    int64_t resumedAt = -1;
    host->StartRoutine([](Engine::World& w, std::function<Engine::WaitSpec()> wait, int64_t& at) -> Routine {
      co_await wait();
      at = w.time.frameCount;
    }(W(), c.wait, resumedAt));
    // The cases share one World whose frame count keeps rising, so each is measured from its own
    // start. Step(20) leaves room for the longest wait, 15 frames.
    const int64_t start = W().time.frameCount;
    Step(20);
    EXPECT_EQ(resumedAt - start, c.expectedFrame);
  }
}

TEST_F(Routines, ConditionIsCheckedOncePerFrame) {
  int checks = 0;
  bool go = false;
  bool done = false;
  host->StartRoutine([](int& checks, bool& go, bool& done) -> Routine {
    co_await Wait::Until([&] {
      ++checks;
      return go;
    });
    done = true;
  }(checks, go, done));
  Step(3);
  // Three frames give three checks, so StartRoutine itself does not evaluate the condition. The
  // fourth check finds it true and the routine finishes in that same frame.
  EXPECT_EQ(checks, 3);
  go = true;
  Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 4);
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsDoNot) {
  bool game = false, real = false;
  host->StartRoutine([](bool& f) -> Routine {
    co_await Wait::Seconds(0.2);
    f = true;
  }(game));
  host->StartRoutine([](bool& f) -> Routine {
    co_await Wait::RealSeconds(0.2);
    f = true;
  }(real));
  W().time.timeScale = 0;
  // 0.2 s is 6 frames at 30 fps, so 30 frames are ample for the real-time wait, while game time
  // does not advance at all. The game-time wait then still needs its full 6 frames once the scale
  // is back at 1.
  Step(30);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  W().time.timeScale = 1;
  Step(6);
  EXPECT_TRUE(game);
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItToItsEnd) {
  host->StartRoutine([](std::vector<std::string>& seen) -> Routine {
    seen.push_back("outer start");
    co_await [](std::vector<std::string>& seen) -> Routine {
      seen.push_back("inner start");
      co_await Wait::NextFrame();
      seen.push_back("inner end");
    }(seen);
    seen.push_back("outer end");
  }(seen));
  Step(3);
  // The inner routine starts inside the co_await, without a frame in between, and the outer one
  // continues only after the inner has finished, not at its first wait.
  EXPECT_THAT(seen, ElementsAre("outer start", "inner start", "inner end", "outer end"));
}

TEST_F(Routines, AsyncResultResumesTheWaiterWithTheValue) {
  Engine::AsyncResult<std::string> result;
  std::string got;
  host->StartRoutine([](Engine::AsyncResult<std::string> r, std::string& got) -> Routine {
    co_await Wait::For(r);
    got = r.Value();
  }(result, got));
  Step(2);
  EXPECT_TRUE(got.empty());
  // The routine holds a copy of the result made before this call, yet it sees the value: copies
  // share their state.
  result.Complete("body");
  Step();
  EXPECT_EQ(got, "body");
}

TEST_F(Routines, StopByHandleAndStopAllEndThemAndFreeTheirLocals) {
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  Engine::RoutineHandle h = host->StartRoutine([](std::shared_ptr<int> keep) -> Routine {
    for (;;) {
      ++*keep;
      co_await Wait::NextFrame();
    }
  }(std::move(alive)));
  // 100 waits are far more than the frames stepped here, so the count of zero at the end comes
  // from StopAllRoutines and not from the routine running out.
  host->StartRoutine(Recorder(W(), seen, &Wait::NextFrame, 100));
  Step(2);
  EXPECT_TRUE(W().IsRunning(h));
  host->StopRoutine(h);
  Step();
  EXPECT_FALSE(W().IsRunning(h));
  EXPECT_TRUE(watch.expired());  // the frame and its captured pointer are gone
  host->StopAllRoutines();
  Step();
  EXPECT_EQ(W().RoutineCount(), 0u);
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  host->StartRoutine(Recorder(W(), seen, &Wait::NextFrame, 100));
  Step(2);
  // Only 2 of the 100 waits are used up, so the unchanged count below shows that the routine was
  // ended, not finished or merely paused.
  host->GetSceneObject()->SetActive(false);
  Step(2);
  host->GetSceneObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(seen.size(), 2u);  // not resumed after reactivation either

  Host* other = Make("Other")->AddComponent<Host>();
  other->StartRoutine(Recorder(W(), seen, &Wait::NextFrame, 100));
  W().Destroy(other->GetSceneObject());
  Step(3);
  EXPECT_EQ(seen.size(), 3u);  // resumed once in frame 1: the object goes at that frame's end
  EXPECT_EQ(W().RoutineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAMessage) {
  host->GetSceneObject()->SetActive(false);
  Engine::RoutineHandle h = host->StartRoutine(Recorder(W(), seen, &Wait::NextFrame, 1));
  // A refused start returns an empty handle, so callers can test for it.
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains("its object is inactive"));
}

TEST_F(Routines, ARoutineMayStopItselfFromInsideItsCondition) {
  Engine::RoutineHandle self;
  bool after = false;
  self = host->StartRoutine([](Engine::World& w, Engine::RoutineHandle& me, bool& after) -> Routine {
    co_await Wait::Until([&] {
      // The handle is passed by reference because it is assigned only when StartRoutine returns;
      // the condition first runs in a later frame, when it is filled in. Although the condition
      // then returns true, the stopped routine must not go on to set the flag.
      w.StopRoutine(me);
      return true;
    });
    after = true;
  }(W(), self, after));
  Step(2);
  EXPECT_FALSE(after);
}

}  // namespace
