// Script verbs of the screen: a picture of what the player sees, as a PNG at the
// device's screen size. The session's automatic pictures (--screenshots, the
// contact sheet) come from the same capture.
#include "session.h"
#include "verb.h"

#include "platform/ui_render/screen_capture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#ifndef MOTORWAY_SPRITES_DIR
#define MOTORWAY_SPRITES_DIR ""
#endif

namespace Motorway {

Engine::UI::Render::ScreenCapture& Session::Screens() {
  if (!screens) {
    Engine::UI::Render::ScreenCapture::Options capture;
    capture.automatic = !options.screenshots.empty() || options.contactSheet;
    capture.directory = options.screenshots;
    capture.sheet = options.contactSheet;
    // Art from the asset directory when it has some, else the game's own.
    std::error_code ec;
    const std::filesystem::path assetSprites =
        options.assets.empty() ? std::filesystem::path() : options.assets / "sprites";
    capture.sprites = !assetSprites.empty() && std::filesystem::is_directory(assetSprites, ec)
                          ? assetSprites
                          : std::filesystem::path(MOTORWAY_SPRITES_DIR);
    screens = std::make_unique<Engine::UI::Render::ScreenCapture>(*world, std::move(capture));
  }
  return *screens;
}

namespace {

bool EndsWithPng(const std::string& name) {
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

int Screenshot(Session& s, const ScriptLine& line) {
  if (line.tokens.size() != 1 || !EndsWithPng(line.tokens[0].text))
    return s.Fail("screenshot takes one file name ending in .png, got " + Quote(line.argument));
  std::string error;
  if (!s.Screens().Take(line.tokens[0].text, fmt::format("script line {}", line.number), error))
    return s.Fail("screenshot: " + error);
  return 0;
}

const VerbRegistration kScreens{{
    {"screenshot", "FILE.png", "write a picture of the screen at the device's size", &Screenshot},
}};

}  // namespace
}  // namespace Motorway
