// The race's dashboard through `motorway play`: a bomb race started from the Play
// panel at full throttle, whose timeline shows the dashboard's texts ("hud") in
// the device's culture twice a second, and the bomb bar gliding in once it arms.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* kOptions = "--fresh --language en --quiet --decimal-separator ,";
constexpr const char* kBombRace =
    "wait 7\n"  // the menu is up and its entrance over
    "tap Menu Canvas/Main Menu/Buttons/Play\nwait 1\n"
    "tap Menu Canvas/Play Panel/Root/Window/Race/Modes/Bomb\n"
    "tap Menu Canvas/Play Panel/Root/Window/Race/Start\nwait 3\n"  // the race loads
    "race throttle 1\nrace wait 6\nquit\n";

TEST(RaceDashboardSession, ABombRaceShowsTheDashboardsTextsAndTheBarGlidingIn) {
  Testing::PlayRunner runner{MOTORWAY_BINARY, "race-dashboard"};
  const Testing::PlayOutcome run = runner.Play(kBombRace, kOptions);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<const nlohmann::json*> hud, periodic;
  for (const nlohmann::json& e : run.events) {
    if (e["kind"] != "hud") continue;
    hud.push_back(&e);
    if (!e.contains("slide")) periodic.push_back(&e);
  }
  // about six seconds of race from its first frame: a line per half second, not per frame
  ASSERT_GE(periodic.size(), 12u);
  ASSERT_LE(periodic.size(), 15u);
  for (size_t i = 1; i < periodic.size(); ++i)
    EXPECT_NEAR((*periodic[i])["frame"].get<int64_t>() - (*periodic[i - 1])["frame"].get<int64_t>(), 15, 1)
        << (*periodic[i])["text"];
  // and a line on each slide the race asks for
  EXPECT_TRUE(run.Has("hud", "high speed panel in: score "));
  const int64_t up = run.FrameOf("scene", "scene Race is up");
  EXPECT_EQ((*hud[0])["frame"].get<int64_t>(), up + 1) << "the first line comes with the race's first frame";

  // every label in the culture of the device (a comma), the bar's offset in whole units
  const std::regex shape(
      R"((^|: )score \d+ \| speed \d+ \| distance \d+,\d\d \| high speed \d+,\d \| opposite \d+,\d )"
      R"(\| combo \d+ \| bomb \d\.\d\d bar at -?\d+$)");
  for (const nlohmann::json* e : hud)
    EXPECT_TRUE(std::regex_search((*e)["text"].get<std::string>(), shape)) << (*e)["text"];
  EXPECT_EQ((*hud[0])["speed"], "60") << "the race's start speed";
  EXPECT_EQ((*hud[0])["bombBar"], "-250") << "the bar leaves the view while the bomb is not armed";

  // armed at speed, the bar glides back in (each frame a sixth of the way) and stays
  const int64_t armed = run.FrameOf("race", "bomb triggered");
  ASSERT_GT(armed, up);
  bool sawAway = false;
  int last = -1500;
  for (const nlohmann::json* e : hud) {
    const int bar = std::stoi((*e)["bombBar"].get<std::string>());
    if ((*e)["frame"].get<int64_t>() <= armed) {
      sawAway = sawAway || bar < -1400;
      continue;
    }
    EXPECT_GE(bar, last) << (*e)["text"];
    last = bar;
  }
  EXPECT_TRUE(sawAway);
  EXPECT_EQ(last, 0);
  EXPECT_FALSE(hud.back()->contains("timeLeft")) << "the time-attack clock is not this mode's";
}

}  // namespace
