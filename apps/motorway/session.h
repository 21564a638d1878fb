#pragma once
// One headless run of the game: a World booted on a profile directory, stepped at
// 30 frames per second of simulated time, driven by a script, with everything it
// does printed on a timeline (and written as JSON lines when asked).
//
// The verbs of the script (verb.h) drive it through the public operations below.
#include "platform/engine/frame_context.h"
#include "platform/engine/world.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {
class WorldClockServer;
}
namespace Engine::Audio {
class AudioRender;
}
namespace Engine::UI::Render {
class ContactSheet;
class ScreenCapture;
}  // namespace Engine::UI::Render

namespace Motorway {

struct ScriptLine;

struct SessionOptions {
  std::filesystem::path profile;           // empty: an in-memory store
  bool fresh = false;                      // start from an empty store
  bool realtime = false;                   // pace frames to the wall clock
  std::string device = "default";          // default | low | high
  std::string language;                    // "", "en" or "ar": the language of a fresh profile
  char decimalSeparator = '.';             // the device culture's
  std::filesystem::path assets;            // override directory for settings assets
  std::optional<Engine::TimePoint> clock;  // the device clock at start; the Clock's fixed default when unset
  std::ostream* timeline = nullptr;
  std::ostream* events = nullptr;  // JSON lines
  // The session's sound is rendered into this, after what it already holds.
  Engine::Audio::AudioRender* audio = nullptr;
  // The scenes and the first of them; the game's (Content) when not set. Tests
  // run sessions on scenes of their own.
  std::function<void(Engine::World&)> registerScenes;
  std::string firstScene;
  // The world-clock service of the daily rewards. Empty: the session serves one of
  // its own on a loopback port, answering the session's true time (the device
  // clock without the moves of `clock`), and points the settings at it.
  std::string worldClockUrl;
  // Pictures of the screen (verbs_screens.cpp): written to `screenshots` each time
  // a scene, panel or popup comes up, and kept on `contactSheet` (not owned); with
  // neither, nothing listens and nothing is drawn until a script asks.
  std::filesystem::path screenshots;
  Engine::UI::Render::ContactSheet* contactSheet = nullptr;
};

class Session {
 public:
  // Exit codes of Run.
  static constexpr int kDone = 0;
  static constexpr int kUnmet = 1;        // an expectation failed
  static constexpr int kScriptError = 2;  // a line could not be run
  static constexpr int kOutputError = 3;  // the timeline or the events could not be written

  explicit Session(SessionOptions options);
  ~Session();

  // Runs the script to its end or to `quit`. Returns one of the codes above; on
  // anything but kDone, Error() says why, naming the line ("script.txt:3: ...").
  int Run(std::istream& script, const std::string& scriptName);
  const std::string& Error() const { return error; }

  // --- for the verbs
  Engine::World& World() { return *world; }
  void Frames(int count);
  // One entry on the timeline and in the events file; "text" is what the timeline prints.
  void Record(std::string_view kind, const nlohmann::json& fields);
  int Fail(std::string message);   // a script error: returns kScriptError
  int Unmet(std::string message);  // an expectation that failed: returns kUnmet
  void Quit();
  void Dump();  // the live object tree on the timeline
  const std::string& AllLog() const { return allLog; }
  // Whether an event of `kind` whose text contains `text` happened so far.
  bool Happened(std::string_view kind, std::string_view text) const;
  // The session's screen pictures, made on first use (verbs_screens.cpp).
  Engine::UI::Render::ScreenCapture& Screens();

  // The session's own world-clock service; null with --world-clock URL.
  Engine::Net::WorldClockServer* WorldClock() { return worldClock.get(); }
  // Frame times on the wall clock (each Step, without the pacing), split by
  // whether a web request was in flight when the frame began.
  struct FrameTimes {
    int64_t busyFrames = 0, idleFrames = 0;
    double longestBusy = 0, longestIdle = 0;  // seconds
  };
  const FrameTimes& Times() const { return frameTimes; }
  void ResetTimes() { frameTimes = {}; }

  std::map<std::string, int> heldFingers;  // `press PATH` to `release PATH`: the finger on it
  double clockMoved = 0;                   // seconds the script moved the device clock, in total

 private:
  void Boot();
  void WriteTimeline(std::string_view kind, double t, int64_t frame, const std::string& text);

  SessionOptions options;
  void StartWorldClock();

  std::unique_ptr<Engine::Net::WorldClockServer> worldClock;  // before the World: it outlives it
  std::unique_ptr<Engine::World> world;
  FrameTimes frameTimes;
  std::unique_ptr<Engine::UI::Render::ScreenCapture> screens;  // destroyed before the World
  int logSink = 0;
  int eventListener = 0;
  std::string allLog;                                     // every log line of the session, for expect-log
  std::vector<std::pair<std::string, std::string>> seen;  // kind and text of every event, for expect
  bool quit = false;
  std::string error;
  std::string outputError;  // the first write that failed
};

}  // namespace Motorway
