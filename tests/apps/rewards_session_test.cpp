// The daily rewards and the gift chain through `motorway play`, over real HTTP to
// the session's own world-clock service (or to `motorway worldclock serve`).
#include "common/play_runner.h"
#include "common/run_command.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <string>

namespace {

// The menu is up at 5.2 s and the engine's first request goes out then.
constexpr const char* kMenu = "wait 7\n";
// Each constant is a whole script line with its newline, so a script is built by joining them. The
// taps need the menu up, so they go after kMenu or an equal wait.
constexpr const char* kOpen = "tap Menu Canvas/Daily Rewards Button\n";
constexpr const char* kClose = "tap Menu Canvas/Daily Rewards/Screen/Close\n";
constexpr const char* kClaim = "tap Menu Canvas/Daily Rewards/Screen/Claim\n";

// Googletest makes a new fixture, and with it a new runner, for each test. Within one test the
// runner is shared, which lets a second Play carry on from the profile of the first.
class RewardsSession : public ::testing::Test {
 protected:
  // The default options include --fresh, so a second call with them would drop what the first
  // stored. A test that continues an earlier session has to pass its own options without it.
  Testing::PlayOutcome Play(const std::string& script,
                            const std::string& options = "--fresh --language en --quiet") {
    return runner.Play(script, options);
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "rewards"};
};

// Day 1 pays 500 and day 2 pays 750, so the store must read 500 and then 1250. Between the claims
// the device clock moves first and real time only afterwards, which separates the two effects.
TEST_F(RewardsSession, DayOneIsCreditedAndOnlyARealDayBringsDayTwo) {
  // The chain starts from a std::string because two char pointers cannot be added. Closing and
  // reopening the screen after `clock +24h` makes it show its state afresh, and it must still
  // refuse day 2.
  const std::string script = std::string(kMenu) + kOpen + kClaim +
                             "expect-store Currency 500\n"
                             "clock +24h\n" +
                             kClose + kOpen +
                             "expect reward \"screen: Come back tomorrow\"\n"
                             "sleep 24h\n" +
                             kClose + kOpen + kClaim + "expect-store Currency 1250\nquit\n";
  const Testing::PlayOutcome run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The request leaves at 5.2 s of a session that starts at 00:00:00, and the log prints whole
  // seconds, hence 00:00:05.
  EXPECT_TRUE(run.Has("log", "[Qor][DailyRewards]::FetchOnlineTime: Network time: 2027/01/01 00:00:05"));
  EXPECT_TRUE(run.Has("reward", "claimed day 1: Day 1 (Cash 500)"));
  EXPECT_TRUE(run.Has("reward", "cash +500: balance 500"));
  // after `clock +24h` alone the screen still says tomorrow: no day 2 before the sleep
  const int64_t moved = run.FrameOf("clock", "device clock moved +24h");
  // No frame runs during the sleep, so the frame of waking is also the last one before the screen
  // can react.
  const int64_t awake = run.FrameOf("app", "device awake");
  ASSERT_GT(moved, 0);
  // The open screen turns to day 2 by itself on the first frame after waking, before the script's
  // next close and open.
  EXPECT_EQ(run.FrameOf("reward", "screen: Ready to claim: Day 2"), awake + 1);
  // Find gives a pointer to the first match from a frame on. The same pointer from both starts
  // means that nothing became claimable between the clock change and the waking.
  EXPECT_EQ(run.Find("reward", "Ready to claim", moved), run.Find("reward", "Ready to claim", awake));
  EXPECT_TRUE(run.Has("reward", "cash +750: balance 1250"));
}

// The menu's gift chain: 200 and 400 free, 600 and 1000 after a rewarded ad.
constexpr const char* kGifts = "tap Menu Canvas/Main Menu/Buttons/Daily Gifts\nwait 2\n";
// The index counts from 0, as in the scene's object names. Gifts 0 and 1 are the free ones, 2 and
// 3 need an ad.
std::string CollectGift(int i) {
  return fmt::format("tap Menu Canvas/Daily Gifts/Panel/Gift {}/Holder/Collect\n", i);
}

// Two free gifts make 200 + 400 = 600 and leave dg-lgc at 2. The timer text stops at "07:59:5"
// because about two seconds of the eight hours are gone by then, and the open last digit allows
// for a few frames more or less.
TEST_F(RewardsSession, TheGiftChainPaysTheFreeGiftsCountsDownAndStartsAgainAfterItsWindow) {
  const Testing::PlayOutcome first =
      Play(std::string(kMenu) + kGifts + CollectGift(0) + "wait 2.1\nexpect gift \"timer 07:59:5\"\n" +
           CollectGift(1) + "expect-store Currency 600\nexpect-store dg-lgc 2\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // the window runs from the stamp written and read back: the session starts at 00:00, the tap is 9 s on
  EXPECT_TRUE(first.Has(
      "gift", "gift 0 collected: cash +200, balance 200; the window closes at 2027-01-01 08:00:09"));
  // The second gift is paid inside the window that the first one opened, so the first run must not
  // report that window as over.
  EXPECT_TRUE(first.Has("gift", "gift 1 collected (free): cash +400, balance 600"));
  EXPECT_FALSE(first.Has("gift", "the gift window ran out"));

  // the next start is nine hours later: the chain starts again
  const Testing::PlayOutcome later = Play(std::string(kMenu) + "expect-store dg-lgc 0\nquit\n",
                                          "--language en --quiet --clock 2027-01-01T09:00:00Z");
  // This run leaves out --fresh and so reads the stamp and the count of 2 that the first run
  // stored. It starts at 09:00:00, past the 08:00:09 close, and dg-lgc is back at 0 without a tap.
  ASSERT_EQ(later.exitCode, 0) << later.output;
  EXPECT_TRUE(later.Has("gift", "the gift window ran out: the chain starts again"));
}

// Gift 2 is tapped twice: the closed ad leaves the balance at 600, the watched one brings 600 +
// 600 = 1200. The fill is off before gift 3 is tapped, so that tap changes neither the balance nor
// the count of 3.
TEST_F(RewardsSession, AGiftAfterAWatchedAdPaysAClosedAdNothingAndWithoutFillTheNoticeShows) {
  const std::string script =
      std::string("wait 8\n") + kGifts + CollectGift(0) + CollectGift(1) + CollectGift(2) +
      "ad close\nwait 3\nexpect-store Currency 600\n" + CollectGift(2) +
      "ad watch\nads fill off\nwait 1\nexpect-store Currency 1200\n"
      "expect-store dg-lgc 3\nwait 2\n" +
      CollectGift(3) + "wait 1\nexpect-store Currency 1200\nexpect-store dg-lgc 3\nquit\n";
  const Testing::PlayOutcome run = Play(script, "--fresh --language en");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // the closed ad: shown for the gifts' placement, no reward, the chain where it was
  const int64_t closed = run.FrameOf("input", "ad closed early");
  ASSERT_GT(closed, 0);
  // Two shows are the closed ad and the watched one. A third would mean that the tap on gift 3 had
  // shown an ad as well.
  EXPECT_EQ(run.Texts("analytics", "sent rewarded_ad_show {placement: daily_rewarded}").size(), 2u);
  // the watched one
  const int64_t watched = run.FrameOf("input", "ad watched to the end");
  const int64_t paid = run.FrameOf("gift", "gift 2 collected after the ad: cash +600, balance 1200");
  ASSERT_GT(paid, 0);
  // The reward comes in a later frame than the verb that ends the ad, so the script waits before
  // it checks the store.
  EXPECT_GT(paid, watched);
  // One payment and one completed reward against two shows: the closed ad counts for neither.
  EXPECT_EQ(run.Texts("gift", "gift 2 collected after the ad").size(), 1u);
  EXPECT_EQ(run.Texts("analytics", "sent ad_reward_complete").size(), 1u);
  // no fill: the notice over the last gift, no ad asked of the network
  const int64_t noFill = run.FrameOf("gift", "no rewarded ad loaded for rewarded (daily_rewarded)");
  ASSERT_GT(noFill, paid);
  // The search starts at the paid frame to pass over anything earlier, and the notice must come up
  // in the same frame as the refusal.
  EXPECT_EQ(run.FrameOf("panel", "no-ads notice", paid), noFill);
}

// The service is set to fail before the menu wait, because the first request goes out during it.
// `worldclock ok` comes before the tap on Retry, so that one new request is enough.
TEST_F(RewardsSession, AServiceThatFailsEveryTryLeavesTheScreenUnavailableUntilARetrySucceeds) {
  const Testing::PlayOutcome run = Play(std::string("worldclock status 500\n") + kMenu + kOpen +
                                        "expect reward \"screen: Daily rewards are not available now\"\n"
                                        "worldclock ok\n"
                                        "tap Menu Canvas/Daily Rewards/Screen/Retry\nwait 1\n" +
                                        kClaim + "expect-store Currency 500\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto errors =
      run.Texts("log", "error: [Qor][DailyRewards]::FetchOnlineTime: Failed to fetch network time");
  EXPECT_EQ(run.Texts("http", "http://127.0.0.1").size(), 4u);  // three failures and the retry's answer
  EXPECT_TRUE(run.Has("reward", "failed to initialize (no trusted time)"));
  EXPECT_TRUE(run.Has("reward", "claimed day 1"));
}

// At 30 frames per second a delay of 5 s is 150 frames. The request leaves at about 5.2 s and is
// answered at about 10.2 s, inside the 12 s wait.
TEST_F(RewardsSession, AFiveSecondAnswerArrivesAHundredAndFiftyFramesOnWhileFramesGoOn) {
  const Testing::PlayOutcome run = Play("worldclock slow 5\nwait 12\nframe-times\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int64_t sent = run.FrameOf("http", "GET http://127.0.0.1");
  const int64_t answered = run.FrameOf("http", "answered 200");
  ASSERT_GT(sent, 0);
  EXPECT_NEAR(static_cast<double>(answered - sent), 150.0, 10.0);
  const nlohmann::json* times = run.Find("session", "frame times");
  ASSERT_NE(times, nullptr);
  // The limit of 140 is the 150 frames of the delay less the same tolerance of 10.
  EXPECT_GE((*times)["busyFrames"].get<int64_t>(), 140);
  EXPECT_TRUE(run.Has("reward", "initialized at 2027-01-01 00:00:"));
}

// The network goes off before the first request is due. The failure must then come without a GET
// in the log, so it is not the result of failed tries.
TEST_F(RewardsSession, WithoutANetworkTheEngineFailsAtOnce) {
  const Testing::PlayOutcome run = Play(std::string("net off\n") + kMenu + "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Has("reward", "no internet: no network time"));
  EXPECT_TRUE(run.Has("reward", "failed to initialize"));
  EXPECT_FALSE(run.Has("http", "GET"));
}

TEST_F(RewardsSession, ASessionCanUseTheStandAloneService) {
  // Port 0 lets the system choose a free port, so the script polls serve.txt for up to 50 x 0.1 s
  // and cuts the address out of the "serving" line. The play's status is saved before kill and
  // wait, which would overwrite it, and the file is printed after wait so that it holds the
  // service's last line.
  const Testing::CommandResult result = Testing::RunCommand(fmt::format(
      "cd {dir} || exit 9; {bin} worldclock serve --port 0 --clock 2027-05-01T12:00:00Z > {dir}/serve.txt & "
      "pid=$!; "
      "for i in $(seq 50); do grep -q serving {dir}/serve.txt 2>/dev/null && break; sleep 0.1; done; "
      "url=$(sed -n 's/^serving \\([^ ]*\\).*/\\1/p' {dir}/serve.txt); "
      "printf 'wait 7\\nquit\\n' > {dir}/s.txt; "
      "{bin} play --fresh --language en --profile {dir}/p --script {dir}/s.txt --world-clock \"$url\"; "
      "status=$?; "
      "kill $pid; wait $pid; cat {dir}/serve.txt; exit $status",
      fmt::arg("dir", runner.Dir().string()), fmt::arg("bin", MOTORWAY_BINARY)));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The date differs from the 2027-01-01 a session starts at by default, so it must have come from
  // this service.
  EXPECT_NE(result.output.find("Network time: 2027/05/01 12:00:"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("stopped after 1 requests"), std::string::npos) << result.output;
}

}  // namespace
