// `motorway race` through the real program: the PNG it draws, the replay of a
// seed, and the script lines it refuses, naming the line and writing nothing.
#include "common/run_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Testing::RunCommand;

const std::string kBinary = MOTORWAY_BINARY;

// Gives each test its own temporary directory: Write puts a script there, Race runs the program on
// it, and Read fetches what was drawn.
class RaceCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and it holds the real path only after the call.
    std::string pattern = (fs::temp_directory_path() / "race-command-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // path is returned. Writing to the same name again replaces the old text.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // Binary mode keeps the PNG's bytes as they are. A file that cannot be opened reads as an empty
  // string, which the caller's size check catches.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  Testing::CommandResult Race(const std::string& arguments) {
    return RunCommand(kBinary + " race " + arguments);
  }

  fs::path dir;
};

// The waits add up to 8.5 seconds of driving. The leading # line also puts a comment through the
// parser.
constexpr const char* kScript =
    "# away, weave, brake\n"
    "throttle 1\n"
    "wait 4\n"
    "lane left\n"
    "wait 3\n"
    "steer 0.3\n"
    "wait 0.5\n"
    "steer 0\n"
    "brake 0.5\n"
    "wait 1\n"
    "end\n";

// Each byte goes through unsigned char first, because a signed char of 0x80 or more would spread
// its sign bit over the higher bytes. The bytes 00 00 05 78 give 0x578, which is 1400. The caller
// must make sure that four bytes exist from `at`.
uint32_t BigEndian(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

TEST_F(RaceCommand, WritesAPngAndTheSameSeedReplaysTheRace) {
  const std::string script = Write("race.txt", kScript);
  const std::string plot = (dir / "race.png").string();
  const auto first = Race("--seed 5 --mode two-way --script " + script + " --plot " + plot);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("race: mode two-way, seed 5"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("wrote " + plot), std::string::npos);

  const std::string png = Read(plot);
  // The signature takes 8 bytes and the whole IHDR chunk 25, so a longer file makes the fixed
  // offsets below valid.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // After the signature come 4 bytes of chunk length, which puts the type at 12, the width at 16
  // and the height at 20.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 1400u);  // width
  EXPECT_EQ(BigEndian(png, 20), 820u);   // height
  // IEND carries no data, so its type is followed only by a 4-byte checksum and starts 8 bytes
  // from the end.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");

  // The replay leaves out --plot, so its output has to equal the first run's text up to "wrote ".
  const auto again = Race("--seed 5 --mode two-way --script " + script);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // the statistics lines are the same; only the plot line differs
  EXPECT_EQ(first.output.substr(0, first.output.find("wrote ")), again.output);
}

TEST_F(RaceCommand, RefusesABadScriptLineNamingItAndWritesNothing) {
  struct Case {
    const char* name;
    const char* script;
    const char* expected;
  } cases[] = {
      {"throttle above 1", "throttle 1\nthrottle 1.5\n", ":2: throttle takes a value from 0 to 1, not 1.5"},
      {"steer not a number", "steer left\n", ":1: steer: 'left' not a number"},
      {"number with an exponent", "wait 1e3\n", ":1: wait: '1e3' not a number"},
      {"lane neither side", "\n\nlane up\n", ":3: lane takes left or right, not 'up'"},
      {"wait of zero", "wait 0\n", ":1: wait takes a number of seconds above 0"},
      {"negative brake", "brake -0.5\n", ":1: brake takes a value from 0 to 1, not -0.5"},
      {"unknown verb", "# fine\nnitro 1\n", ":2: unknown line 'nitro'"},
      {"two values", "throttle 0.5 1\n", ":1: throttle takes one value"},
      {"after end", "end\nwait 1\n", ":2: nothing may follow end"},
      {"end with a value", "end now\n", ":1: end takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = Write("bad.txt", c.script);
    const std::string plot = (dir / "bad.png").string();
    const auto result = Race("--script " + script + " --plot " + plot);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(script + c.expected), std::string::npos) << result.output;
    // The plot path is the same for every case, so a file left by any of them would show up here.
    EXPECT_FALSE(fs::exists(plot));
  }
}

// The second script is valid, which leaves the mode as the only thing to refuse.
TEST_F(RaceCommand, RefusesAMissingScriptAndAnUnknownMode) {
  const auto missing = Race("--script " + (dir / "none.txt").string());
  EXPECT_NE(missing.exitCode, 0);
  const auto mode = Race("--mode drift --script " + Write("ok.txt", "wait 1\n"));
  EXPECT_NE(mode.exitCode, 0);
  EXPECT_NE(mode.output.find("drift"), std::string::npos) << mode.output;
}

}  // namespace
