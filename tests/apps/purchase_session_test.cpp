// The car purchase through `motorway play --events`: the garage window's car
// buttons pressed as a player presses them, the cash and the keys they leave.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Scene path shared by the buttons under test. Tap appends the rest, which may itself be nested,
// as in "Buy/Watch Ad".
constexpr const char* kPurchase = "Menu Canvas/Garage Panel/Root/Window/Car Purchase/";

// Yields two whole script lines, the tap and a half-second wait, each ended by a newline so that
// the pieces can be joined with + in any order.
std::string Tap(const std::string& control) {
  return "tap \"" + std::string(kPurchase) + control + "\"\nwait 0.5\n";
}

class PurchaseSession : public ::testing::Test {
 protected:
  // Both tests run under the same options, so each sets its own starting cash with store set
  // before anything is tapped.
  Testing::PlayOutcome Play(const std::string& script) {
    return runner.Play(script, "--fresh --language en");
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "purchase"};
};

// The cash is chosen around the price of 15000: 13000 is refused and left untouched, the cash
// panel's advert adds 2000, and the purchase then leaves exactly 0. The advert under Buy is a
// separate path that only counts towards its three. Car_2 is stored as selection 1, one below the
// number in its name.
TEST_F(PurchaseSession, AShortPurseIsToldThenAnAdvertAndTheExactPriceBuyTheCar) {
  const auto out =
      Play("store set Currency 13000\nwait 8\ntap \"Menu Canvas/Main Menu/Buttons/Garage\"\nwait 1\n" +
           Tap("Next") + Tap("Buy") +
           "wait 1\nexpect-store Currency 13000\n"
           "tap \"Menu Canvas/Popups/Dialog/Window/Two Buttons/OK\"\nwait 1\n" +
           "tap \"Menu Canvas/Cash Panel/Window/Watch Video\"\n"
           "ad watch\nwait 1\nexpect-store Currency 15000\n" +
           "tap \"Menu Canvas/Cash Panel/Window/Close\"\nwait 2\n" + Tap("Buy/Watch Ad") +
           "ad watch\nwait 1\nexpect-store a_1_w 1\n" + Tap("Buy") +
           "expect-store Currency 0\nexpect-store Car_2Owned 1\n" + Tap("Select") +
           "expect-store Racing-SelectedCar 1\n");
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(out.Has("shop", "Car_2 costs 15000, the purse holds 13000: not bought"));
  EXPECT_TRUE(out.Has("popup", "Not Enough Cash"));
  EXPECT_TRUE(out.Has("shop", "Car_2: advert 1 of 3 watched"));
  // Buy is tapped twice but one event is expected, so the refused press must not add a second.
  // Likewise two adverts are watched and only the one under Buy counts here.
  EXPECT_EQ(out.Texts("analytics", "sent buy_bttn_car {car_name: Car_2}").size(), 1u);
  EXPECT_EQ(out.Texts("analytics", "sent buy_bttn_car_ad {car_name: Car_2}").size(), 1u);
  EXPECT_TRUE(out.Has("shop", "Car_2 selected for racing"));
}

// Garage -> buy -> select -> Play -> crash -> continue for an advert -> the race
// goes on -> the player ends it -> results -> their double for another advert.
TEST_F(PurchaseSession, ABoughtCarRacesIsContinuedAfterItsCrashAndItsResultsAreDoubled) {
  // Spending the whole purse matters later: with Currency at 0 through crash and continue,
  // whatever the results pay is the entire balance. The wait of 1.5 after race end outlasts the
  // second before the results appear, so Double Reward is there to tap.
  const std::string script =
      "store set Currency 15000\nwait 7\ntap \"Menu Canvas/Main Menu/Buttons/Garage\"\nwait 1\n" +
      Tap("Next") + Tap("Buy") + "expect-store Currency 0\nexpect-store Car_2Owned 1\n" + Tap("Select") +
      "expect-store Racing-SelectedCar 1\nkey back\nwait 1\n"
      "tap \"Menu Canvas/Main Menu/Buttons/Play\"\nwait 1\n"
      "tap \"Menu Canvas/Play Panel/Root/Window/Race/Modes/OneWay\"\n"
      "tap \"Menu Canvas/Play Panel/Root/Window/Race/Start\"\nwait 3\n"
      "race throttle 1\nrace wait 120\n"
      "expect panel \"continue offer shown\"\nexpect-store Currency 0\nwait 0.5\n"
      "tap \"Race Canvas/Continue Dialog/Content/Continue\"\nad watch\nwait 0.5\n"
      "expect panel \"continue offer closed\"\nexpect-store Currency 0\n"
      "race wait 3\nrace end\nwait 1.5\n"
      "tap \"Race Canvas/Results Panel/Content/Double Reward\"\nad watch\nwait 1\nquit\n";
  const auto out = Play(script);
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(out.Has("race", "car Car_2")) << "the bought and selected car races";

  // the race waited on the offer and went on after the advert
  const int64_t crash = out.FrameOf("race", ": crashed");
  const int64_t closed = out.FrameOf("panel", "continue offer closed");
  const int64_t over = out.FrameOf("race", "race over (ended)");
  ASSERT_GT(crash, 0);
  ASSERT_GT(closed, crash);
  ASSERT_GT(over, closed);
  // The script adds 3 s of race time after the offer closes, so the 8.0 s line can only follow it
  // if the crash falls at roughly 5 to 8 s.
  EXPECT_GT(out.FrameOf("race", "race 8.0 s", closed), closed) << "race time passes again";

  // the results a second after the end, and their double
  const nlohmann::json* paid = out.Find("results", "results:");
  const nlohmann::json* doubled = out.Find("results", "double reward:");
  ASSERT_NE(paid, nullptr);
  ASSERT_NE(doubled, nullptr);
  // 30 frames are the one second between the end and the results.
  EXPECT_EQ((*paid)["frame"].get<int64_t>(), over + 30);
  const int64_t reward = (*paid)["reward"].get<int64_t>();
  EXPECT_GT(reward, 0);
  // The purse held 0, so balance and reward agree. With a reward of 120 the balance reads 120 here
  // and 240 after the double.
  EXPECT_EQ((*paid)["currency"].get<int64_t>(), reward);
  EXPECT_EQ((*doubled)["currency"].get<int64_t>(), 2 * reward);
  // One payment and one double, so the continued crash must not have produced results of its own.
  EXPECT_EQ(out.Texts("results").size(), 2u);
}

}  // namespace
