#pragma once
// One headless run of the game: a World booted on a profile directory, stepped at
// 30 frames per second of simulated time, driven by a script, with everything it
// does printed on a timeline (and written as JSON lines when asked).
#include "platform/engine/world.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace Motorway {

struct SessionOptions {
  std::filesystem::path profile;   // empty: an in-memory store
  bool fresh = false;              // start from an empty store
  bool realtime = false;           // pace frames to the wall clock
  std::string device = "default";  // default | low | high
  std::string language;            // "", "en" or "ar": the language of a fresh profile
  std::filesystem::path assets;    // override directory for settings assets
  std::ostream* timeline = nullptr;
  std::ostream* events = nullptr;  // JSON lines
};

class Session {
 public:
  explicit Session(SessionOptions options);
  ~Session();

  // Runs the script to its end or to `quit`. Returns the process exit code:
  // 0 done, 1 an expectation failed, 2 a script error (both name the line).
  int Run(std::istream& script, const std::string& scriptName);

  Engine::World& World() { return *world; }

 private:
  struct Line;
  int Execute(const Line& line);
  void Boot();
  void Frames(int count);
  void Record(std::string_view kind, const nlohmann::json& fields);
  void Dump();

  SessionOptions options;
  std::unique_ptr<Engine::World> world;
  int logSink = 0;
  int eventListener = 0;
  std::string allLog;  // every log line of the session, for expect-log
  bool quit = false;
  std::string error;
};

}  // namespace Motorway
