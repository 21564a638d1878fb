// The language of a session: `motorway play --language` on a fresh profile, and
// the script's `language` command relabelling the main menu.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Play" in Arabic (alef lam ain beh) shaped, from the left: final beh, medial ain,
// initial lam, isolated alef.
constexpr const char* kPlayArabic = "\uFE90\uFECC\uFEDF\uFE8D";
constexpr const char* kPlayLabel = "Menu Canvas/Menu Labels/Play Label:";

class LanguageSession : public ::testing::Test {
 protected:
  Testing::PlayOutcome Play(const std::string& script, const std::string& options) {
    return runner.Play(script, "--quiet " + options);
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "language"};
};

// The option used to store only the language, so the first-run panel still asked.
TEST_F(LanguageSession, AFreshProfileStartsInTheChosenLanguagePastTheFirstRunPanel) {
  const Testing::PlayOutcome first = Play("wait 6\nlanguage en\nframes 1\nquit\n", "--fresh --language ar");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_FALSE(first.Has("panel", "language panel shown"));
  EXPECT_TRUE(first.Has("scene", "scene MainMenu is up"));
  const auto captions = first.Texts("label", kPlayLabel);
  ASSERT_EQ(captions.size(), 2u);
  const std::string arabicCaption = std::string("-> \"").append(kPlayArabic).append("\"");
  EXPECT_NE(captions[0].find(arabicCaption), std::string::npos) << captions[0];
  EXPECT_NE(captions[1].find("-> \"Play\""), std::string::npos) << captions[1];

  // Not fresh any more: the profile's own language (English, written above) holds.
  const Testing::PlayOutcome second = Play("wait 6\nquit\n", "--language ar");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const auto again = second.Texts("label", kPlayLabel);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0].find("-> \"Play\""), std::string::npos) << again[0];
}

TEST_F(LanguageSession, TheLanguageCommandTakesEnOrAr) {
  const Testing::PlayOutcome run = Play("frames 1\nlanguage fr\n", "--fresh");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Has("error", "script.txt:2: language takes en or ar, got 'fr'")) << run.output;
}

}  // namespace
