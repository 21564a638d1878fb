// The car purchase through `motorway play --events`: the garage window's car
// buttons pressed as a player presses them, the cash and the keys they leave.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPurchase = "Menu Canvas/Garage Panel/Root/Window/Car Purchase/";

std::string Tap(const std::string& control) {
  return "tap \"" + std::string(kPurchase) + control + "\"\nwait 0.5\n";
}

class PurchaseSession : public ::testing::Test {
 protected:
  Testing::PlayOutcome Play(const std::string& script) {
    return runner.Play(script, "--fresh --language en");
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "purchase"};
};

TEST_F(PurchaseSession, AShortPurseIsToldThenAnAdvertAndTheExactPriceBuyTheCar) {
  const auto out =
      Play("store set Currency 13000\nwait 8\ntap \"Menu Canvas/Main Menu/Buttons/Garage\"\nwait 1\n" +
           Tap("Next") + Tap("Buy") +
           "wait 1\nexpect-store Currency 13000\n"
           "tap \"Menu Canvas/Popups/Dialog/Window/Two Buttons/OK\"\nwait 1\n" +
           Tap("Coins Menu/Cash For Video") + "ad watch\nwait 1\nexpect-store Currency 15000\n" +
           Tap("Coins Menu/Close") + "wait 2\n" + Tap("Buy/Watch Ad") +
           "ad watch\nwait 1\nexpect-store a_1_w 1\n" + Tap("Buy") +
           "expect-store Currency 0\nexpect-store Car_2Owned 1\n" + Tap("Select") +
           "expect-store Racing-SelectedCar 1\n");
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(out.Has("shop", "Car_2 costs 15000, the purse holds 13000: not bought"));
  EXPECT_TRUE(out.Has("popup", "Not Enough Cash"));
  EXPECT_TRUE(out.Has("shop", "Car_2: advert 1 of 3 watched"));
  EXPECT_EQ(out.Texts("analytics", "sent buy_bttn_car {car_name: Car_2}").size(), 1u);
  EXPECT_EQ(out.Texts("analytics", "sent buy_bttn_car_ad {car_name: Car_2}").size(), 1u);
  EXPECT_TRUE(out.Has("shop", "Car_2 selected for racing"));
}

}  // namespace
