// The session script's verbs through the real `motorway play`: fingers held,
// dragged and pinched on the first-run language panel, the phone's sleep and the
// device clock, the key-value store, and the expectations.
#include "common/play_runner.h"
#include "common/run_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The path contains spaces. The verbs take it bare, and drag is also tried with it in quotes.
constexpr const char* kEnglish = "Splash Canvas/Language Panel/English";

class SessionVerbs : public ::testing::Test {
 protected:
  // --fresh is added to every play, so each starts with an empty profile. A test that needs the
  // values of an earlier run has to call the runner directly.
  Testing::PlayOutcome Play(const std::string& script, const std::string& extra = "") {
    return runner.Play(script, "--fresh --quiet " + extra);
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "verbs"};
};

// At 3.5 s the panel has faded in and its buttons take taps.
TEST_F(SessionVerbs, APressHoldsTheButtonDownAndOnlyTheReleaseClicksIt) {
  // Ten frames pass with the finger down, enough for a click to show if the press alone caused
  // one. The expectation is the script's fourth line and fails with exit code 1, while a line that
  // cannot run gives 2.
  const std::string held = std::string("wait 3.5\npress ") + kEnglish + "\nframes 10\n";
  const Testing::PlayOutcome holding = Play(held + "expect panel english chosen\n");
  EXPECT_EQ(holding.exitCode, 1);
  EXPECT_NE(holding.output.find("script.txt:4: expected a panel event containing 'english chosen'"),
            std::string::npos)
      << holding.output;

  const Testing::PlayOutcome released =
      Play(held + "release " + kEnglish + "\nexpect panel english chosen\nexpect-store SelectedLanguage 0\n");
  ASSERT_EQ(released.exitCode, 0) << released.output;
  // 3.5 s at 30 frames per second are 105 frames. The press takes one and the hold ten, so the
  // release is given at 116 and the click follows at 117.
  EXPECT_EQ(released.FrameOf("input", "press " + std::string(kEnglish)), 105);
  EXPECT_EQ(released.FrameOf("panel", "english chosen"), 117);  // the frame after the release

  // A release needs a press on the same path before it. Without one the line cannot run, hence 2
  // and not 1.
  const Testing::PlayOutcome unheld = Play(std::string("wait 3.5\nrelease ") + kEnglish + "\n");
  EXPECT_EQ(unheld.exitCode, 2);
  EXPECT_NE(unheld.output.find("script.txt:2: release " + std::string(kEnglish) + ": no press holds it"),
            std::string::npos)
      << unheld.output;
}

// The numbers after the path are the way in pixels and, if given, the seconds. Moves of 300 pixels
// must not click even when the finger stays in the button's row, while 3 pixels still count as a
// tap.
TEST_F(SessionVerbs, ADragPastTheThresholdDoesNotClickAndATwitchDoes) {
  struct Case {
    const char* name;
    const char* drag;
    int exitCode;
  } cases[] = {
      {"dragged off the button", " 0 300\n", 1},
      {"dragged along, quoted path, over a second", " 300 0 1\n", 1},
      {"a twitch of 3 pixels is still a tap", " 3 0\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The word "quoted" in a case's name is what puts the path in quotes, so renaming that case
    // changes what it tests.
    const std::string path = std::string(c.name).find("quoted") != std::string::npos
                                 ? std::string("\"") + kEnglish + "\""
                                 : std::string(kEnglish);
    const Testing::PlayOutcome run =
        Play("wait 3.5\ndrag " + path + c.drag + "expect panel english chosen\n");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // The timeline names the path without quotes in either form, so one check serves all the
    // cases.
    EXPECT_TRUE(run.Has("input", "drag " + std::string(kEnglish) + " by")) << run.output;
  }
  // 1 s at 30 frames per second: down, 30 moves, up; the expectation runs after the last.
  const Testing::PlayOutcome timed = Play(std::string("wait 3.5\ndrag ") + kEnglish + " 300 0 1\nquit\n");
  EXPECT_EQ(timed.FrameOf("app", "quit"), 105 + 32);
}

TEST_F(SessionVerbs, APinchRunsItsFramesAndRefusesAnAbsurdFactor) {
  const Testing::PlayOutcome run = Play("pinch 2 0.5\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Has("input", "pinch by 2 over 0.5 s, fingers 0 and 1"));
  // 0.5 s at 30 frames per second are 15 moves, and with one frame down and one up the quit falls
  // on frame 17.
  EXPECT_EQ(run.FrameOf("app", "quit"), 1 + 15 + 1);  // down, 15 moves, up
  // Zero, a huge factor, an argument too many, a negative factor and 90 seconds are all turned
  // down with the same usage message, before any frame of the pinch.
  for (const char* bad : {"pinch 0\n", "pinch 1000\n", "pinch 2 0.5 9\n", "pinch -2\n", "pinch 2 90\n"}) {
    SCOPED_TRACE(bad);
    const Testing::PlayOutcome refused = Play(bad);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("script.txt:1: pinch takes FACTOR [SECONDS]"), std::string::npos)
        << refused.output;
  }
}

// 30 frames are 1 s and the sleep adds 7200 s, so waking is at 7201 s, still on frame 30. The next
// frame adds 1/30 s, which the timeline rounds to 7201.033.
TEST_F(SessionVerbs, SleepPassesRealTimeAndTheDeviceClockWithoutFrames) {
  const Testing::PlayOutcome run =
      Play("frames 30\nsleep 2h\nframes 1\nquit\n", "--clock 2030-05-06T07:08:09Z");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json* awake = run.Find("app", "device awake");
  ASSERT_NE(awake, nullptr);
  EXPECT_EQ((*awake)["frame"], 30);
  EXPECT_NEAR((*awake)["t"].get<double>(), 7201.0, 1e-6);
  const nlohmann::json* quit = run.Find("app", "quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ((*quit)["frame"], 31);
  EXPECT_NEAR((*quit)["t"].get<double>(), 7201.033, 1e-6);
}

// The analytics file stamps each event with the device clock: where --clock starts
// it, and the same on every run without it.
TEST_F(SessionVerbs, TheDeviceClockStartsWhereAskedAndOtherwiseAtAFixedTime) {
  const std::string firstRun = std::string("wait 3.5\ntap ") + kEnglish + "\nwait 9.5\nquit\n";
  // Returns the time of the last event in the analytics file and then removes the file, so that
  // the next run's stamp cannot be an old one. With no events the result is an empty string, which
  // fails the comparison instead of reading past the end.
  auto stampOf = [this](const Testing::PlayOutcome& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto sent = Testing::ReadJsonLines(runner.Profile() / "analytics.jsonl");
    std::filesystem::remove(runner.Profile() / "analytics.jsonl");
    return sent.empty() ? std::string() : sent.back().value("time", "");
  };
  // 07:08:09 at +02:00 is 05:08:09 UTC, and the last event comes 6.5 s into the run, hence
  // 05:08:15.5. The run without --clock shows the same 6.5 s after its own start.
  EXPECT_EQ(stampOf(Play(firstRun, "--clock 2030-05-06T07:08:09+02:00")), "2030-05-06T05:08:15.500000Z");
  const std::string fixed = stampOf(Play(firstRun));
  EXPECT_EQ(fixed, "2027-01-01T00:00:06.500000Z");
  EXPECT_EQ(stampOf(Play(firstRun)), fixed);

  // A day that does not exist, a time without seconds and zone, a word, and a valid time with text
  // behind it. The last shows that the whole argument has to parse, not just its beginning.
  for (const char* bad :
       {"2030-02-30T00:00:00Z", "2030-05-06T07:08", "tomorrow", "2030-05-06T07:08:09Zjunk"}) {
    SCOPED_TRACE(bad);
    const Testing::PlayOutcome refused = Play("frames 1\n", std::string("--clock '") + bad + "'");
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("--clock takes an ISO-8601 UTC time"), std::string::npos) << refused.output;
  }
}

// The kind follows from how the value is written: 250 becomes an int, -3.5 a float and other text
// a string. Text may be quoted or bare, and the two spaces in "Road  King" must survive both
// writing and comparing.
TEST_F(SessionVerbs, StoreSetWritesTheProfileAndExpectStoreReadsItByKind) {
  const Testing::PlayOutcome set = Play(
      "store set Currency 250\nstore set Volume -3.5\nstore set Name \"Road  King\"\nstore set Car Blue "
      "Hawk\n"
      "expect-store Currency 250\nexpect-store Volume -3.5\nexpect-store Name Road  King\n"
      "expect-store Car Blue Hawk\nquit\n");
  ASSERT_EQ(set.exitCode, 0) << set.output;
  EXPECT_TRUE(set.Has("store", "set Currency to int 250"));
  EXPECT_TRUE(set.Has("store", "set Volume to float -3.5"));

  // The values are in the profile: a later run (not fresh) reads them.
  const Testing::PlayOutcome later =
      runner.Play("expect-store Currency 250\nexpect-store Name Road  King\n", "--quiet");
  EXPECT_EQ(later.exitCode, 0) << later.output;

  // The expectation compares the value as text, so a string "250" also meets 250. A number beyond
  // 2147483647 is refused with 2 and not stored in some other kind, while a wrong value or a
  // missing key is a failed expectation with 1.
  struct Case {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;
  } cases[] = {
      {"another value", "store set Currency 250\nexpect-store Currency 251\n", 1,
       "script.txt:2: expected Currency to be '251', it is int 250"},
      {"a missing key", "expect-store Nothing 1\n", 1, "script.txt:1: expected the store to hold Nothing"},
      {"an int written as a string", "store set Currency \"250\"\nexpect-store Currency 250\n", 0, ""},
      {"beyond an int", "store set Currency 99999999999\n", 2,
       "script.txt:1: store set Currency: the value is out of the int range"},
      {"no value", "store set Currency\n", 2, "script.txt:1: store set takes KEY VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Testing::PlayOutcome run = Play(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// The first word after `expect` is the kind of event and the rest is the text, with or without
// quotes. With --language en the language panel is not shown, so the last line, the seventh, is
// the one that fails.
TEST_F(SessionVerbs, ExpectAndSceneCheckWhatHappened) {
  const Testing::PlayOutcome run = Play(
      "frames 1\nscene Splash\nwait 6\nexpect scene scene MainMenu is up\nexpect fade \"fading to black\"\n"
      "scene MainMenu\nexpect panel language panel shown\n",
      "--language en");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("script.txt:7: expected a panel event containing 'language panel shown'"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(run.Has("expect", "scene is 'MainMenu'"));

  // After one frame the splash is still the active scene, and the message names both the expected
  // and the actual one.
  const Testing::PlayOutcome wrong = Play("frames 1\nscene MainMenu\n");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_NE(wrong.output.find("script.txt:2: expected the active scene to be 'MainMenu', it is 'Splash'"),
            std::string::npos)
      << wrong.output;
}

// The game has no text field or interactable slider yet: the verbs say why they
// cannot run, naming the line.
TEST_F(SessionVerbs, TypeAndSlideRefuseWhatIsNotTheirControl) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"type Splash Canvas/Language Panel/English hello\n",
       "script.txt:1: type Splash Canvas/Language Panel/English: 'Splash Canvas/Language Panel/English' has "
       "no input "
       "field"},
      {"type Splash Canvas/Nothing \"two words\"\n",
       "script.txt:1: type Splash Canvas/Nothing: no object at"},
      // TEXT is one word unless quoted: the words before the last are the path
      {"type Splash Canvas/Logo two words\n", "script.txt:1: type Splash Canvas/Logo two: no object at"},
      {"frames 1\nslide [LoadingScreen]/Main Loading Screen/Loading Bar 0.5\n",
       "script.txt:2: slide [LoadingScreen]/Main Loading Screen/Loading Bar: "},
      {"slide Splash Canvas/Logo 0x1\n", "script.txt:1: slide takes PATH VALUE"},
  };
  // Each case gets a play of its own, because the first line that cannot run ends the script.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Testing::PlayOutcome run = Play(c.script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// The README's table of script lines names every verb the program knows.
TEST(SessionVerbList, TheReadmeTableNamesEveryVerb) {
  const Testing::CommandResult list =
      Testing::RunCommand(std::string(MOTORWAY_BINARY) + " play --list-verbs");
  ASSERT_EQ(list.exitCode, 0) << list.output;
  std::ifstream readme(std::string(MOTORWAY_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << readme.rdbuf();
  std::istringstream lines(list.output);
  int verbs = 0;
  for (std::string line; std::getline(lines, line); ++verbs) {
    // The list puts at least two spaces between a verb's usage and its description, so the first
    // double space ends the usage.
    const std::string name = line.substr(0, line.find("  "));
    // Keeps the first word, but for lines that begin with "store" the search starts behind "store
    // ", so "store set KEY VALUE" gives "store set". Otherwise every store verb would be checked
    // as plain "store".
    const std::string verb = name.substr(0, name.find(' ', name.rfind("store", 0) == 0 ? 6 : 0));
    // Only the opening backtick is matched, so the table may go on with the verb's arguments. An
    // unreadable README leaves the text empty and fails here for each verb.
    EXPECT_NE(text.str().find("`" + verb), std::string::npos) << verb << " is not in the README";
  }
  // Without a lower limit an empty list would pass, since the loop would then check nothing.
  EXPECT_GE(verbs, 20);
}

}  // namespace

namespace {

// Scene data comes from data/*.json through the resources: --assets replaces it,
// and a damaged file is reported and the scene still builds.
TEST(SceneDataAssets, AnAssetsDirectoryReplacesTheSceneDataAndADamagedOneIsReported) {
  Testing::PlayRunner runner(MOTORWAY_BINARY, "scene-data");
  const std::filesystem::path assets = runner.Dir() / "assets";
  std::filesystem::create_directories(assets);
  // The file has the name of the scene data it replaces. The stream is a temporary, so the text is
  // written out and closed before the play starts.
  std::ofstream(assets / "MainMenu-Scene.json")
      << R"({"Background": {"Sprite": "Night", "Color": [0, 0, 0, 1]},
             "Labels": [{"Name": "Race Label", "Key": "Play", "Y": 0, "FontSize": 40}]})";
  const std::string script = "wait 6\ndump\nquit\n";
  const Testing::PlayOutcome replaced =
      runner.Play(script, "--fresh --quiet --language en --assets '" + assets.string() + "'");
  ASSERT_EQ(replaced.exitCode, 0) << replaced.output;
  const nlohmann::json* dump = replaced.Find("dump", "live objects");
  ASSERT_NE(dump, nullptr);
  const std::string tree = (*dump)["text"];
  // The dump must show the label from the replacement and not the usual "Play Label", so the file
  // takes the place of the built-in data and is not merged with it.
  EXPECT_NE(tree.find("Race Label"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("Play Label"), std::string::npos) << tree;

  // One file that does not parse, and two that parse but have a field missing or of the wrong
  // length. For those two the log must name the exact field.
  struct Case {
    const char* name;
    const char* file;
    const char* error;
  } cases[] = {
      {"not JSON", "{\"Labels\": [", "MainMenu-Scene.json: not valid JSON"},
      {"a label without its font size", R"({"Background": {"Sprite": "Night", "Color": [0, 0, 0, 1]},
        "Labels": [{"Name": "Race Label", "Key": "Play", "Y": 0}]})",
       "[SceneData] MainMenu-Scene.json: 'Labels[0].FontSize' is missing or not a number; read as empty."},
      {"a colour of three", R"({"Background": {"Sprite": "Night", "Color": [0, 0, 0]}, "Labels": []})",
       "[SceneData] MainMenu-Scene.json: 'Background.Color' is missing or not [r, g, b, a]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening the stream empties the file first, so each case replaces the data of the one before.
    std::ofstream(assets / "MainMenu-Scene.json") << c.file;
    const Testing::PlayOutcome run =
        runner.Play(script, "--fresh --quiet --language en --assets '" + assets.string() + "'");
    // Damaged data is no reason to end the session: the exit code stays 0, the error is only
    // logged and the menu still comes up.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Has("log", c.error)) << run.output;
    EXPECT_TRUE(run.Has("scene", "scene MainMenu is up"));
  }
}

}  // namespace
