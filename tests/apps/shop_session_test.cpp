// The garage shop through `motorway play --events`: the Shop panel's paint, wheel
// and upgrade buttons tapped as a player would, with the store checked after each
// step. The menu is up by 8 s; the Shop panel has opened 0.6 s after its tap.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The scripts set the starting cash, open the shop, tap its controls and check the store between
// taps; the C++ side then checks the reported events for what the store can't show, such as
// refusals, order and how often something happened. Store values are set ahead of this opening
// sequence, so they are in place before the panel appears. Each play starts with --fresh, so no
// purchase carries over from another test.
const std::string kOpenShop = "wait 8\ntap \"Menu Canvas/Main Menu/Buttons/Shop\"\nwait 1\n";
std::string Tap(const std::string& control) {
  return "tap \"Menu Canvas/Shop Panel/Root/Window/" + control + "\"\n";
}
// Black and Lime as the store writes them: the key of a colour is its text.
constexpr const char* kBlackKey = "\"Car_1OwnedColorRGBA(0.050, 0.050, 0.050, 1.000)\"";
// The key contains spaces, so the quotes belong to the script text and hold it together as one
// argument.
constexpr const char* kLimeKey = "\"Car_1OwnedColorRGBA(0.550, 0.900, 0.100, 1.000)\"";

class ShopSession : public ::testing::Test {
 protected:
  Testing::PlayOutcome Play(const std::string& script) {
    return runner.Play(script, "--fresh --language en");
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "shop"};
};

// The balance goes 3000, 2500, 0, 0, 2000, 2000: black costs 500, the wheels take the other 2500,
// silver at 1500 is refused, the watched video adds 2000, and black is free the second time
// because it is owned.
TEST_F(ShopSession, PaintAndWheelsForCashThenTheDialogSendsThePlayerToTheCashPanel) {
  const auto out = Play("store set Currency 3000\n" + kOpenShop +                                  //
                        Tap("Paint/Black") + "expect-store Currency 2500\n" +                      //
                        "expect-store " + kBlackKey + " 1\n" +                                     //
                        "expect-store Car_1BodyColor 0.05,0.05,0.05,1\n" +                         //
                        Tap("Wheels/Wheel 1") + "expect-store Currency 0\n" +                      //
                        "expect-store Car_1OwnedWheel1 1\nexpect-store Car_1Wheel 1\n" +           //
                        Tap("Paint/Silver") + "wait 1\nexpect-store Currency 0\n" +                //
                        "tap \"Menu Canvas/Popups/Dialog/Window/Two Buttons/OK\"\nwait 1\n" +      //
                        "tap \"Menu Canvas/Cash Panel/Window/Watch Video\"\nad watch\nwait 2\n" +  //
                        "expect-store Currency 2000\n" +                                           //
                        "tap \"Menu Canvas/Cash Panel/Window/Close\"\nwait 1\n" +                  //
                        Tap("Paint/Black") + "expect-store Currency 2000\n" +                      //
                        "expect-store Car_1BodyColor 0.05,0.05,0.05,1\nquit\n");
  // A failed expect-store inside the script also ends up here, as a nonzero exit code.
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(out.Has("shop", "Car_1 bought colour RGBA(0.050, 0.050, 0.050, 1.000) with cash; cash 2500"));
  EXPECT_TRUE(out.Has("shop", "Car_1 bought wheel set 1 with cash; cash 0"));
  EXPECT_TRUE(out.Has("shop", "Car_1 cannot buy colour RGBA(0.750, 0.750, 0.780, 1.000): it costs 1500"));
  EXPECT_TRUE(out.Has("popup", "popup opens: 'Not Enough Cash' / 'You don't have enough cash."));
  // The -1 turns "later than" into "no earlier than": the cash panel may open in the very frame
  // the dialog closes.
  EXPECT_GT(out.FrameOf("shop", "the cash panel opens"), out.FrameOf("popup", "popup closes (OK)") - 1);
  EXPECT_EQ(out.Texts("shop", "Car_1 bought colour RGBA(0.050").size(), 1u)
      << "the second press only selects";
}

// Each ad purchase is tried twice, first with the ad closed early and then watched, and cash stays
// at 5000 throughout. Only the speed upgrade costs money: 5000 - 1500 = 3500, taking the preset
// level 2 to 3.
TEST_F(ShopSession, AdPurchasesPayOnlyForAWatchedAd) {
  const auto out =
      Play("store set Currency 5000\nstore set Car_1SpeedLevel 2\n" + kOpenShop +  //
           Tap("Paint/Lime") + "ad close\nwait 3\nexpect-store Currency 5000\n" +  //
           Tap("Paint/Lime") + "ad watch\nwait 3\n" +                              //
           "expect-store " + kLimeKey + " 1\nexpect-store Currency 5000\n" +       //
           Tap("Upgrades/Siren") + "ad close\nwait 3\n" +                          //
           Tap("Upgrades/Siren") + "ad watch\nwait 3\n" +                          //
           "expect-store Car_1Siren 1\nexpect-store Currency 5000\n" +             //
           Tap("Upgrades/Speed") + "expect-store Currency 3500\nexpect-store Car_1SpeedLevel 3\nquit\n");
  ASSERT_EQ(out.exitCode, 0) << out.output;
  EXPECT_EQ(
      out.Texts("shop", "Car_1 bought colour RGBA(0.550, 0.900, 0.100, 1.000) with a rewarded ad").size(),
      1u);
  EXPECT_EQ(out.Texts("shop", "Car_1 got the Siren").size(), 1u);
  // Shows are counted whether or not the ad is finished, so the closed and the watched ad make
  // two, against one purchase above.
  EXPECT_EQ(out.Texts("analytics", "sent rewarded_ad_show {placement: buy_color}").size(), 2u);
  EXPECT_EQ(out.Texts("analytics", "sent rewarded_ad_show {placement: car_upgrade}").size(), 2u);
  EXPECT_TRUE(out.Has("analytics", "sent bttn_upgrade_speed_level03"));
}

}  // namespace
