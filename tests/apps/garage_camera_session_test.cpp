// The garage's orbit camera, played through `motorway play`: with the Garage
// panel up a drag that starts on no control turns the camera within its limits
// and a pinch zooms it within its distance and view-angle limits; each gesture's
// end is one line on the camera's timeline. With the panel closed the camera
// takes no fingers.
#include "common/play_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The panel's title is no control: a finger there lands on the backdrop, the camera's pad.
constexpr const char* kOffTheControls = "\"Menu Canvas/Garage Panel/Root/Title\"";
constexpr const char* kToTheGarage =
    "wait 8\n"
    "tap Menu Canvas/Main Menu/Buttons/Garage\n"
    "wait 1\n";

class GarageCameraSession : public ::testing::Test {
 protected:
  Testing::PlayOutcome Play(const std::string& script) {
    return runner.Play(script, "--quiet --fresh --language en");
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "garage-camera"};
};

TEST_F(GarageCameraSession, DragsOrbitWithinTheLimitsAndPinchesZoomWithinThem) {
  // The camera starts at yaw 150, pitch 15, 6 units out, 60 degrees wide; pitch 2..60,
  // distance 3.5..9, view 35..60. 300 px over 6 frames: 60 degrees round.
  const Testing::PlayOutcome run = Play(std::string(kToTheGarage) + "drag " + kOffTheControls +
                                        " 300 0\n"
                                        "wait 0.5\n"
                                        "drag " +
                                        kOffTheControls +
                                        " 0 -3000\n"  // far down: the pitch stops at the top limit
                                        "wait 0.5\n"
                                        "pinch 3\n"  // spread: in to the nearest, narrower
                                        "wait 0.5\n"
                                        "pinch 0.2\n"  // close: out to the farthest
                                        "wait 0.5\n"
                                        "key space\n"
                                        "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.Texts("camera"),
              testing::ElementsAre("drag ended: yaw 210.0 pitch 15.0 distance 6.0 fov 60.0",
                                   "drag ended: yaw 210.0 pitch 60.0 distance 6.0 fov 60.0",
                                   "pinch ended: yaw 210.0 pitch 60.0 distance 3.5 fov 40.0",
                                   "pinch ended: yaw 210.0 pitch 60.0 distance 9.0 fov 48.0",
                                   "position captured: yaw 210.0 pitch 60.0 distance 9.0 fov 48.0"))
      << run.output;
  const nlohmann::json* last = run.Find("camera", "position captured");
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ((*last)["pitch"].get<double>(), 60.0);
  EXPECT_FALSE(run.Has("log", "error:")) << run.output;
}

// Low and at the car's tail, pinched in to the nearest, the car's body holds the
// camera back; turned to the car's side, where the body is narrower, it lets go.
TEST_F(GarageCameraSession, TheCarBodyHoldsTheCameraBackAtItsEndsAndLetsGoAtItsSide) {
  const Testing::PlayOutcome run = Play(std::string(kToTheGarage) + "drag " + kOffTheControls +
                                        " 150 400\n"  // to yaw 180, down to the lowest pitch
                                        "wait 0.5\n"
                                        "pinch 3\n"
                                        "wait 1\n"
                                        "drag " +
                                        kOffTheControls +
                                        " 450 0\n"  // a quarter turn: the car's side
                                        "wait 2\n"
                                        "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> lines = run.Texts("camera");
  ASSERT_EQ(lines.size(), 5u) << run.output;
  EXPECT_EQ(lines[0], "drag ended: yaw 180.0 pitch 2.0 distance 6.0 fov 60.0");
  EXPECT_EQ(lines[1], "pinch ended: yaw 180.0 pitch 2.0 distance 3.5 fov 40.0");
  EXPECT_THAT(lines[2], testing::StartsWith("held back by 'Garage/Showroom/Car Spawn/Car Body': yaw 180.0"));
  EXPECT_THAT(lines[3], testing::StartsWith("drag ended: yaw 270.0"));
  EXPECT_THAT(lines[4], testing::StartsWith("clear of 'Garage/Showroom/Car Spawn/Car Body': yaw 270.0"));
  const int64_t heldAt = run.FrameOf("camera", "held back by");
  EXPECT_GT(heldAt, run.FrameOf("camera", "pinch ended"));
}

TEST_F(GarageCameraSession, TheCameraTakesNoFingersWhileTheGaragePanelIsClosedOrOnAControl) {
  const Testing::PlayOutcome run = Play(
      "wait 8\n"
      "pinch 3\n"  // the main menu: the garage is not what the player handles
      "tap Menu Canvas/Main Menu/Buttons/Garage\n"
      "wait 1\n"
      "drag \"Menu Canvas/Garage Panel/Root/Close\" 0 400\n"  // starts on the close button
      "wait 0.5\n"
      "drag \"Menu Canvas/Garage Panel/Root/Window/Color Picker/SV Box\" -85 0\n"  // the colour picker's
      "wait 0.5\n"
      "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.Texts("camera"), testing::IsEmpty()) << run.output;
  EXPECT_TRUE(run.Has("input", "drag Menu Canvas/Garage Panel/Root/Close by")) << run.output;
  EXPECT_TRUE(run.Has("input", "drag Menu Canvas/Garage Panel/Root/Window/Color Picker/SV Box by"))
      << run.output;
}

}  // namespace
