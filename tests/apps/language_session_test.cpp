// The language of a session: `motorway play --language` on a fresh profile, and
// the script's `language` command relabelling the main menu.
#include "common/run_command.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "Play" in Arabic (alef lam ain beh) shaped, from the left: final beh, medial ain,
// initial lam, isolated alef.
constexpr const char* kPlayArabic = "\uFE90\uFECC\uFEDF\uFE8D";

struct Outcome {
  int exitCode = -1;
  std::string output;
  std::vector<nlohmann::json> events;

  // Texts of "label" events for the menu's Play caption, in order.
  std::vector<std::string> PlayCaptions() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      const std::string text = e.value("text", "");
      if (e["kind"] == "label" && text.rfind("Menu Canvas/Menu Labels/Play Label:", 0) == 0)
        out.push_back(text);
    }
    return out;
  }
  bool Has(const std::string& kind, const std::string& text) const {
    for (const auto& e : events)
      if (e["kind"] == kind && e.value("text", "").find(text) != std::string::npos) return true;
    return false;
  }
};

class LanguageSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("motorway-language-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome Play(const std::string& script, const std::string& options) {
    std::ofstream(dir / "script.txt") << script;
    const std::string command = std::string(MOTORWAY_BINARY) + " play --quiet --profile " +
                                (dir / "profile").string() + " --script " + (dir / "script.txt").string() +
                                " --events " + (dir / "events.jsonl").string() + " " + options;
    Outcome run;
    const Testing::CommandResult result = Testing::RunCommand(command);
    run.exitCode = result.exitCode;
    run.output = result.output;
    std::ifstream in(dir / "events.jsonl");
    for (std::string line; std::getline(in, line);)
      run.events.push_back(nlohmann::json::parse(line));
    return run;
  }
  fs::path dir;
};

// The option used to store only the language, so the first-run panel still asked.
TEST_F(LanguageSession, AFreshProfileStartsInTheChosenLanguagePastTheFirstRunPanel) {
  const Outcome first = Play("wait 6\nlanguage en\nframes 1\nquit\n", "--fresh --language ar");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_FALSE(first.Has("panel", "language panel shown"));
  EXPECT_TRUE(first.Has("scene", "scene MainMenu is up"));
  const auto captions = first.PlayCaptions();
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_NE(captions[0].find(std::string("-> \"") + kPlayArabic + "\""), std::string::npos) << captions[0];
  EXPECT_NE(captions[1].find("-> \"Play\""), std::string::npos) << captions[1];

  // Not fresh any more: the profile's own language (English, written above) holds.
  const Outcome second = Play("wait 6\nquit\n", "--language ar");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const auto again = second.PlayCaptions();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0].find("-> \"Play\""), std::string::npos) << again[0];
}

TEST_F(LanguageSession, TheLanguageCommandTakesEnOrAr) {
  const Outcome run = Play("frames 1\nlanguage fr\n", "--fresh");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Has("error", "script.txt:2: language takes en or ar, got 'fr'")) << run.output;
}

}  // namespace
