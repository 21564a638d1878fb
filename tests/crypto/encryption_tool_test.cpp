/*
 * Checks the command-line side of the encryption at two levels. The tests on EncryptionTest call
 * EncryptionTool::Run inside this process, under the fixture's settings, and compare its result or
 * its error. The tests on CryptCommand start the built motorway program through a shell and look
 * at its exit code and output. That program is a process of its own and does not see settings made
 * with UseSettings here, so it gets them through a file named by --settings or falls back to the
 * default asset.
 */
#include "crypto/encryption_tool.h"

#include "crypto/encryption.h"

#include "encryption_fixture.h"
#include "platform/errors.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Testing {
namespace {

using Qor::EncryptionTool;

// The integer rows follow offset + value * multiplier: 4213370 + 5 * 7 = 4213405 and 4213370 - 3 *
// 7 = 4213349. The last row shows single-precision rounding: exact arithmetic would give
// -307385288 after truncation, not -307385280.
TEST_F(EncryptionTest, ToolAnswersEachOperation) {
  struct Case {
    const char* operation;
    const char* argument;
    const char* output;
  } cases[] = {
      {"encrypt", "Motorway", "d7EqF+PJll1dDY23rt3Nsw=="},  // vectors of encryption_test.cpp
      {"decrypt", "d7EqF+PJll1dDY23rt3Nsw==", "Motorway"},
      {"encrypt", "", ""},
      {"encrypt-int", "5", "4213405"},
      {"encrypt-int", "-3", "4213349"},
      {"decrypt-int", "4213405", "5"},
      {"decrypt-int", "-2147483648", "-307385280"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.argument);
    // Run returns the bare result; the line break seen in the CryptCommand tests is added by the
    // program.
    EXPECT_EQ(EncryptionTool::Run(c.operation, c.argument), c.output);
  }
}

// The most derived kind of error a call raises, and its message.
std::string ErrorOf(const std::function<void()>& call) {
  // Handlers are tried from top to bottom and also take derived types, so the narrower kind must
  // stand before the wider one. With ArgumentError first, an out-of-range error derived from it
  // would be reported under the wrong name.
  try {
    call();
  } catch (const Engine::ArgumentOutOfRangeError& e) {
    return std::string("ArgumentOutOfRangeError: ") + e.what();
  } catch (const Engine::ArgumentError& e) {
    return std::string("ArgumentError: ") + e.what();
  } catch (const Engine::FormatError& e) {
    return std::string("FormatError: ") + e.what();
  } catch (const Engine::CryptographicError& e) {
    return std::string("CryptographicError: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("another error: ") + e.what();
  }
  // Reached when the call raised nothing; as it matches no expected text, a wrongly accepted
  // argument fails its row.
  return "no error";
}

// The prefix tells which layer refused: [Qor][EncryptionTool] for the operation name and the
// number's form or range, [Qor][Encryption] for errors of the cipher, which Run passes on
// unchanged.
TEST_F(EncryptionTest, ToolRejectsBadArguments) {
  struct Case {
    const char* operation;
    const char* argument;
    const char* error;
  } cases[] = {
      {"encode", "Motorway",
       "ArgumentError: [Qor][EncryptionTool] Unknown operation \"encode\": use encrypt, decrypt, encrypt-int "
       "or "
       "decrypt-int."},
      {"encrypt-int", "", "ArgumentError: [Qor][EncryptionTool] encrypt-int: \"\" is not a decimal integer."},
      {"encrypt-int", "12x",
       "ArgumentError: [Qor][EncryptionTool] encrypt-int: \"12x\" is not a decimal integer."},
      {"encrypt-int", " 5",
       "ArgumentError: [Qor][EncryptionTool] encrypt-int: \" 5\" is not a decimal integer."},
      {"encrypt-int", "+5",
       "ArgumentError: [Qor][EncryptionTool] encrypt-int: \"+5\" is not a decimal integer."},
      {"decrypt-int", "5.0",
       "ArgumentError: [Qor][EncryptionTool] decrypt-int: \"5.0\" is not a decimal integer."},
      {"encrypt-int", "2147483648",
       "ArgumentOutOfRangeError: [Qor][EncryptionTool] encrypt-int: \"2147483648\" is outside the 32-bit "
       "integer "
       "range."},
      {"decrypt-int", "-2147483649",
       "ArgumentOutOfRangeError: [Qor][EncryptionTool] decrypt-int: \"-2147483649\" is outside the 32-bit "
       "integer "
       "range."},
      {"encrypt-int", "2147483647",  // a valid N whose disguise leaves 32 bits
       "ArgumentOutOfRangeError: [Qor][Encryption]::EncryptInt: The result lies outside the 32-bit integer "
       "range."},
      // a wrapped cipher text used to be refused for its length
      {"decrypt", "d7EqF+PJ\nll1dDY23rt3Nsw==",
       "FormatError: [Qor][Encryption]::Decrypt: The cipher text is not valid Base64: character 9 is a line "
       "break (a cipher text is one line without breaks)."},
      {"decrypt", "abc",
       "FormatError: [Qor][Encryption]::Decrypt: The cipher text is not valid Base64: its length 3 is not a "
       "multiple of 4."},
      {"decrypt", "AAAA",
       "CryptographicError: [Qor][Encryption]::Decrypt: The cipher text is 3 bytes long, not a whole number "
       "of "
       "16-byte blocks."},
      {"encrypt", "\xFF",
       "ArgumentError: [Qor][Encryption]::Encrypt: The plain text is not valid UTF-8 (byte 1)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " '" + c.argument + "'");
    EXPECT_EQ(ErrorOf([&] { EncryptionTool::Run(c.operation, c.argument); }), c.error);
  }
}

// The `motorway` program next to this test in the build tree:
// <build>/tests/test_crypto and <build>/apps/motorway/motorway.
std::filesystem::path MotorwayProgram() {
  // Starts from the running test binary, so the working directory does not matter. The first
  // parent_path drops the file name and the second drops tests: /b/tests/test_crypto leads to
  // /b/apps/motorway/motorway. The /proc link ties this to Linux.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "motorway" /
         "motorway";
}

struct ProgramRun {
  // -1 if the shell could not be started or did not exit normally, for example after a signal.
  int exitCode;
  std::string output;  // stdout, then stderr
};

// The arguments reach the shell as they are. Callers must quote paths and texts themselves, and
// can use redirections such as "< file".
ProgramRun RunProgram(const std::string& arguments, bool withErrors) {
  // With errors, both streams share one pipe and arrive mixed in the order written; without them,
  // standard error is discarded and output holds standard output alone.
  const std::string command =
      fmt::format("'{}' {}{}", MotorwayProgram().string(), arguments, withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  ProgramRun run{0, ""};
  std::array<char, 256> buffer;
  // Reads until fread returns 0 at the end of the output. Closing earlier could cut off a program
  // that is still writing. The count n is needed because the buffer has no terminating NUL.
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), n);
  // pclose waits for the end and returns a wait status, not the exit code: exit code 2 typically
  // arrives as 512, and WEXITSTATUS takes the 2 out of it.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class CryptCommand : public ::testing::Test {
 protected:
  // GTEST_SKIP leaves SetUp and keeps the test body from running, so a build without the program
  // reports skipped tests, not failures.
  void SetUp() override {
    if (!std::filesystem::exists(MotorwayProgram()))
      GTEST_SKIP() << "build the motorway target first: " << MotorwayProgram();
    // one file per test and process: ctest runs the tests of this fixture side by side
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    settingsFile =
        std::filesystem::path(::testing::TempDir()) /
        ("crypt_command_settings_" + std::string(test->name()) + "_" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the program finds a complete
    // file.
    std::ofstream(settingsFile) << TestSettingsJson();
  }
  void TearDown() override { std::filesystem::remove(settingsFile); }
  std::filesystem::path settingsFile;
};

TEST_F(CryptCommand, RunsWithASettingsFileAndWithTheDefaultAsset) {
  const std::string settings = " --settings '" + settingsFile.string() + "'";
  ProgramRun run = RunProgram("crypt encrypt 'Seventeen bytes!!'" + settings, false);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "NBlOOOeVyuh5txKaQ2Ah8hy2CEIwnkg37ZodIGEKdHA=\n");

  // EncryptInt turns -2396747 into -12563858, but the way back gives -2396746: the difference
  // -16777228 divided by 7 is about -2396746.86, which becomes -2396746.75 in single precision and
  // is then truncated.
  run = RunProgram("crypt decrypt-int -12563858" + settings, false);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "-2396746\n");

  // the default asset's development values, with their warning on stderr
  run = RunProgram("crypt decrypt ANRY3twJEzQcSUHqEuB5fA==", true);
  EXPECT_EQ(run.exitCode, 0);
  // Searched for, not compared whole, because the warning on standard error is in the same output.
  EXPECT_NE(run.output.find("Motorway\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("development values"), std::string::npos) << run.output;
}

TEST_F(CryptCommand, BadInputExitsNonZeroWithTheMessage) {
  ProgramRun run =
      RunProgram("crypt decrypt 'd7EqF+PJll1dDY23rt3Nsw=' --settings '" + settingsFile.string() + "'", true);
  EXPECT_EQ(run.exitCode, 1);
  // Compared whole with both streams merged, so the program may print nothing besides this
  // message.
  EXPECT_EQ(
      run.output,
      "motorway: [Qor][Encryption]::Decrypt: The cipher text is not valid Base64: its length 23 is not a "
      "multiple of 4.\n");

  run = RunProgram("crypt encrypt-int 99999999999", true);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("outside the 32-bit integer range"), std::string::npos) << run.output;
}

// `crypt encrypt "-hello"` used to print the help on standard output and exit 0
// (it read "-h"), and a text over about 128 KiB could not be passed at all.
TEST_F(CryptCommand, DashLedAndLongTextsGoAfterDashDashOnStandardInputOrInAFile) {
  // Needed for the expected value computed in this process; CryptCommand itself does not set any.
  // The program gets the same values from settingsFile.
  Qor::Encryption::UseSettings(TestSettings());
  const std::string dashed = Qor::Encryption::Encrypt("-hello") + "\n";
  const std::string settings = " --settings '" + settingsFile.string() + "'";
  // Built from the settings file's name, so it is just as unique to this test and process.
  const std::filesystem::path work = settingsFile.parent_path() / (settingsFile.stem().string() + "_text");
  // Written without a line break, so all three routes carry the same six bytes and must give the
  // same cipher text.
  std::ofstream(work, std::ios::binary) << "-hello";
  struct Case {
    const char* name;
    std::string command;
  } cases[] = {
      {"after --", "crypt encrypt" + settings + " -- -hello"},
      {"standard input", "crypt encrypt -" + settings + " < '" + work.string() + "'"},
      {"file", "crypt encrypt --file '" + work.string() + "'" + settings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(c.command, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, dashed);
  }

  // 300 KiB in by file, out and back in through standard input (with the final line break)
  std::string large;
  // Stops after the first complete line that reaches 307200 bytes. The two Arabic letters take two
  // bytes each in UTF-8, so multi-byte characters occur throughout the text.
  for (int i = 0; large.size() < 300 * 1024; ++i)
    large += "line " + std::to_string(i) + " \u0644\u0627\n";
  std::ofstream(work, std::ios::binary) << large;
  const ProgramRun encrypted = RunProgram("crypt encrypt --file '" + work.string() + "'" + settings, false);
  ASSERT_EQ(encrypted.exitCode, 0);
  // Keeps the line break the program printed after the cipher text. Decrypt refuses line breaks,
  // so the command has to drop this last one from its input.
  std::ofstream(work, std::ios::binary) << encrypted.output;
  const ProgramRun decrypted = RunProgram("crypt decrypt -" + settings + " < '" + work.string() + "'", false);
  EXPECT_EQ(decrypted.exitCode, 0);
  // The text ends in a line break of its own and the program adds another. EXPECT_TRUE keeps a
  // failure from printing both 300 KiB strings.
  EXPECT_TRUE(decrypted.output == large + "\n") << "round trip of " << large.size() << " bytes differs";
  std::filesystem::remove(work);
  Qor::Encryption::ResetSettings();
}

TEST_F(CryptCommand, HelpGoesToStandardOutputOnlyWhenItIsAllThatWasAskedFor) {
  struct Case {
    const char* arguments;
    int exitCode;
    bool helpOnStandardOutput;
    // Looked for in the merged output; in the first row it is the help itself, which comes from
    // standard output.
    const char* saysOnError;
  } cases[] = {
      {"crypt --help", 0, true, "Usage:"},
      {"crypt encrypt --help", 2, false, "--help with an operation; nothing was done"},
      {"crypt encrypt -hello", 2, false, "a text that starts with \"-\" goes after \"--\""},
      {"crypt encrypt -h", 2, false, "unknown option -h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun out = RunProgram(c.arguments, false);
    EXPECT_EQ(out.exitCode, c.exitCode);
    EXPECT_EQ(out.output.find("Usage:") != std::string::npos, c.helpOnStandardOutput) << out.output;
    // A refused command must leave standard output empty, or a script that captures it would take
    // the help for a cipher text.
    if (!c.helpOnStandardOutput) {
      EXPECT_EQ(out.output, "");
    }
    // A second run, because merged output cannot show which stream a text came from. Where the
    // first run printed nothing, the message found here must come from standard error.
    const ProgramRun all = RunProgram(c.arguments, true);
    EXPECT_NE(all.output.find(c.saysOnError), std::string::npos) << all.output;
  }
}

}  // namespace
}  // namespace Testing
