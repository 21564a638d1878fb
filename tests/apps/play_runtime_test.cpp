// The `motorway play` runtime driven through the real binary: scripts, the
// timeline, the events file and exit codes.
#include "common/run_command.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct PlayRun {
  int exitCode = -1;
  std::string output;
};

class PlayRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("motorway-play-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  PlayRun Play(const std::string& script, const std::string& extra = "") {
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(MOTORWAY_BINARY) + " play --fresh --profile " +
                                (dir / "profile").string() + " --script " + scriptFile.string() + " " + extra;
    PlayRun run;
    const Testing::CommandResult result = Testing::RunCommand(command);
    run.exitCode = result.exitCode;
    run.output = result.output;
    return run;
  }
  fs::path dir;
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
    PlayRun run = Play(c.script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST_F(PlayRuntime, ExpectLogFailsWithExitCodeOneWhenTheTextNeverAppeared) {
  PlayRun run = Play("frames 3\nexpect-log no such line ever\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("expected a log line containing 'no such line ever'"), std::string::npos)
      << run.output;
}

TEST_F(PlayRuntime, TheEventsFileHoldsOneJsonObjectPerLineWithTimeAndFrame) {
  const fs::path events = dir / "events.jsonl";
  PlayRun run = Play("frames 30\nclock +24h\ndump\nquit\nframes 100\n", "--events " + events.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(events);
  std::string line;
  int count = 0;
  bool sawDump = false, sawClock = false;
  double lastT = 0;
  while (std::getline(in, line)) {
    const nlohmann::json j = nlohmann::json::parse(line);
    ASSERT_TRUE(j.contains("t") && j.contains("frame") && j.contains("kind")) << line;
    EXPECT_GE(j["t"].get<double>(), lastT);
    lastT = j["t"].get<double>();
    if (j["kind"] == "dump") {
      sawDump = true;
      EXPECT_EQ(j["frame"], 30);
      EXPECT_NEAR(j["t"].get<double>(), 1.0, 1e-9);
    }
    if (j["kind"] == "clock") sawClock = true;
    ++count;
  }
  EXPECT_TRUE(sawDump);
  EXPECT_TRUE(sawClock);
  EXPECT_GT(count, 3);
  // Nothing ran after quit.
  EXPECT_NEAR(lastT, 1.0, 1e-9);
}

}  // namespace
