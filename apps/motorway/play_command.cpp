// `motorway play`: the headless runtime. Boots the game on a profile directory,
// runs frames at 30 per second of simulated time and follows a script.
#include "command.h"
#include "session.h"

#include "platform/engine/random.h"
#include "platform/log/log.h"
#include "platform/store/profile_directory.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace Motorway {
namespace {

// The demo: a first run on a fresh profile, then a second run on the same one.
// The first run asks for the language, English is tapped, and the main menu loads
// behind the bar and the fade; the second goes straight to the menu and switches
// the language to Arabic.
constexpr const char* kDemoFirstRun = R"(# first run: the language panel fades in over 3 s
wait 3.5
tap Splash Canvas/Language Panel/English
# the panel fades out; the menu loads behind the bar, at least 5 s, then the fade
wait 9.5
expect-log app_open
dump
quit
)";

constexpr const char* kDemoSecondRun = R"(# second run, same profile: no panel, straight to the menu
wait 6
expect-log App-Open : ShowAdIfAvailable()
# the language changes to Arabic: every language-bound label relabels at once, shaped
language ar
frames 1
dump
quit
)";

struct PlayArgs {
  std::string profile;
  bool fresh = false;
  std::string script;
  std::string events;
  bool realtime = false;
  std::string device = "default";
  std::string language;
  std::string assets;
  bool quiet = false;
  uint32_t seed = Engine::Random::kDefaultSeed;
};

int RunSession(const PlayArgs& args, const std::filesystem::path& profile, bool fresh, std::istream& script,
               const std::string& scriptName, std::ostream* events) {
  SessionOptions options;
  options.profile = profile;
  options.fresh = fresh;
  options.realtime = args.realtime;
  options.device = args.device;
  options.language = args.language;
  options.assets = args.assets;
  options.timeline = args.quiet ? nullptr : &std::cout;
  options.events = events;
  Session session(options);
  return session.Run(script, scriptName);
}

void Play(const PlayArgs& args) {
  Engine::Log::SetDefaultSinkEnabled(false);  // the timeline prints the log
  Engine::Random::SetDefaultSeed(args.seed);  // every run of this process draws the same numbers
  std::unique_ptr<std::ofstream> events;
  if (!args.events.empty()) {
    events = std::make_unique<std::ofstream>(args.events, std::ios::trunc);
    if (!*events) throw CommandFailed("cannot write the events file " + args.events);
  }

  if (!args.script.empty()) {
    const std::filesystem::path profile =
        args.profile.empty() ? Engine::ProfileDirectory::Default() : std::filesystem::path(args.profile);
    int code;
    if (args.script == "-") {
      code = RunSession(args, profile, args.fresh, std::cin, "stdin", events.get());
    } else {
      std::ifstream in(args.script);
      if (!in) throw CommandFailed("cannot read the script " + args.script);
      code = RunSession(args, profile, args.fresh, in, args.script, events.get());
    }
    if (code != 0) throw CommandFailed("the session stopped on a script line", code);
    return;
  }

  // The embedded demo plays on its own fresh profile unless one is named.
  std::filesystem::path profile = args.profile;
  std::filesystem::path temporary;
  if (profile.empty()) {
    temporary = std::filesystem::temp_directory_path() / fmt::format("motorway-demo-{}", ::getpid());
    profile = temporary;
  }
  std::cout << "== first run (fresh profile " << profile.string() << ")\n";
  std::istringstream first(kDemoFirstRun);
  int code = RunSession(args, profile, true, first, "demo", events.get());
  if (code == 0) {
    std::cout << "== second run (same profile)\n";
    std::istringstream second(kDemoSecondRun);
    code = RunSession(args, profile, false, second, "demo", events.get());
  }
  if (!temporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporary, ignored);
  }
  if (code != 0) throw CommandFailed("the demo session failed", code);
}

void AddPlayOptions(CLI::App& sub) {
  auto args = std::make_shared<PlayArgs>();
  sub.add_option("--profile", args->profile, "Profile directory (default: the per-user data directory)");
  sub.add_flag("--fresh", args->fresh, "Start from an empty store");
  sub.add_option("--script", args->script, "Script file to follow, - for standard input (default: the demo)");
  sub.add_option("--events", args->events, "Write every event as a JSON line to this file");
  sub.add_flag("--realtime", args->realtime, "Pace frames to the wall clock");
  sub.add_option("--device", args->device, "Device figures: default, low or high")
      ->check(CLI::IsMember({"default", "low", "high"}));
  sub.add_option("--language", args->language, "Language of a fresh profile: en or ar")
      ->check(CLI::IsMember({"en", "ar"}));
  sub.add_option("--assets", args->assets, "Directory whose settings assets replace the built-in ones");
  sub.add_flag("--quiet", args->quiet, "Print no timeline");
  sub.add_option("--seed", args->seed, "Seed of the random numbers of each run (default: a fixed one)");
  sub.callback([args] { Play(*args); });
}

const Command kPlay{"play", "Play the game headless, following a script", &AddPlayOptions};

}  // namespace
}  // namespace Motorway
