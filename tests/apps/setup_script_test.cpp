// scripts/setup against stand-ins for apt-get, dpkg-query and sudo on PATH: every
// package reads as missing, and apt-get answers as another installation holding
// the lock would, a given number of times.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SetupScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps tests that run at the same time out of each other's count
    // and calls files.
    bin = fs::path(::testing::TempDir()) / ("setup_script_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(bin);
    Script("dpkg-query", "exit 1");
    Script("sudo", "exec \"$@\"");
  }
  void TearDown() override { fs::remove_all(bin); }

  void Script(const std::string& name, const std::string& body) {
    std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / name, fs::perms::owner_all);
  }
  // apt-get fails `lockedCalls` times with the lock message (or `otherError`), then
  // records its arguments and succeeds.
  void FakeAptGet(int lockedCalls, const std::string& message) {
    const std::string count = (bin / "count").string(), calls = (bin / "calls").string();
    // Every call is a new process, so the number of calls lives in a file. With lockedCalls = 3,
    // calls 1 to 3 print the message and exit 100, and call 4 records its arguments. The message
    // lands between single quotes, so it must contain none.
    Script("apt-get", "n=$(cat '" + count + "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" + count +
                          "'\nif [ \"$n\" -le " + std::to_string(lockedCalls) + " ]; then echo '" + message +
                          "' >&2; exit 100; fi\necho \"$*\" >> '" + calls + "'");
  }
  struct Run {
    int exitCode;
    std::string output;
  };
  Run RunSetup(const std::string& environment) {
    const std::string command = "PATH='" + bin.string() + "':\"$PATH\" " + environment + " bash '" +
                                MOTORWAY_SOURCE_DIR + "/scripts/setup' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Run run{-1, ""};
    if (!pipe) return run;
    std::array<char, 256> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
      run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A script ended by a signal has no exit code and gives -1, as a failed popen does.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  std::string Calls() const {
    // With no file to open, nothing is copied and the result is "", which means that no apt-get
    // call succeeded.
    std::ifstream in(bin / "calls");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path bin;
};

constexpr const char* kLocked =
    "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242";

// It used to fail at once when another installation held the lock.
TEST_F(SetupScript, WaitsForALockHeldByAnotherInstallationAndSaysSo) {
  FakeAptGet(3, kLocked);
  const Run run = RunSetup("MOTORWAY_SETUP_LOCK_POLL=0");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("setup: another package installation holds the apt lock; waiting"),
            std::string::npos)
      << run.output;
  const std::string calls = Calls();
  EXPECT_EQ(calls.rfind("update", 0), 0u) << calls;
  EXPECT_NE(calls.find("install -y"), std::string::npos) << calls;
  EXPECT_NE(calls.find("libicu-dev"), std::string::npos) << calls;
}

TEST_F(SetupScript, GivesUpAfterTheBoundAndPassesOtherErrorsOnAtOnce) {
  FakeAptGet(1000000, kLocked);
  Run run = RunSetup("MOTORWAY_SETUP_LOCK_WAIT=0 MOTORWAY_SETUP_LOCK_POLL=0");
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_NE(run.output.find("still holds the apt lock"), std::string::npos) << run.output;
  EXPECT_EQ(Calls(), "");

  // A count left from the first half would make the next call at least number 2, past the single
  // failure asked for below.
  fs::remove(bin / "count");
  // Only the first call fails, so a retry would succeed; exit code 100 therefore shows that there
  // was none.
  FakeAptGet(1, "E: Unable to locate package libnothing-dev");
  run = RunSetup("MOTORWAY_SETUP_LOCK_POLL=0");
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_NE(run.output.find("Unable to locate package"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("waiting"), std::string::npos) << run.output;
}

}  // namespace
