// The main menu's settings panel, played through `motorway play`: every change
// is stored, applied and reported as it is made, and the next run reads it back.
#include "common/play_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kWindow = "Menu Canvas/Settings Panel/Root/Window";

std::string At(const std::string& rest) {
  return std::string(kWindow) + "/" + rest;
}

// The menu is up and its entrance over (the back key is the game's again).
constexpr const char* kToTheMenu = "wait 8\n";

class SettingsSession : public ::testing::Test {
 protected:
  Testing::PlayRunner runner{MOTORWAY_BINARY, "settings"};
};

TEST_F(SettingsSession, ChangesAreStoredAppliedReportedAndReadBackByTheNextRun) {
  const std::string script = std::string(kToTheMenu) +
                             "tap Menu Canvas/Main Menu/Buttons/Settings\n"
                             "wait 1\n"
                             "slide \"" +
                             At("Effects/Slider") +
                             "\" 0\n"
                             "tap " +
                             At("Language/Arabic") +
                             "\n"
                             "tap " +
                             At("Quality/Low") +
                             "\n"
                             "key back\n"
                             "wait 1\n"
                             "expect-store SfxVolume -80.0\n"
                             "expect-store SelectedLanguage 1\n"
                             "expect-store Quality 0\n"
                             "quit\n";
  const Testing::PlayOutcome first = runner.Play(script, "--quiet --fresh --language en");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // the stored levels applied as the menu came up, then each change at once
  EXPECT_TRUE(first.Has("audio", "level  Main Mixer  SFX=0.00 dB"));
  EXPECT_TRUE(first.Has("audio", "level  Main Mixer  SFX=-80.00 dB"));
  EXPECT_TRUE(first.Has("analytics", "language_arabic_mainmenu"));
  EXPECT_TRUE(first.Has("analytics", "graphics_low_mainmenu"));
  EXPECT_TRUE(first.Has("log", "[VehiclePhysics] mobile controller: touch screen"));
  EXPECT_TRUE(first.Has("audio", "one-shot  Audio/UIAudio  clip=Menu_Selection"));
  EXPECT_FALSE(first.Has("log", "error:")) << first.output;

  const Testing::PlayOutcome second = runner.Play(std::string(kToTheMenu) +
                                                      "tap Menu Canvas/Main Menu/Buttons/Settings\n"
                                                      "wait 1\n"
                                                      "quit\n",
                                                  "--quiet");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(second.Has("audio", "level  Main Mixer  SFX=-80.00 dB"));
  EXPECT_FALSE(second.Has("audio", "level  Main Mixer  SFX=0.00 dB"));
  EXPECT_FALSE(second.Has("analytics", "graphics_"));  // reading back reports nothing
}

}  // namespace
