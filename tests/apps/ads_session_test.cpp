// The ad buttons and the app-open ad through `motorway play --events`, with the
// simulated networks scripted from the session. The menu is up by 8 s; the
// app-open ad shown over the start-up load closes by itself at about 6 s.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs whole sessions of the program from scripts of taps, waits and ad commands, then checks the
// events each run recorded. A test joins script lines, passes them to Play, looks at the exit code
// and then searches the events by kind and text. Frame numbers prove the order and timing, often
// by starting one search at the frame another one found. These constants are whole script lines
// with their line breaks, so they can be joined directly to others.
constexpr const char* kCash = "tap \"Menu Canvas/Cash For Video\"\n";
constexpr const char* kInterstitial = "tap \"Menu Canvas/Interstitial\"\n";

class AdsSession : public ::testing::Test {
 protected:
  // The tests rely on a fresh start: one counts interstitial presses from the first, and another
  // expects exactly 2000 in currency after a single reward.
  Testing::PlayOutcome Play(const std::string& script) {
    return runner.Play(script, "--fresh --language en");
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "ads"};
};

TEST_F(AdsSession, WithoutFillTheCashButtonShowsTheNoticeAndPaysNothing) {
  const auto out = Play(std::string("ads fill off\nstore set Currency 100\nwait 8\n") + kCash +
                        "wait 2\nexpect-store Currency 100\n");
  // An unmet expect-store line makes the program exit with a code other than 0, so this also
  // checks that the balance is still 100.
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(out.Has("ads", "rewarded pub-0000000000000001/1000000003: load failed (3: No fill.)"));
  EXPECT_TRUE(out.Has("panel", "no-ads notice"));
  EXPECT_FALSE(out.Has("analytics", "rewarded_ad_show"));
  EXPECT_FALSE(out.Has("audio", "Master=-80.00 dB"));
}

TEST_F(AdsSession, WatchPaysOnceCloseNothingAndTheUnitReloadsASecondLater) {
  // The first ad is watched and pays 2000; the second is closed early, so the balance has to stay
  // at 2000 and not reach 4000.
  const auto out = Play(std::string("wait 8\n") + kCash + "ad watch\nwait 3\nexpect-store Currency 2000\n" +
                        kCash + "ad close\nwait 3\nexpect-store Currency 2000\n");
  ASSERT_EQ(out.exitCode, 0) << out.output;
  const int64_t closed = out.FrameOf("ads", "rewarded pub-0000000000000001/1000000003: closed");
  ASSERT_GT(closed, 0);
  // One second is 30 frames, and one more frame passes before the game learns of the close, which
  // gives 31.
  EXPECT_EQ(out.FrameOf("ads", "rewarded pub-0000000000000001/1000000003: load started", closed), closed + 31)
      << "one second of game time after the close reached the game";
  EXPECT_EQ(out.Texts("analytics", "sent rewarded_ad_earned").size(), 1u);
  // Both ads count as shown, though only the watched one counts as earned.
  EXPECT_EQ(out.Texts("analytics", "sent rewarded_ad_show").size(), 2u);
  EXPECT_GT(out.FrameOf("audio", "Master=0.00 dB", closed), closed) << "the sound came back";
}

TEST_F(AdsSession, TheInterstitialButtonShowsOnTheThirdAndFifthPress) {
  std::string script = "wait 8\n";
  for (int press = 1; press <= 5; ++press)
    script += std::string(kInterstitial) + "wait 7\n";
  const auto out = Play(script);
  ASSERT_EQ(out.exitCode, 0) << out.output;
  const auto shown = out.Texts("ads", "interstitial pub-0000000000000001/1000000002: shown");
  EXPECT_EQ(shown.size(), 2u);
  std::vector<int64_t> presses;
  for (int64_t from = 0; presses.size() < 5; from = presses.back() + 1)
    presses.push_back(out.FrameOf("input", "tap Menu Canvas/Interstitial", from));
  const int64_t first = out.FrameOf("ads", "interstitial pub-0000000000000001/1000000002: shown");
  // The search starts one frame later, as it would otherwise find the first ad again.
  const int64_t second = out.FrameOf("ads", "interstitial pub-0000000000000001/1000000002: shown", first + 1);
  // Indexes start at 0, so presses[2] is the third press and presses[4] the fifth. Equal frames
  // mean that the ad appears in the same frame as the tap.
  EXPECT_EQ(first, presses[2]);
  EXPECT_EQ(second, presses[4]);
}

TEST_F(AdsSession, NoAppOpenAdOnTheResumeAfterAnAdTheNextShowsOneAndAfterFourHoursItIsReloaded) {
  const auto out = Play(std::string("wait 8\n") + kCash +
                        "ad watch\nwait 2\n"       // the ad's close is the resume right after it
                        "pause\nresume\nwait 1\n"  // the next resume shows the held app-open ad
                        "ad close\nwait 2\n"
                        "pause\nsleep 4h\nresume\nwait 1\n");
  ASSERT_EQ(out.exitCode, 0) << out.output;
  // Searching from this close leaves out the app-open ad shown during the start-up load.
  const int64_t rewardedClosed = out.FrameOf("ads", "rewarded pub-0000000000000001/1000000003: closed");
  const int64_t appOpenShown =
      out.FrameOf("ads", "app open pub-0000000000000001/1000000004: shown", rewardedClosed);
  const int64_t paused = out.FrameOf("app", "application paused", rewardedClosed);
  ASSERT_GT(paused, 0);
  // The script's pause and resume have no wait between them and fall in one frame, so the frame of
  // the pause also stands for the resume.
  EXPECT_EQ(appOpenShown, paused) << "not at the ad's own resume, at the script's";
  const int64_t asleep = out.FrameOf("app", "device asleep");
  EXPECT_GT(out.FrameOf("log", "App-Open : the held ad has expired; loading a new one", asleep), 0);
  // FrameOf gives -1 when nothing matches: after four hours the held ad is not shown, and a new
  // one is loaded in its place.
  EXPECT_EQ(out.FrameOf("ads", "app open pub-0000000000000001/1000000004: shown", asleep), -1);
  EXPECT_GT(out.FrameOf("ads", "app open pub-0000000000000001/1000000004: filled", asleep), 0);
}

}  // namespace
