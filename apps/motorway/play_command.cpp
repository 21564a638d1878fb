// `motorway play`: the headless runtime. Boots the game on a profile directory,
// runs frames at 30 per second of simulated time and follows a script.
#include "command.h"
#include "session.h"
#include "verb.h"
#include "wav_file.h"

#include "platform/audio/audio_render.h"
#include "platform/engine/random.h"
#include "platform/log/log.h"
#include "platform/store/profile_directory.h"
#include "platform/ui_render/contact_sheet.h"

#include <fmt/core.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace Motorway {
namespace {

// The demo: a player's day on a fresh profile, then the next day on the same one.
// The first run chooses the language, takes the daily reward and a free gift, buys
// paint with cash and the siren with an advert, races until the car crashes,
// continues for an advert, doubles the results' cash for another and changes the
// settings; the second finds all of it kept, takes day 2 and switches to Arabic.
constexpr const char* kDemoFirstRun = R"demo(# A player's first day. The language panel fades in over 3 s; English is tapped.
wait 3.5
tap Splash Canvas/Language Panel/English
# the menu loads behind the bar, at least 5 s, then the fade
wait 9.5
expect-log app_open
# the daily reward: day 1 pays 500
tap Menu Canvas/Daily Rewards Button
tap Menu Canvas/Daily Rewards/Screen/Claim
expect-store Currency 500
tap Menu Canvas/Daily Rewards/Screen/Close
# the first daily gift is free: 200 more
tap Menu Canvas/Main Menu/Buttons/Daily Gifts
wait 2
tap Menu Canvas/Daily Gifts/Panel/Gift 0/Holder/Collect
expect-store Currency 700
key back
wait 1
# the garage shop: black paint for 500 cash, then the siren for a watched advert
tap Menu Canvas/Main Menu/Buttons/Shop
wait 1
tap "Menu Canvas/Shop Panel/Root/Window/Paint/Black"
expect-store Currency 200
expect-store "Car_1OwnedColorRGBA(0.050, 0.050, 0.050, 1.000)" 1
tap "Menu Canvas/Shop Panel/Root/Window/Upgrades/Siren"
ad watch
wait 3
expect-store Car_1Siren 1
expect-store Currency 200
key back
wait 1
# a one-way race: full throttle until the car crashes into the traffic
tap Menu Canvas/Main Menu/Buttons/Play
wait 1
tap Menu Canvas/Play Panel/Root/Window/Race/Modes/OneWay
tap Menu Canvas/Play Panel/Root/Window/Race/Start
wait 3
race throttle 1
race wait 120
# the crash offers a continue for an advert: watched, the race goes on
expect panel "continue offer shown"
wait 0.5
tap Race Canvas/Continue Dialog/Content/Continue
ad watch
wait 0.5
expect panel "continue offer closed"
race wait 3
race end
# the results a second later; their cash doubled for another advert
wait 1.5
tap Race Canvas/Results Panel/Content/Double Reward
ad watch
wait 1
expect results "double reward"
tap Race Canvas/Race Over/Main Menu
wait 8
# the settings: effects at half, quality low
tap Menu Canvas/Main Menu/Buttons/Settings
wait 1
slide "Menu Canvas/Settings Panel/Root/Window/Effects/Slider" 0.5
tap Menu Canvas/Settings Panel/Root/Window/Quality/Low
key back
wait 1
expect-store Quality 0
dump
quit
)demo";

// Continues on the profile the first script leaves, so its sums depend on that script: 226 is the
// 200 left after the shop plus what the race brought, and day 2 adds 750 to make 976. Changing a
// price, a reward or the race there moves both figures. The # lines are part of the string and
// reach the session.
constexpr const char* kDemoSecondRun = R"demo(# The next day, same profile: no language panel, straight to the menu, all of it kept.
wait 6
expect-log App-Open : ShowAdIfAvailable()
expect-store "Car_1OwnedColorRGBA(0.050, 0.050, 0.050, 1.000)" 1
expect-store Car_1Siren 1
expect-store Quality 0
expect-store dg-lgc 1
expect-store Currency 226
# a day later by the world clock (the run starts at the same true time as the first), day 2 pays
sleep 25h
tap Menu Canvas/Daily Rewards Button
tap Menu Canvas/Daily Rewards/Screen/Claim
expect reward "claimed day 2"
expect-store Currency 976
tap Menu Canvas/Daily Rewards/Screen/Close
# the language changes to Arabic: every language-bound label relabels at once, shaped
language ar
frames 1
dump
quit
)demo";

// The option values of one call, filled in while the command line is parsed and then passed down
// from Play to RunSession. An empty path means the option was not given.
struct PlayArgs {
  std::string profile;
  bool fresh = false;
  // A path, "-" for standard input, or empty for the embedded demo.
  std::string script;
  std::string events;
  bool realtime = false;
  std::string device = "default";
  std::string language;
  // RunSession takes the first character, so this must not be empty; the default and the member
  // check in AddPlayOptions see to that.
  std::string decimalSeparator = ".";
  std::string assets;
  bool quiet = false;
  std::string clock;
  std::string worldClock;
  bool listVerbs = false;
  std::string audioOut;
  std::string screenshots;
  std::string contactSheet;
  Engine::UI::Render::ContactSheet* sheet = nullptr;  // while the sessions run, when asked for
  uint32_t seed = Engine::Random::kDefaultSeed;
};

// --clock: "2027-03-01T08:30:00Z", with optional seconds' fraction and a UTC
// offset (+02:00) in place of Z; a date alone is midnight UTC.
Engine::TimePoint ParseClock(const std::string& text) {
  // The pointer p moves over the text part by part: date, time, fraction, zone. Each sscanf must
  // convert all its fields and also consume the exact width.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  long micro = 0;
  const char* p = text.c_str();
  // Always throws; the return type only lets callers write `return fail()`.
  auto fail = [&text]() -> Engine::TimePoint {
    throw CommandFailed("--clock takes an ISO-8601 UTC time such as 2027-03-01T08:30:00Z, got '" + text +
                        "'");
  };
  // %n stores how many characters were read and does not count in the result. Asking for 10
  // refuses unpadded dates: 2027-3-1 converts three numbers but consumes only 8.
  if (std::sscanf(p, "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3 || consumed != 10) return fail();
  p += consumed;
  int offsetMinutes = 0;
  // Once a time is given, Z or an offset has to follow it; only a bare date may stop before this.
  if (*p == 'T' || *p == ' ') {
    if (std::sscanf(p + 1, "%2d:%2d:%2d%n", &hour, &minute, &second, &consumed) != 3 || consumed != 8)
      return fail();
    p += 1 + consumed;
    if (*p == '.') {
      // Digits past the sixth are counted but dropped, so .1234567 keeps 123456. Fewer are padded
      // with zeros: .25 gives 25, then 250000 microseconds.
      int digits = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p, ++digits)
        if (digits < 6) micro = micro * 10 + (*p - '0');
      if (digits == 0) return fail();
      for (; digits < 6; ++digits)
        micro *= 10;
    }
    if (*p == 'Z') {
      ++p;
    } else if (*p == '+' || *p == '-') {
      int oh = 0, om = 0;
      if (std::sscanf(p + 1, "%2d:%2d%n", &oh, &om, &consumed) != 2 || consumed != 5 || oh > 23 || om > 59)
        return fail();
      offsetMinutes = (oh * 60 + om) * (*p == '-' ? -1 : 1);
      p += 1 + consumed;
    } else {
      return fail();
    }
  }
  // The text has to end here, so anything after the zone is refused. So is a leap second written
  // as :60.
  if (*p != '\0' || hour > 23 || minute > 59 || second > 59 || year < 1970) return fail();
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Refuses a month or day of 0 and days the month does not have, such as 2027-02-29.
  if (!date.ok()) return fail();
  // A zone ahead of UTC has a positive offset, which is subtracted: 08:30+02:00 is 8 hours plus 30
  // - 120 minutes, or 06:30 UTC. The sum is made on a time point, so crossing midnight moves the
  // date correctly.
  return std::chrono::sys_days(date) + std::chrono::hours(hour) +
         std::chrono::minutes(minute - offsetMinutes) + std::chrono::seconds(second) +
         std::chrono::microseconds(micro);
}

// The standard output after the session: every line of the timeline must have
// reached it.
void CheckTimeline() {
  // Cleared first so that the message cannot name an error left by an earlier call. A stream can
  // fail without setting errno; EIO is reported then.
  errno = 0;
  // By default std::cout hands its characters to stdout, whose own buffer needs the second flush.
  // A failed write leaves the stream's error state set, so a line lost early in the session is
  // noticed here as well.
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0)
    throw CommandFailed(fmt::format("cannot write the timeline: {}", std::strerror(errno ? errno : EIO)), 3);
}

// Closes by hand because the destructor would also flush the buffer but drop any failure. An
// earlier failed write still shows in the stream's state. Without --events the pointer is null and
// nothing happens.
void CloseEvents(std::unique_ptr<std::ofstream>& events, const std::string& name) {
  if (!events) return;
  errno = 0;
  events->close();
  if (!*events)
    throw CommandFailed(
        fmt::format("cannot write the events file {}: {}", name, std::strerror(errno ? errno : EIO)), 3);
}

// Plays one script on one profile. A stopped session comes back as a nonzero code with its reason
// in `error`, not as an exception raised here, so the caller can finish its output files first.
// `events` and `audio` are borrowed and may be null; the demo passes the same ones to both runs.
int RunSession(const PlayArgs& args, const std::filesystem::path& profile, bool fresh, std::istream& script,
               const std::string& scriptName, std::ostream* events, Engine::Audio::AudioRender* audio,
               std::string& error) {
  SessionOptions options;
  options.profile = profile;
  options.fresh = fresh;
  options.realtime = args.realtime;
  options.device = args.device;
  options.language = args.language;
  options.decimalSeparator = args.decimalSeparator.front();
  options.assets = args.assets;
  options.timeline = args.quiet ? nullptr : &std::cout;
  options.events = events;
  options.audio = audio;
  options.screenshots = args.screenshots;
  options.contactSheet = args.sheet;
  // Left unset without --clock, so the session's default applies. PlayAll has already refused
  // malformed text, and parsing it again for each run gives both demo runs the same start.
  if (!args.clock.empty()) options.clock = ParseClock(args.clock);
  options.worldClockUrl = args.worldClock;
  Session session(options);
  const int code = session.Run(script, scriptName);
  error = session.Error();
  return code;
}

// Called once after the last run, since the demo's two runs share one renderer. Null means no
// sound file was asked for. Failure gives exit code 3, as for the timeline.
void WriteAudio(const Engine::Audio::AudioRender* audio, const std::string& name) {
  if (!audio) return;
  std::string problem;
  if (!WriteWav(name, audio->Samples(), audio->SampleRate(), problem))
    throw CommandFailed(fmt::format("cannot write the sound file {}: {}", name, problem), 3);
}

void ListVerbs() {
  // Name and syntax are joined first and padded as one to 36 characters, so the help texts line
  // up. A longer pair is not cut; it pushes its help to the right.
  for (const Verb& v : VerbTable::All())
    std::cout << fmt::format("{:<36} {}\n", fmt::format("{} {}", v.name, v.syntax), v.help);
}

void PlayAll(const PlayArgs& args);

// Pictures: the directory made before anything runs, the sheet written after.
void Play(PlayArgs args) {
  if (args.listVerbs) {
    ListVerbs();
    CheckTimeline();
    return;
  }
  std::error_code ec;
  // create_directories returns false both on failure and when the directory already exists; only
  // the error code tells the two apart.
  if (!args.screenshots.empty() && !std::filesystem::create_directories(args.screenshots, ec) && ec)
    throw CommandFailed("cannot make the screenshots directory " + args.screenshots + ": " + ec.message());
  Engine::UI::Render::ContactSheet sheet;
  // `args` is Play's own copy, so the caller's never holds this pointer to a local. The sheet
  // outlives the sessions because PlayAll returns before it goes out of scope.
  if (!args.contactSheet.empty()) args.sheet = &sheet;
  PlayAll(args);
  std::string error;
  // Reached only when PlayAll returns normally: a stopped session throws from there, and no sheet
  // is written.
  if (args.sheet && !sheet.Write(args.contactSheet, error)) throw CommandFailed(error, 3);
}

// Plays either the given script once or the demo's two scripts in a row. Both paths end in the
// same order: finish the output files, check the timeline, and only then report a session that
// stopped.
void PlayAll(const PlayArgs& args) {
  // Has to come before the events file is opened below, because opening truncates it.
  if (!args.clock.empty()) ParseClock(args.clock);  // refused before anything runs
  Engine::Log::SetDefaultSinkEnabled(false);        // the timeline prints the log
  Engine::Random::SetDefaultSeed(args.seed);        // every run of this process draws the same numbers
  std::unique_ptr<std::ofstream> events;
  if (!args.events.empty()) {
    events = std::make_unique<std::ofstream>(args.events, std::ios::trunc);
    if (!*events) throw CommandFailed("cannot write the events file " + args.events);
  }

  std::unique_ptr<Engine::Audio::AudioRender> audio;
  if (!args.audioOut.empty()) audio = std::make_unique<Engine::Audio::AudioRender>();

  if (!args.script.empty()) {
    const std::filesystem::path profile =
        args.profile.empty() ? Engine::ProfileDirectory::Default() : std::filesystem::path(args.profile);
    int code;
    std::string error;
    if (args.script == "-") {
      code = RunSession(args, profile, args.fresh, std::cin, "stdin", events.get(), audio.get(), error);
    } else {
      std::error_code ec;
      // On Linux an ifstream opens a directory without complaint and fails only when read, which
      // would look like an empty script. If the check itself fails, the path counts as no
      // directory and the open below reports it.
      if (std::filesystem::is_directory(args.script, ec))
        throw CommandFailed("the script " + args.script + " is a directory, not a file");
      std::ifstream in(args.script);
      if (!in) throw CommandFailed("cannot read the script " + args.script);
      code = RunSession(args, profile, args.fresh, in, args.script, events.get(), audio.get(), error);
    }
    // Finished before the exit code is looked at, so a script that stopped still leaves its events
    // and sound. A failure to write them is thrown first and takes the place of the session's own
    // code.
    CloseEvents(events, args.events);
    WriteAudio(audio.get(), args.audioOut);
    if (!args.quiet) CheckTimeline();
    // The line and the reason, also with --quiet (the timeline then shows nothing).
    if (code != 0) throw CommandFailed("the session stopped: " + error, code);
    return;
  }

  // The embedded demo plays on its own fresh profile unless one is named.
  std::filesystem::path profile = args.profile;
  std::filesystem::path temporary;
  if (profile.empty()) {
    // The process id keeps demos that run at the same time in separate directories. `temporary`
    // stays empty for a named profile, which is how the clean-up below knows to leave that one
    // alone.
    temporary = std::filesystem::temp_directory_path() / fmt::format("motorway-demo-{}", ::getpid());
    profile = temporary;
  }
  // Printed even with --quiet, so the demo checks standard output at the end in either case,
  // unlike the script path.
  std::cout << "== first run (fresh profile " << profile.string() << ")\n";
  std::istringstream first(kDemoFirstRun);
  std::string error;
  // `fresh` is true here whatever --fresh says, so a profile named with --profile is also started
  // from an empty store.
  int code = RunSession(args, profile, true, first, "demo", events.get(), audio.get(), error);
  // The second script checks what the first one left, so it runs only after a success and with
  // `fresh` false. `code` and `error` then hold the result of the last run played.
  if (code == 0) {
    std::cout << "== second run (same profile)\n";
    std::istringstream second(kDemoSecondRun);
    code = RunSession(args, profile, false, second, "demo", events.get(), audio.get(), error);
  }
  // Done before the outputs are closed, since those calls can throw and would leave the directory
  // behind. With an error code passed in, a failed removal is ignored and does not hide the
  // session's result.
  if (!temporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporary, ignored);
  }
  CloseEvents(events, args.events);
  WriteAudio(audio.get(), args.audioOut);
  CheckTimeline();
  if (code != 0) throw CommandFailed("the demo session failed: " + error, code);
}

// CLI11 keeps references to the fields bound here and fills them after this function has returned.
// The callback's copy of the shared pointer keeps the object alive until then.
void AddPlayOptions(CLI::App& sub) {
  auto args = std::make_shared<PlayArgs>();
  sub.add_option("--profile", args->profile, "Profile directory (default: the per-user data directory)");
  sub.add_flag("--fresh", args->fresh, "Start from an empty store");
  sub.add_option("--script", args->script, "Script file to follow, - for standard input (default: the demo)");
  sub.add_option("--events", args->events, "Write every event as a JSON line to this file");
  sub.add_flag("--realtime", args->realtime, "Pace frames to the wall clock");
  // Other values are refused during parsing, before the callback runs, so no session is started
  // with them.
  sub.add_option("--device", args->device, "Device figures: default, low or high")
      ->check(CLI::IsMember({"default", "low", "high"}));
  sub.add_option("--language", args->language, "Language of a fresh profile: en or ar")
      ->check(CLI::IsMember({"en", "ar"}));
  sub.add_option("--decimal-separator", args->decimalSeparator,
                 "Decimal separator of the device culture: . (the invariant culture, default) or ,")
      ->check(CLI::IsMember({".", ","}));
  sub.add_option("--assets", args->assets, "Directory whose settings assets replace the built-in ones");
  sub.add_flag("--quiet", args->quiet, "Print no timeline");
  sub.add_option("--clock", args->clock,
                 "Device clock at start, ISO-8601 UTC (default 2027-01-01T00:00:00Z, so timelines replay)");
  sub.add_option("--world-clock", args->worldClock,
                 "World-clock service of the daily rewards (default: one of the session's own on 127.0.0.1)");
  sub.add_flag("--list-verbs", args->listVerbs, "List the script verbs and exit");
  sub.add_option("--audio-out", args->audioOut,
                 "Render the session's sound (each clip a tone) to this WAV file; the demo's two runs follow "
                 "each other");
  sub.add_option("--screenshots", args->screenshots,
                 "Write a PNG to this directory each time a scene, panel or popup comes up");
  sub.add_option("--contact-sheet", args->contactSheet, "Write all pictures of the session on one PNG sheet");
  sub.add_option("--seed", args->seed, "Seed of the random numbers of each run (default: a fixed one)");
  // Runs inside main's app.parse once the options are filled in. A CommandFailed thrown by Play
  // passes through the parser to main, which prints it and returns its exit code.
  sub.callback([args] { Play(*args); });
}

// Constructing this object before main puts the command in the registry; that is its whole use.
const Command kPlay{"play", "Play the game headless, following a script", &AddPlayOptions};

}  // namespace
}  // namespace Motorway
