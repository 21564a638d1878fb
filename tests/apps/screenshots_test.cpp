// Pictures of a session through the real binary: the screenshot verb, the
// automatic pictures of --screenshots and the contact sheet.
#include "common/play_runner.h"
#include "platform/ui_render/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::UI::Render::Picture;

// ASSERT macros cannot be used in a function that returns a value, so a failed read is recorded
// with EXPECT and the picture is returned as it stands. The caller's size checks then run on it.
Picture Read(const std::filesystem::path& file) {
  Picture p;
  std::string error;
  EXPECT_TRUE(Engine::UI::Render::ReadPng(file, p, error)) << error;
  return p;
}

class Screenshots : public ::testing::Test {
 protected:
  Testing::PlayRunner runner{MOTORWAY_BINARY, "screenshots"};
};

// Each device must give a file of its own screen size. For the low one that is 1280 x 0.85 = 1088
// by 720 x 0.85 = 612.
TEST_F(Screenshots, VerbWritesAPngOfTheDevicesScreenSize) {
  const struct {
    const char* device;
    int width, height;
  } cases[] = {{"default", 1920, 1080},
               {"low: the game lowers the resolution of 1280 x 720 to 85 %", 1088, 612},
               {"high", 2400, 1080}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    // The label doubles as the device name: what follows a colon is only for the trace. Without a
    // colon find gives npos and substr keeps the whole label.
    const std::string device = std::string(c.device).substr(0, std::string(c.device).find(':'));
    const std::filesystem::path file = runner.Dir() / (device + ".png");
    const Testing::PlayOutcome run =
        runner.Play("wait 3.5\nscreenshot " + file.string() + "\nquit\n", "--fresh --device " + device);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture p = Read(file);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    // The event is looked up by the file's path and names the script line that asked for it, here
    // the second, after the wait.
    const nlohmann::json* shot = run.Find("screenshot", file.string());
    ASSERT_NE(shot, nullptr) << run.output;
    EXPECT_EQ((*shot)["cause"], "script line 2");
    EXPECT_EQ((*shot)["width"], c.width);
    // No automatic pictures were asked for: this one is the only one.
    EXPECT_EQ(run.Texts("screenshot").size(), 1u);
  }
}

// The first three lines are malformed and share one message. The last is well formed but points
// into a directory that is never made, and it ends the play with the same exit code 2.
TEST_F(Screenshots, BadNamesAndUnwritablePlacesStopTheScript) {
  const struct {
    const char* name;
    std::string line;
    const char* message;
  } cases[] = {
      {"not a png", "screenshot shot.txt", "script.txt:1: screenshot takes one file name ending in .png"},
      {"no name", "screenshot", "script.txt:1: screenshot takes one file name ending in .png"},
      {"two names", "screenshot a.png b.png", "script.txt:1: screenshot takes one file name ending in .png"},
      {"no such directory", "screenshot " + (runner.Dir() / "missing" / "x.png").string(),
       "script.txt:1: screenshot: cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Testing::PlayOutcome run = runner.Play(c.line + "\n", "--fresh --quiet");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// The exit code tells when the failure came: 1 for a directory refused before the session, 3 for a
// sheet that could not be written after it.
TEST_F(Screenshots, UnwritablePicturePlacesFailThePlay) {
  // The temporary stream is closed at the end of this statement, so a plain file stands in the way
  // before the play tries to make a directory below it.
  std::ofstream(runner.Dir() / "file") << "not a directory";
  const struct {
    const char* name;
    std::string options;
    int exitCode;
    const char* message;
  } cases[] = {
      {"screenshots under a file, refused before anything runs",
       "--screenshots " + (runner.Dir() / "file" / "shots").string(), 1,
       "cannot make the screenshots directory"},
      {"contact sheet in a missing directory, after the session",
       "--contact-sheet " + (runner.Dir() / "missing" / "sheet.png").string(), 3, "cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The script itself has nothing that can fail, so a code other than 0 comes from the picture
    // options.
    const Testing::PlayOutcome run = runner.Play("frames 2\nquit\n", "--fresh --quiet " + c.options);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// The script lasts 3.5 + 9.5 = 13 s plus the tap, enough for the menu's picture at 12.133 s. Both
// picture options are given, so the files and the sheet come from one run.
TEST_F(Screenshots, SessionPicturesScenesAndPanelsAndPutsThemOnASheet) {
  const std::filesystem::path dir = runner.Dir() / "shots";
  const std::filesystem::path sheet = runner.Dir() / "sheet.png";
  const Testing::PlayOutcome run = runner.Play(
      "wait 3.5\ntap Splash Canvas/Language Panel/English\nwait 9.5\nquit\n",
      "--fresh --device low --screenshots " + dir.string() + " --contact-sheet " + sheet.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // the splash comes up, its language panel has faded in (3 s), the menu comes up
  // and its fade has cleared (0.5 s); the panel fading out is no picture, nor are
  // the menu panel's show starting and completing
  const std::vector<std::string> shots = run.Texts("screenshot");
  // This has to be an ASSERT, because the next checks index the three entries.
  ASSERT_EQ(shots.size(), 3u) << run.output;
  EXPECT_NE(shots[0].find("scene Splash is up"), std::string::npos);
  EXPECT_NE(shots[1].find("language panel shown"), std::string::npos);
  // the menu's panel has shown its elements while the black cleared: one picture of both
  EXPECT_NE(shots[2].find("scene MainMenu is up (single); panel: 'Menu Canvas/Main Menu' elements shown"),
            std::string::npos);
  // The panel event is logged as its fade starts. The picture waits for the 3 s fade, 90 frames,
  // and one frame more.
  EXPECT_EQ(run.FrameOf("screenshot", "language panel shown"),
            run.FrameOf("panel", "language panel shown") + 91);
  int files = 0;
  // The directory is listed in no fixed order, so the loop checks only what holds for each
  // picture.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_EQ(Read(entry.path()).width, 1088);  // the low device's lowered resolution
    ++files;
  }
  EXPECT_EQ(files, 3);
  // The name is the time padded to four digits and three decimals, then the cause in lower case
  // with its other characters turned into dashes, here cut at 48 characters. Frame 364 at 30 per
  // second gives 12.133.
  EXPECT_TRUE(
      std::filesystem::exists(dir / "0012.133s-scene-mainmenu-is-up-single-panel-menu-canvas-ma.png"));
  const Picture p = Read(sheet);
  // The bound is 1440 pixels, more than the 1088 of one picture, so a sheet with a single picture
  // at its own size would fail.
  EXPECT_GT(p.width, 3 * 480);
}

}  // namespace
