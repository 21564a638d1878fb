// A race through `motorway play`: started from the Play panel, driven by the race
// verbs, ended by a crash or by the player, and left for the main menu; the
// race's timeline, its replay from a seed, and the verbs' refusals.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kOptions = "--fresh --language en --quiet";
// The menu is up at 5.2 s and its entrance over by 5.8 s.
constexpr const char* kMenu = "wait 7\n";
// The wait lets the Play panel come up before a mode is tapped in it.
constexpr const char* kPlay = "tap Menu Canvas/Main Menu/Buttons/Play\nwait 1\n";
// Only a path prefix, unlike its neighbours, which are complete script lines: the user adds "tap "
// before it and the mode's name and a newline after it.
constexpr const char* kModes = "Menu Canvas/Play Panel/Root/Window/Race/Modes/";
constexpr const char* kStart = "tap Menu Canvas/Play Panel/Root/Window/Race/Start\n";
// The race's load: two seconds of loading bar and the switch behind the fade.
constexpr const char* kLoad = "wait 3\n";

// Holds the runner that a test uses for one run or several. The tests build their scripts from the
// constants above, which must be joined in the order menu, panel, mode, start, load.
class RaceSession : public ::testing::Test {
 protected:
  Testing::PlayRunner runner{MOTORWAY_BINARY, "race-session"};
};

// Full throttle in the starting lane meets the traffic ahead soon enough. No
// rewarded advert fills, so the crash is offered no continue and ends the race.
const std::string kCrashRace = std::string("ads fill off rewarded\n") + kMenu + kPlay + "tap " + kModes +
                               "OneWay\n" + kStart + kLoad +
                               "race throttle 1\nrace wait 120\nexpect race \"race over (crashed)\"\n";

// Follows one race across its scene changes by comparing frame numbers: mode chosen, scene up,
// race start, crash, way back shown, menu up again.
TEST_F(RaceSession, APlayPanelRaceRunsToACrashThroughTheGameOverFlowAndGoesBackToTheMenu) {
  // The way back appears a second after the end, so the wait of 2 comes before its tap. The wait
  // of 4 leaves time for the menu to load before quit.
  const Testing::PlayOutcome run =
      runner.Play(kCrashRace + "wait 2\ntap Race Canvas/Race Over/Main Menu\nwait 4\nquit\n", kOptions);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const int64_t chosen = run.FrameOf("race", "mode OneWay chosen");
  const int64_t up = run.FrameOf("scene", "scene Race is up");
  ASSERT_GT(chosen, 0);
  ASSERT_GT(up, chosen);
  // Find gives the whole event, so fields such as the car and the frame can be checked apart from
  // the text. It is null without a match, hence the ASSERT before it is used.
  const nlohmann::json* start = run.Find("race", "race start: mode OneWay");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((*start)["car"], "Car_1") << "the showroom's default selection";
  EXPECT_EQ((*start)["frame"].get<int64_t>(), up + 1) << "the race starts on the scene's first frame";

  // the race's own events, and a crash that ends it at once: without a rewarded advert no continue is on
  // offer
  const nlohmann::json* crash = run.Find("race", ": crashed");
  const nlohmann::json* over = run.Find("race", "race over (crashed)");
  ASSERT_NE(crash, nullptr);
  ASSERT_NE(over, nullptr);
  // With no continue to wait for, crash and end fall in the same frame. An offer would put frames
  // between them.
  EXPECT_EQ((*over)["frame"], (*crash)["frame"]);
  EXPECT_EQ((*over)["how"], "crashed");
  EXPECT_GT((*over)["score"].get<double>(), 0);
  EXPECT_TRUE(run.Has("race", "high speed started")) << "full throttle passes the streak's speed";
  EXPECT_TRUE(run.Has("ads", "banner pub-0000000000000001/1000000010: hidden"))
      << "the game over hides the banner";

  // one speed and score line per second of race time, never one per frame
  std::vector<double> times;
  // value() with a default is used because not every event has an "event" field, and reading an
  // absent key from a const object with [] is not allowed.
  for (const nlohmann::json& e : run.events)
    if (e["kind"] == "race" && e.value("event", "") == "summary") times.push_back(e["time"].get<double>());
  const double raceTime = (*over)["time"].get<double>();
  // At least two lines are needed for the spacing loop below to compare anything.
  ASSERT_GE(times.size(), 2u);
  // The cast drops the fraction: a race that ends at 12.7 s must have 12 summary lines, for
  // seconds 1 to 12.
  EXPECT_EQ(times.size(), static_cast<size_t>(raceTime));
  // At 30 frames a second one frame lasts about 0.033 s, so the tolerance of 0.05 allows a line to
  // slip by one frame but not by two.
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_NEAR(times[i] - times[i - 1], 1.0, 0.05);
  // Only race lines with an "event" field are held to this rule.
  for (const nlohmann::json& e : run.events) {
    if (e["kind"] == "race" && e.contains("event")) {
      EXPECT_LE(e["frame"].get<int64_t>(), (*over)["frame"].get<int64_t>())
          << "nothing of the race after its end";
    }
  }

  // the way back: shown a second after the end, it loads the menu
  const int64_t wayBack = run.FrameOf("panel", "race over: the way back to the menu is up");
  // Exactly 30 frames, which is one second.
  EXPECT_EQ(wayBack, (*over)["frame"].get<int64_t>() + 30);
  // The search starts at the race scene's frame, because the menu was also up before the race and
  // that earlier line would match first.
  const int64_t menuAgain = run.FrameOf("scene", "scene MainMenu is up", up);
  ASSERT_GT(menuAgain, wayBack);
  EXPECT_TRUE(run.Find("loading", "loading screen hidden", menuAgain)) << "the menu hides the loading bar";
}

// Plays the same script three times, twice with seed 7 and once with seed 8. The first two must
// agree line for line, while the third is only required to report a different seed.
TEST_F(RaceSession, TheSameSeedAndScriptReplayTheRaceAndAnotherSeedDrivesAnotherOne) {
  // Comparing just the race's texts keeps the other kinds of event out of the replay check.
  auto raceLines = [](const Testing::PlayOutcome& run) { return run.Texts("race"); };
  const Testing::PlayOutcome first = runner.Play(kCrashRace + "quit\n", std::string(kOptions) + " --seed 7");
  const Testing::PlayOutcome again = runner.Play(kCrashRace + "quit\n", std::string(kOptions) + " --seed 7");
  const Testing::PlayOutcome other = runner.Play(kCrashRace + "quit\n", std::string(kOptions) + " --seed 8");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(again.exitCode, 0) << again.output;
  ASSERT_EQ(other.exitCode, 0) << other.output;
  // Guards the comparison below, since two empty lists would also be equal.
  ASSERT_GT(raceLines(first).size(), 5u);
  EXPECT_EQ(raceLines(first), raceLines(again));
  // The texts are compared without their frames, so the frame of the end is checked separately.
  EXPECT_EQ(first.FrameOf("race", "race over"), again.FrameOf("race", "race over"));
  EXPECT_NE(first.Find("race", "race start")->at("seed"), other.Find("race", "race start")->at("seed"));
}

// The back key is pressed three times with three effects: it resumes the race paused by the
// button, pauses the running race again, and, once the race is over, leaves for the menu. The
// second pause is lifted by the panel's Resume button, so both ways of resuming are covered.
TEST_F(RaceSession, UpgradesPauseAndThePlayersEndOfTheRace) {
  // stored upgrades reach the race; a stored selection that is no car falls back to the first
  const std::string script = std::string("store set Car_1SpeedLevel 3\nstore set Car_1Turbo 1\n") +
                             "store set Racing-SelectedCar 99\n" + kMenu + "race start TwoWay\n" + kLoad +
                             "race steer 0\n"
                             "tap Race Canvas/Pause\n"
                             "expect race \"race paused\"\n"
                             "wait 1\n"
                             "key back\n"
                             "expect race \"race resumed\"\n"
                             "race wait 1\n"
                             "key back\n"
                             "tap Race Canvas/Pause Panel/Resume\n"
                             "race end\n"
                             "wait 2\n"
                             "key back\n"
                             "wait 4\n"
                             "quit\n";
  // The stored values are set at the top of the script, before the menu is up and the race reads
  // them.
  const Testing::PlayOutcome run = runner.Play(script, kOptions);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Has("race", "race start: mode TwoWay")) << run.output;
  EXPECT_TRUE(run.Has("race", "car Car_1 (speed 3, handling 0, brake 0, turbo)"));
  EXPECT_TRUE(run.Has("log", "[Race] The selected car 99 is not in the catalogue; racing Car_1."));
  // paused, the race time stands still: the resume names the time of the pause
  const std::vector<std::string> paused = run.Texts("race", "race paused at ");
  const std::vector<std::string> resumed = run.Texts("race", "race resumed at ");
  // One pause comes from the button and one from the back key, and each has its own resume.
  ASSERT_EQ(paused.size(), 2u);
  ASSERT_EQ(resumed.size(), 2u);
  // "race paused at " has 15 characters and "race resumed at " has 16, so both cuts leave just the
  // time. The script waits a second between this pair, so a clock that kept running would make
  // them differ.
  EXPECT_EQ(paused[0].substr(15), resumed[0].substr(16));
  EXPECT_TRUE(run.Has("ads", "banner pub-0000000000000001/1000000010: hidden"));
  const nlohmann::json* over = run.Find("race", "race over (ended)");
  ASSERT_NE(over, nullptr) << "race end goes through the game-over flow";
  // back after the end leaves for the menu
  const int64_t leaving = run.FrameOf("race", "leaving the race for the menu");
  ASSERT_GT(leaving, (*over)["frame"].get<int64_t>());
  // Searching from the leaving frame skips the menu's first appearance, before the race.
  EXPECT_GT(run.FrameOf("scene", "scene MainMenu is up", leaving), leaving);
}

// The summary line of `second` seconds of race time, or null.
const nlohmann::json* SummaryAt(const Testing::PlayOutcome& run, int second) {
  // For second 3 this looks for "race 3.0 s: ". The word in front keeps it from matching 13.0. The
  // result is null if the race never got that far.
  return run.Find("race", fmt::format("race {}.0 s: ", second));
}

// Drives the same script with a stock and an upgraded car and reads the speed and lane from the
// summary lines at 3, 4, 5 and 6 seconds. Each control is judged by the change between two
// neighbouring lines.
TEST_F(RaceSession, TheTouchControlsDriveTheCarAndItsUpgradesMakeItFaster) {
  const std::string controls = "Race Canvas/Controls/";
  // The race waits add up to 5 s, yet the 6 s line is read below, because the race is already
  // running during the last part of kLoad. The lane change and the braking are tied to those
  // marks, so changing any of these waits can move them to a different pair of summaries.
  const std::string drive = std::string(kMenu) + "race start OneWay\n" + kLoad + "press " + controls +
                            "Throttle\nrace wait 3\ntap " + controls + "Right\nrace wait 1\nrelease " +
                            controls + "Throttle\npress " + controls + "Brake\nrace wait 1\nquit\n";
  // Both runs share a seed, so the stored upgrades are the only difference in what they are given.
  const std::string options = std::string(kOptions) + " --seed 11";
  const Testing::PlayOutcome stock = runner.Play(drive, options);
  const Testing::PlayOutcome tuned =
      runner.Play("store set Car_1SpeedLevel 5\nstore set Car_1Turbo 1\n" + drive, options);
  ASSERT_EQ(stock.exitCode, 0) << stock.output;
  ASSERT_EQ(tuned.exitCode, 0) << tuned.output;
  // Pointers avoid copying the outcomes, and the trace below tells the runs apart by address.
  for (const Testing::PlayOutcome* run : {&stock, &tuned}) {
    SCOPED_TRACE(run == &stock ? "stock" : "tuned");
    const nlohmann::json *at3 = SummaryAt(*run, 3), *at4 = SummaryAt(*run, 4), *at5 = SummaryAt(*run, 5),
                         *at6 = SummaryAt(*run, 6);
    // A race that ended before 6 s would lack a line, so all four are checked before any is
    // dereferenced. A failure here leaves the whole test, which also protects the comparison after
    // the loop.
    ASSERT_TRUE(at3 && at4 && at5 && at6) << run->output;
    EXPECT_GT((*at3)["speed"].get<double>(), 80) << "the held throttle pulls from the start's 60 km/h";
    EXPECT_EQ((*at4)["lane"].get<int>(), (*at3)["lane"].get<int>() + 1) << "the right button takes one lane";
    // The margin of 20 asks for real braking: from 100 at 5 s the car must be below 80 at 6 s.
    EXPECT_LT((*at6)["speed"].get<double>(), (*at5)["speed"].get<double>() - 20) << "the held brake slows it";
  }
  // The tuned car must lead by more than 2: if the stock one does 90 at 3 s, it has to exceed 92.
  EXPECT_GT((*SummaryAt(tuned, 3))["speed"].get<double>(), (*SummaryAt(stock, 3))["speed"].get<double>() + 2);
}

// Runs each refused line in a program of its own, after the lines that bring about the state it
// needs, and checks both the message and the script line it names.
TEST_F(RaceSession, TheRaceVerbsRefuseWhatTheyCannotDo) {
  struct Case {
    // A std::string because the longer prefixes are put together at run time. It must be empty or
    // end in a newline, or the tested line would run on from the last one and the line count would
    // be off.
    std::string before;  // what runs first
    const char* line;
    // Matched as a part of the output, so an entry may stop early, as the one with two modes does
    // before the "got" part.
    const char* error;
  };
  // Brings a race up and running. Cases that need a verb refused for its value use it, since
  // without a race the verb is refused for that reason first.
  const std::string race = std::string(kMenu) + "race start OneWay\n" + kLoad;
  // Several values lie just past a limit, such as -1.01 and 3601. 1e0 equals 1, which is in range,
  // so it is refused for its form. The last case leaves out kLoad on purpose, so that the second
  // start arrives while the first is still loading.
  const Case cases[] = {
      {"", "race start OneWay", "race start: the main menu's Play panel is not up"},
      {kMenu, "race start Sprint", "race start takes OneWay, TwoWay, TimeAttack or Bomb, got 'Sprint'"},
      {kMenu, "race start", "race start takes OneWay, TwoWay, TimeAttack or Bomb, got ''"},
      {kMenu, "race start OneWay TwoWay", "race start takes OneWay, TwoWay, TimeAttack or Bomb"},
      {kMenu, "race throttle 1", "race throttle: no race is on (the race scene is not up)"},
      {race, "race throttle 1.5", "race throttle takes a value from 0 to 1, got '1.5'"},
      {race, "race throttle -0.5", "race throttle takes a value from 0 to 1, got '-0.5'"},
      {race, "race throttle full", "race throttle takes a value from 0 to 1, got 'full'"},
      {race, "race brake", "race brake takes a value from 0 to 1, got ''"},
      {race, "race brake 0.5 0.5", "race brake takes a value from 0 to 1, got '0.5 0.5'"},
      {race, "race steer -1.01", "race steer takes a value from -1 to 1, got '-1.01'"},
      {race, "race steer 1e0", "race steer takes a value from -1 to 1, got '1e0'"},
      {race, "race lane up", "race lane takes left or right, got 'up'"},
      {race, "race wait 0", "race wait takes seconds of race time above 0 and up to 3600, got '0'"},
      {race, "race wait -1", "race wait takes seconds of race time above 0 and up to 3600, got '-1'"},
      {race, "race wait 3601", "race wait takes seconds of race time above 0 and up to 3600, got '3601'"},
      {race, "race end now", "race end takes nothing, got 'now'"},
      {race + "tap Race Canvas/Pause\n", "race wait 1",
       "race wait: the race is paused; no race time passes until it resumes"},
      {race + "race end\n", "race end", "race end: the race is already over"},
      {std::string(kMenu) + "race start Bomb\n", "race start Bomb", "race start: a race is already loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string& before = c.before;
    const auto lineNumber = std::count(before.begin(), before.end(), '\n') + 1;
    // The closing quit ends the run should the verb be accepted, and the exit code then shows it.
    const Testing::PlayOutcome run = runner.Play(before + c.line + "\nquit\n", kOptions);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(fmt::format("script.txt:{}: {}", lineNumber, c.error)), std::string::npos)
        << run.output;
  }
}

}  // namespace
