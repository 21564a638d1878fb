/*
 * Runs MoviePlayer frame by frame in a test world and checks how a request ends: the movie runs
 * out, a touch cancels it, or it returns at once with a reason. The outcome is read from the
 * result that Splash awaits, from the callback handed to Play(), and from the record kept in
 * History(). One step is a thirtieth of a second, so the frame counts below translate directly
 * into movie time.
 */
#include "common/world_fixture.h"
#include "platform/video/movie_player.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine::Video;

// 30 frames per second; the device holds a 2 s intro.
class VideoPlayer : public Testing::WorldFixture {
 protected:
  void SetUp() override { Player().AddMovie("intro.mp4", 2.0f); }
  MoviePlayer& Player() { return MoviePlayer::Of(W()); }
  static Engine::Touch Finger(int id) {
    Engine::Touch t;
    t.fingerId = id;
    t.phase = Engine::Touch::Phase::Began;
    return t;
  }
};

// Plays the splash movie and raises `finished` at the end of the frame it returned in.
class Splash : public Engine::Component {
 public:
  MovieControlMode control = MovieControlMode::Hidden;
  int64_t finishedFrame = -1;
  MovieOutcome outcome = MovieOutcome::Refused;

 protected:
  void OnCreate() override { StartRoutine(Run()); }

 private:
  Engine::Routine Run() {
    auto result = MoviePlayer::Of(GetWorld())
                      .Play({"intro.mp4", Engine::Color::Black(), control, MovieScalingMode::AspectFit});
    co_await Engine::Wait::For(result);
    // The movie stops in frame 60, the first wait ends in frame 61, and this wait ends in that
    // same frame, so finishedFrame is 61 and not 62.
    co_await Engine::Wait::EndOfFrame();
    outcome = result.Value();
    finishedFrame = GetWorld().time.frameCount;
  }
};

TEST_F(VideoPlayer, AMovieWithoutControlsPlaysItsWholeLengthEvenWhenTouchedOrFrozen) {
  auto* splash = Make("Splash")->AddComponent<Splash>();
  // With game time frozen, the movie can reach its end only on real time.
  W().time.timeScale = 0;
  Step(10);
  W().input.SetTouches({Finger(1)});
  // 10 + 49 = 59 frames, about 1.97 s, which leaves the 2 s movie one frame short of its end.
  Step(49);
  EXPECT_TRUE(Player().IsPlaying());
  Step(1);  // frame 60: 2 s of real time
  EXPECT_FALSE(Player().IsPlaying());
  Step(1);  // the routine sees the result at its next check
  EXPECT_EQ(splash->outcome, MovieOutcome::Finished);
  EXPECT_EQ(splash->finishedFrame, 61);
  ASSERT_EQ(Player().History().size(), 1u);
  const MovieRecord& record = Player().History()[0];
  EXPECT_EQ(record.request.name, "intro.mp4");
  EXPECT_EQ(record.request.scaling, MovieScalingMode::AspectFit);
  EXPECT_NEAR(record.endTime - record.startTime, 2.0, 1e-4);
}

TEST_F(VideoPlayer, ANewTouchCancelsAMovieThatAllowsItButAFingerAlreadyDownDoesNot) {
  W().input.SetTouches({Finger(0)});  // the tap that started the movie is still down
  std::vector<MovieOutcome> outcomes;
  Player().Play(
      {"intro.mp4", Engine::Color::Black(), MovieControlMode::CancelOnTouch, MovieScalingMode::Fill},
      [&](MovieOutcome o) { outcomes.push_back(o); });
  Step(10);
  EXPECT_TRUE(Player().IsPlaying());
  W().input.SetTouches({});
  Step(5);
  W().input.SetTouches({Finger(0)});  // the same finger comes down again: a new touch
  Step(1);
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_EQ(outcomes, std::vector<MovieOutcome>{MovieOutcome::Cancelled});
  // 10 frames with the finger held, 5 without it and 1 with the new touch make 16, so the record
  // ends at the touch rather than at 2 s.
  EXPECT_NEAR(Player().History()[0].endTime - Player().History()[0].startTime, 16.0 / 30.0, 1e-4);
}

TEST_F(VideoPlayer, AnUnknownMovieOrASecondRequestReturnsAtOnceWithItsReason) {
  std::vector<MovieOutcome> outcomes;
  auto record = [&](MovieOutcome o) { outcomes.push_back(o); };
  auto missing = Player().Play({"VIDEO TO BE PLAYED NAME WITH EXTENSION"}, record);
  EXPECT_TRUE(missing.IsDone());
  Player().Play({"intro.mp4"}, record);
  // The first intro.mp4 is still playing, so this request is refused rather than queued, and the
  // running movie still gets to its own Finished.
  auto second = Player().Play({"intro.mp4"}, record);
  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(outcomes, (std::vector<MovieOutcome>{MovieOutcome::NotFound, MovieOutcome::Refused}));
  EXPECT_EQ(log.Count("[MoviePlayer]"), 2);
  Step(60);
  EXPECT_EQ(outcomes.back(), MovieOutcome::Finished);
  // Requests that never played are recorded too: one not found, one played, one refused.
  EXPECT_EQ(Player().History().size(), 3u);
}

}  // namespace
