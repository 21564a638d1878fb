// The `motorway play` runtime driven through the real binary: scripts, the
// timeline, the events file and exit codes.
#include "common/play_runner.h"
#include "common/run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs short scripts through the real program and checks three things it leaves: the exit code,
// the printed output and the events parsed from the events file. The exit codes tell the kinds of
// ending apart: 0 for a script that ran to its quit, 1 for an unmet expectation or a script path
// that is a directory, 2 for a script line that cannot be understood, 3 for output that cannot be
// written. Most tests hand a script to Play; those that need their own redirection or script path
// build the command from the runner's paths instead.
class PlayRuntime : public ::testing::Test {
 protected:
  // Adds --fresh to each run, so a profile left by an earlier run cannot change the outcome.
  Testing::PlayOutcome Play(const std::string& script, const std::string& extra = "") {
    return runner.Play(script, "--fresh " + extra);
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "play"};
};

TEST_F(PlayRuntime, AScriptErrorNamesItsLineAndExitsNonZero) {
  struct Case {
    const char* name;
    const char* script;
    // Only a part of the output: several of these stop before the end of the full message.
    const char* message;
  } cases[] = {
      {"unknown command", "frames 2\nfly away\n", "script.txt:2: unknown command 'fly'"},
      {"bad frame count", "# comment\n\nframes many\n", "script.txt:3: frames takes a whole number"},
      {"bad clock", "clock tomorrow\n", "script.txt:1: clock takes +N or -N"},
      {"bad key", "key enter\n", "script.txt:1: key takes back or space"},
      {"clock beyond any calendar", "clock +99999999999999999d\n", "script.txt:1: clock moves at most"},
      {"clock moves that add up beyond the calendar", "clock +1000000d\nclock +1000000d\n",
       "script.txt:2: clock moves at most"},
      {"unterminated quote", "tap \"Splash Canvas/Logo\n", "script.txt:1: tap: a quoted word is not closed"},
      {"argument to a verb that takes none", "dump all\n", "script.txt:1: dump takes nothing, got 'all'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::PlayOutcome run = Play(c.script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// Script numbers used to go through a recursive regular expression and strtod:
// 26,000 digits overflowed the stack, 1e309 printed only "motorway: stod", and
// a NUL, a hexadecimal count or words after a touch were taken as fine.
TEST_F(PlayRuntime, AScriptNumberEitherReadsWholeOrNamesItsLine) {
  struct Case {
    const char* name;
    // A std::string rather than a literal pointer, because one script holds a NUL. Its length of
    // 14 is given outright (8 for "frames 1", 1 for the NUL, 4 for "text", 1 for the newline);
    // without it the script would end at the NUL. The message shows that byte as the visible
    // characters \x00.
    std::string script;
    const char* message;
  } cases[] = {
      {"26,000 digits", "clock +" + std::string(26000, '9') + "s\n", "script.txt:1: clock moves at most"},
      {"beyond a double", "clock +1" + std::string(309, '0') + "s\n", "script.txt:1: clock moves at most"},
      {"a NUL and text after the count", std::string("frames 1\0text\n", 14),
       "script.txt:1: frames takes a whole number of frames up to 10000000, got '1\\x00text'"},
      {"hexadecimal", "frames 0x10\n", "script.txt:1: frames takes a whole number"},
      {"an exponent", "wait 1e3\n", "script.txt:1: wait takes a duration"},
      {"a word after a touch", "touch 1 2 junk\n",
       "script.txt:1: touch takes X Y (pixels), or none, got '1 2 junk'"},
      {"a fraction of a frame", "frames 2.5\n", "script.txt:1: frames takes a whole number"},
      {"a second count", "frames 2 3\n", "script.txt:1: frames takes a whole number"},
  };
  // A 1 followed by 309 zeros is 1e309, above the largest double of about 1.8e308, yet it has to
  // get the same answer as any other move that is too far.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Testing::PlayOutcome run = Play(c.script, "--quiet");
    EXPECT_EQ(run.exitCode, 2);
    // Cuts what a failure prints, as the output may quote a script of 26,000 digits.
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output.substr(0, 400);
    EXPECT_TRUE(run.Has("error", "script.txt:1: "));
    // Events at frame 0 alone show that the script was refused before any frame ran.
    for (const auto& e : run.events)
      EXPECT_EQ(e["frame"], 0) << "a frame ran: " << e.dump();
  }
}

// With --quiet the program used to say only "the session stopped on a script line".
TEST_F(PlayRuntime, WithQuietAStopStillNamesTheLineAndTheReason) {
  const Testing::PlayOutcome error = Play("frames 1\nfly away\n", "--quiet");
  EXPECT_EQ(error.exitCode, 2);
  EXPECT_NE(error.output.find("script.txt:2: unknown command 'fly'"), std::string::npos) << error.output;
  // The line is well formed but its expectation is not met, hence exit code 1 where the unknown
  // command above gives 2.
  const Testing::PlayOutcome unmet = Play("expect-log never\n", "--quiet");
  EXPECT_EQ(unmet.exitCode, 1);
  EXPECT_NE(unmet.output.find("script.txt:1: expected a log line containing 'never'"), std::string::npos)
      << unmet.output;
}

// Write errors used to be ignored: both of these exited 0.
TEST_F(PlayRuntime, AnEventsFileOrATimelineThatCannotBeWrittenFailsTheRun) {
  // The script is written by hand because the commands below need their own events path and
  // redirection.
  std::ofstream(runner.Script()) << "frames 3\n";
  // Single quotes keep a path with spaces in one piece. They also work inside the double quotes of
  // the sh -c command further down, where the inner shell reads them.
  const std::string play = std::string(MOTORWAY_BINARY) + " play --fresh --profile '" +
                           runner.Profile().string() + "' --script '" + runner.Script().string() + "'";
  // /dev/full opens normally and fails only when bytes are written, so a check of the open alone
  // would miss it. With --quiet the events file is the output under test.
  const Testing::CommandResult events = Testing::RunCommand(play + " --quiet --events /dev/full");
  EXPECT_EQ(events.exitCode, 3);
  EXPECT_NE(events.output.find("cannot write the events file /dev/full: No space left on device"),
            std::string::npos)
      << events.output;
  // Only standard output goes to the full device; the message comes on standard error.
  const Testing::CommandResult timeline = Testing::RunCommand("sh -c \"" + play + " >/dev/full\"");
  EXPECT_EQ(timeline.exitCode, 3);
  EXPECT_NE(timeline.output.find("cannot write the timeline: No space left on device"), std::string::npos)
      << timeline.output;
}

// A directory used to open as an empty script: nothing ran and the run exited 0.
TEST_F(PlayRuntime, AScriptThatIsADirectoryIsRefused) {
  // Goes through Run, as Play takes the text of a script and not a path to one.
  const Testing::PlayOutcome run = runner.Run("play --quiet --fresh --profile '" + runner.Profile().string() +
                                              "' --script '" + runner.Dir().string() + "'");
  // No line was read, so there is none to name and the code is 1 rather than 2.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("is a directory, not a file"), std::string::npos) << run.output;
}

TEST_F(PlayRuntime, TheTimelineIndentsEveryContinuationLineUnderTheFirst) {
  // Runs without --quiet, since the timeline in the printed output is what is compared.
  const Testing::PlayOutcome run = runner.Play("frames 1\ndump\nquit\n", "--fresh");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json* dump = run.Find("dump", "live objects");
  ASSERT_NE(dump, nullptr);
  const std::string tree = (*dump)["text"];
  const std::string indent(27, ' ');
  // The timeline holds the dump's text with each line after the first indented.
  std::string expected;
  // Each piece keeps its newline and is followed by the indent of the next line: "a\nb\nc" gives
  // "a\n", indent, "b\n", indent, and the last line "c" is added after the loop.
  for (size_t from = 0, nl; (nl = tree.find('\n', from)) != std::string::npos; from = nl + 1)
    expected += tree.substr(from, nl + 1 - from) + indent;
  // With no newline in the text, rfind returns npos, npos + 1 wraps to 0 and the whole text is
  // taken.
  expected += tree.substr(tree.rfind('\n') + 1) + "\n";
  // The quit entry must follow directly, so nothing extra may stand between the dump's last line
  // and the next entry. One frame is a thirtieth of a second, hence 0.033s at f1.
  EXPECT_NE(run.output.find("dump      " + expected + "   0.033s f1      app       quit"), std::string::npos)
      << run.output;
  // Guards against a dump of a single line, for which the indentation would go untested.
  EXPECT_GT(std::count(tree.begin(), tree.end(), '\n'), 10);
}

TEST_F(PlayRuntime, ExpectLogFailsWithExitCodeOneWhenTheTextNeverAppeared) {
  Testing::PlayOutcome run = Play("frames 3\nexpect-log no such line ever\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("expected a log line containing 'no such line ever'"), std::string::npos)
      << run.output;
}

TEST_F(PlayRuntime, TheEventsFileHoldsOneJsonObjectPerLineWithTimeAndFrame) {
  // The frames after quit are there to be skipped: had they run, an event at their end would carry
  // a time of about 130 / 30 = 4.33 seconds.
  const Testing::PlayOutcome run = Play("frames 30\nclock +24h\ndump\nquit\nframes 100\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  double lastT = 0;
  for (const auto& j : run.events) {
    // Stops at the first incomplete event, because the reads below rely on these keys.
    ASSERT_TRUE(j.contains("t") && j.contains("frame") && j.contains("kind")) << j.dump();
    // Equal times are allowed, as several events can fall in one frame.
    EXPECT_GE(j["t"].get<double>(), lastT);
    lastT = j["t"].get<double>();
  }
  const nlohmann::json* dump = run.Find("dump", "live objects");
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ((*dump)["frame"], 30);
  // Thirty frames make one second. The device clock's move of 24 hours before the dump must not
  // enter the session's time, which would otherwise read 86401.
  EXPECT_NEAR((*dump)["t"].get<double>(), 1.0, 1e-9);
  EXPECT_TRUE(run.Has("clock", "device clock moved +24h"));
  EXPECT_GT(run.events.size(), 3u);
  // Nothing ran after quit.
  EXPECT_NEAR(lastT, 1.0, 1e-9);
}

}  // namespace
