// The `motorway play` runtime driven through the real binary: scripts, the
// timeline, the events file and exit codes.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PlayRuntime : public ::testing::Test {
 protected:
  Testing::PlayOutcome Play(const std::string& script, const std::string& extra = "") {
    return runner.Play(script, "--fresh " + extra);
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "play"};
};

TEST_F(PlayRuntime, AScriptErrorNamesItsLineAndExitsNonZero) {
  struct Case {
    const char* name;
    const char* script;
    const char* message;
  } cases[] = {
      {"unknown command", "frames 2\nfly away\n", "script.txt:2: unknown command 'fly'"},
      {"bad frame count", "# comment\n\nframes many\n", "script.txt:3: frames takes a whole number"},
      {"bad clock", "clock tomorrow\n", "script.txt:1: clock takes +N or -N"},
      {"bad key", "key enter\n", "script.txt:1: key takes back or space"},
      {"clock beyond any calendar", "clock +99999999999999999d\n", "script.txt:1: clock moves at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::PlayOutcome run = Play(c.script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST_F(PlayRuntime, ExpectLogFailsWithExitCodeOneWhenTheTextNeverAppeared) {
  Testing::PlayOutcome run = Play("frames 3\nexpect-log no such line ever\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("expected a log line containing 'no such line ever'"), std::string::npos)
      << run.output;
}

TEST_F(PlayRuntime, TheEventsFileHoldsOneJsonObjectPerLineWithTimeAndFrame) {
  const Testing::PlayOutcome run = Play("frames 30\nclock +24h\ndump\nquit\nframes 100\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  double lastT = 0;
  for (const auto& j : run.events) {
    ASSERT_TRUE(j.contains("t") && j.contains("frame") && j.contains("kind")) << j.dump();
    EXPECT_GE(j["t"].get<double>(), lastT);
    lastT = j["t"].get<double>();
  }
  const nlohmann::json* dump = run.Find("dump", "live objects");
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ((*dump)["frame"], 30);
  EXPECT_NEAR((*dump)["t"].get<double>(), 1.0, 1e-9);
  EXPECT_TRUE(run.Has("clock", "device clock moved +24h"));
  EXPECT_GT(run.events.size(), 3u);
  // Nothing ran after quit.
  EXPECT_NEAR(lastT, 1.0, 1e-9);
}

}  // namespace
