// The splash movie: who may skip it, when FinishedPlaying is raised, and the
// scene loaded after it.
#include "app/splash_video_player.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Video::MovieControlMode;
using Engine::Video::MoviePlayer;
using Qor::SplashVideoPlayer;

// Plays a simulated one-second movie through the splash player and checks the request it sends,
// the event raised when playback ends and the scene that follows. The player reads its settings
// when it wakes, so they are filled in inside a lifecycle batch that closes before anything is
// checked. Stepping 40 frames, about 1.33 s, takes a test past the end of the movie.
class SplashVideoTest : public Testing::WorldFixture {
 protected:
  // The order of registration matters: MainMenu comes right after Splash, which makes it the next
  // scene in the build when Splash is active.
  void SetUp() override {
    MoviePlayer::Of(W()).AddMovie("intro.mp4", 1.0f);
    W().RegisterScene("Splash", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Camera"); });
    W().RegisterScene("MainMenu", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Camera"); });
    W().RegisterScene("Credits", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Camera"); });
    W().LoadScene("Splash");
  }
  SplashVideoPlayer* Player(bool skipOnClick, bool skipAfterFirstRun) {
    // The player wakes and starts on its settings when the batch closes on return, so a caller can
    // check the result without stepping a frame.
    Engine::World::LifecycleBatch batch(W());
    auto* player = Make("Video")->AddComponent<SplashVideoPlayer>();
    player->VideoName = "intro.mp4";
    player->SkipOnClick = skipOnClick;
    player->SkipAfterFirstRun = skipAfterFirstRun;
    return player;
  }
  std::string Active() const { return world->ActiveScene()->Name(); }
};

TEST_F(SplashVideoTest, WhoMaySkipTheMovie) {
  struct Case {
    const char* name;
    bool shownBefore, skipOnClick, skipAfterFirstRun;
    bool skippable;
  } cases[] = {
      {"first run, no skip flags", false, false, true, false},
      {"later run, skip after the first", true, false, true, true},
      {"later run, never skip", true, false, false, false},
      {"skip on click, even the first time", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.shownBefore)
      W().Store().SetInt("First-Run-Vid", 1);
    else
      W().Store().DeleteKey("First-Run-Vid");
    SplashVideoPlayer* player = Player(c.skipOnClick, c.skipAfterFirstRun);
    EXPECT_EQ(player->CanBeSkipped(), c.skippable);
    // The skip decision rests on the key as it was before this player set it. In the first row the
    // key is absent and the movie cannot be skipped, yet the key exists straight afterwards.
    EXPECT_TRUE(W().Store().HasKey("First-Run-Vid"));
    const auto& request = MoviePlayer::Of(W()).History().back().request;
    // The same decision reaches the platform player: a touch cancels a skippable movie, and the
    // controls stay hidden for the others.
    EXPECT_EQ(request.control, c.skippable ? MovieControlMode::CancelOnTouch : MovieControlMode::Hidden);
    EXPECT_EQ(request.background, Engine::Color::Black());
    Step(40);  // let it end before the next row
  }
}

TEST_F(SplashVideoTest, FinishedPlayingIsRaisedAtTheEndOfTheFrameThePlaybackReturnedIn) {
  int finished = 0;
  *SplashVideoPlayer::FinishedPlaying += [&finished] { ++finished; };
  Player(false, true);
  // 29 frames are 0.967 s, just short of the movie's end. The two frames after them reach 1.033 s,
  // which leaves room for the event to come at the end of a frame.
  Step(29);
  EXPECT_EQ(finished, 0);
  Step(2);  // 1 s of movie
  EXPECT_EQ(finished, 1);
  // Another second shows that one playback raises the event once.
  Step(30);
  EXPECT_EQ(finished, 1);
}

TEST_F(SplashVideoTest, TheMovieLeadsToTheNextSceneInTheBuildOrToANamedOne) {
  struct Case {
    const char* name;
    bool next, custom;
    const char* customName;
    const char* expected;
  } cases[] = {
      {"next in the build", true, false, "", "MainMenu"},
      {"the next one wins over a custom scene", true, true, "Credits", "MainMenu"},
      {"a custom scene", false, true, "Credits", "Credits"},
      {"a custom scene without a name: stay", false, true, "", "Splash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has to start from Splash again, because the row before may have ended in another
    // scene and the next scene is counted from the active one.
    W().LoadScene("Splash");
    {
      Engine::World::LifecycleBatch batch(W());
      auto* player = Make("Video")->AddComponent<SplashVideoPlayer>();
      player->VideoName = "intro.mp4";
      player->LoadNextSceneInBuild = c.next;
      player->LoadCustomScene = c.custom;
      player->CustomSceneName = c.customName;
    }
    Step(40);
    EXPECT_EQ(Active(), c.expected);
  }
}

TEST_F(SplashVideoTest, AGonePlayerLoadsNothingWhenALaterOneFinishes) {
  // Regression: each player's scene handler stayed on the static event after its
  // scene was gone, so a later movie also ran the loads of every earlier player.
  {
    Engine::World::LifecycleBatch batch(W());
    auto* player = Make("Video")->AddComponent<SplashVideoPlayer>();
    player->VideoName = "missing.mp4";  // returns at once
    player->LoadCustomScene = true;
    player->CustomSceneName = "Credits";
  }
  // There is no movie to wait for, so three frames are enough for the event and the scene load it
  // causes.
  Step(3);
  ASSERT_EQ(Active(), "Credits");
  W().LoadScene("MainMenu");
  Player(false, true);  // in the menu; leads nowhere itself
  // The second movie ends within these frames. A handler left by the first player would answer its
  // event by loading Credits.
  Step(40);
  EXPECT_EQ(Active(), "MainMenu");
  // The count covers both players: neither the gone one nor the one that leads nowhere leaves a
  // handler on the event.
  EXPECT_EQ(SplashVideoPlayer::FinishedPlaying->TargetCount(), 0u);
}

}  // namespace
