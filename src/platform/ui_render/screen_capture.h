#pragma once
// ScreenCapture: pictures of a World's screen for a person to look at: one on
// request (Take), and, when automatic, one each time something new comes up:
//   - a scene comes up (a "scene" event): three frames later, once its components
//     have started and asked for what they show first;
//   - a panel or a popup has shown ("panel" and "popup" events that say "shown"
//     and do not say it hides, closes or fades out): after the event's numeric
//     "duration" field or the "over N s" its text names, else on the next frame.
//     A popup that "opens" is pictured when the elements of its panel (a "panel"
//     event whose "panel" path lies under the popup's "popup" path) are shown, and
//     named by what the popup said.
// A fade under way ("fade" events that say "over N s") holds every waiting picture
// until it has finished, so a scene that comes up behind the black is shown once
// the black has cleared.
// Causes due in the same frame share one picture. Each picture is at the device's screen size, named by the
// session time and its cause ("0012.467s-scene-mainmenu-is-up.png"), announced on the event stream as a
// "screenshot" event and added to the contact sheet when one is given.
//
// Cost: nothing exists unless a session asks for pictures; then one event
// listener, one frame system that checks a short list each frame, and one drawing
// per picture (UiRenderer). Pictures still waiting when the capture is destroyed
// are dropped. Main thread only.
#include "platform/engine/world.h"
#include "platform/ui_render/contact_sheet.h"
#include "platform/ui_render/ui_renderer.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI::Render {

class ScreenCapture final : private FrameSystem {
 public:
  struct Options {
    bool automatic = false;           // pictures of scenes, panels and popups as they come up
    std::filesystem::path directory;  // where automatic pictures are written; empty: not written
    ContactSheet* sheet = nullptr;    // every picture also goes onto it (not owned)
    std::filesystem::path sprites;    // the sprite art (see UiRenderer)
  };

  ScreenCapture(World& world, Options options);
  ~ScreenCapture() override;
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  // A picture of the screen as it is now, written to `file` (a PNG). False and
  // `error` when it cannot be written.
  bool Take(const std::filesystem::path& file, const std::string& cause, std::string& error);
  int Count() const { return count; }

  // The file name of an automatic picture: the time, then the cause reduced to
  // lower-case letters, digits and dashes (so no event text can reach outside the
  // directory).
  static std::string FileName(double seconds, std::string_view cause);

 private:
  struct Pending {
    double due = 0;  // session seconds
    std::string cause;
  };

  void Tick(World&) override;
  void OnEvent(std::string_view kind, const nlohmann::json& fields);
  void Shoot(const std::string& cause);
  // Draws the screen and announces it; `file` empty keeps it off disk.
  bool Capture(const std::filesystem::path& file, const std::string& cause, std::string& error);
  double Now() const;

  World& world;
  Options options;
  UiRenderer renderer;
  Picture picture;  // reused by every drawing
  int listener = 0;
  std::vector<Pending> pending;                      // in the order they came; each taken once due
  std::set<std::string> names;                       // automatic file names used, so none is overwritten
  std::map<std::string, std::string> openingPopups;  // popup path -> what it said as it opened
  double fadeEnd = 0;                                // session seconds when the last fade heard of ends
  int count = 0;
};

}  // namespace Engine::UI::Render
