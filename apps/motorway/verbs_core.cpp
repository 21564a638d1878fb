// Script verbs of time and the application: frames, waits, the device clock, the
// phone's sleep, application events, the language setting and the object dump.
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"

#include "settings/game_settings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

namespace Motorway {
namespace {

// Far below the largest int, about 2.1e9, so the casts to int in the handlers below cannot
// overflow: a longest wait of 1e6 s at 30 frames per second is 3e7 frames.
constexpr double kMostFrames = 1e7;
constexpr double kLongestWait = 1e6;        // seconds
// In microseconds this is 1e17, which still fits the int64_t that MoveClock and Sleep convert to.
constexpr double kLongestClockMove = 1e11;  // seconds, at a time and in all: the clock stays in the calendar
constexpr double kLongestSleep = 1e9;       // seconds, about 31 years

// A missing or second token leaves n empty, so it ends in the same error as a bad number.
int Frames(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<double> n =
      line.tokens.size() == 1 ? ParseDecimal(line.argument, false, why) : std::nullopt;
  // The floor test refuses fractions: 2.5 differs from its floor 2. The emptiness test must come
  // first, because the others dereference n.
  if (!n || *n != std::floor(*n) || *n > kMostFrames)
    return s.Fail(fmt::format("frames takes a whole number of frames up to {}, got {}", kMostFrames,
                              Quote(line.argument)));
  s.Frames(static_cast<int>(*n));
  return 0;
}

// Turns seconds into whole frames and rounds up, so at least the asked time passes.
int Wait(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<double> seconds =
      line.tokens.size() == 1 ? ParseDuration(line.argument, false, false, why) : std::nullopt;
  if (!seconds || *seconds > kLongestWait)
    return s.Fail(
        fmt::format("wait takes a duration up to {} s, got {}", kLongestWait, Quote(line.argument)));
  // Taking 1e-6 off before rounding up absorbs division error: 3.5 s at 30 frames per second is
  // 105 frames, and a quotient of 105.0000001 would otherwise become 106. A wait of 0 runs no
  // frame.
  s.Frames(static_cast<int>(std::ceil(*seconds / s.World().FrameTime() - 1e-6)));
  return 0;
}

// Moves the device clock by `seconds` unless the script's moves would take it past
// kLongestClockMove in all; false when refused.
bool MoveClock(Session& s, double seconds) {
  // The limit is on the net move, so going back frees room again. A refusal leaves both the total
  // and the clock untouched.
  if (std::fabs(s.clockMoved + seconds) > kLongestClockMove) return false;
  s.clockMoved += seconds;
  s.World().clock.Advance(std::chrono::microseconds(static_cast<int64_t>(std::llround(seconds * 1e6))));
  return true;
}

// Moves only the device clock: no frame runs and real time stays, unlike wait and sleep.
int Clock(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<double> seconds =
      line.tokens.size() == 1 ? ParseDuration(line.argument, true, true, why) : std::nullopt;
  // Tells bad syntax from a number that is too large by the text ParseDuration leaves in why, so
  // this literal must match its wording. With the wrong number of tokens why stays empty and the
  // syntax message is used.
  if (!seconds && why != "out of range")
    return s.Fail("clock takes +N or -N with d, h, m or s, got " + Quote(line.argument));
  // MoveClock stands last because it changes the clock; the tests before it must have passed by
  // then.
  if (!seconds || std::fabs(*seconds) > kLongestClockMove || !MoveClock(s, *seconds))
    return s.Fail(fmt::format("clock moves at most {} seconds at a time and in all, got {}",
                              kLongestClockMove, Quote(line.argument)));
  s.Record(Engine::EventKind::Clock, {{"text", "device clock moved " + line.argument}});
  return 0;
}

// The phone sleeps: real time and the device clock run on, no frame runs. The
// next frame's routines see the time that passed.
int Sleep(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<double> seconds =
      line.tokens.size() == 1 ? ParseDuration(line.argument, false, false, why) : std::nullopt;
  if (!seconds || *seconds > kLongestSleep)
    return s.Fail(
        fmt::format("sleep takes a duration up to {} s, got {}", kLongestSleep, Quote(line.argument)));
  Engine::World& world = s.World();
  const double before = world.time.realtimeSinceStartup;
  // Adds the size of the script's clock moves, the real time so far and this sleep. After a move
  // of 9.99e10 s, a sleep of 1e9 s is refused, since 1.009e11 is over the limit.
  if (std::fabs(s.clockMoved) + before + *seconds > kLongestClockMove)
    return s.Fail("sleep would take the device clock past the calendar, got " + Quote(line.argument));
  s.Record(Engine::EventKind::App, {{"text", fmt::format("device asleep for {} s", *seconds)}});
  world.time.realtimeSinceStartup = before + *seconds;
  // SetElapsed is given the whole real time since startup, not the length of the sleep, while
  // Advance in MoveClock is given a difference. Real time must therefore be updated first.
  world.clock.SetElapsed(
      std::chrono::microseconds(static_cast<int64_t>(std::llround(world.time.realtimeSinceStartup * 1e6))));
  s.Record(Engine::EventKind::App, {{"text", "device awake"}});
  return 0;
}

// Arguments other than the two codes are refused first, so the choice below can treat whatever is
// not "ar" as English.
int Language(Session& s, const ScriptLine& line) {
  const std::string& arg = line.argument;
  if (arg != "en" && arg != "ar") return s.Fail("language takes en or ar, got " + Quote(arg));
  s.Record(Engine::EventKind::Input, {{"text", "language " + arg}});
  // Written as the settings panel writes it: language-bound labels relabel at once.
  Marlo::GameSettings::SetSelectedLanguage(arg == "ar" ? Marlo::Language::Arabic : Marlo::Language::English);
  return 0;
}

// Shared refusal for the verbs without an argument; they return its code and do nothing else.
int NoArgument(Session& s, const ScriptLine& line) {
  return s.Fail(line.verb + " takes nothing, got " + Quote(line.argument));
}

// Runs no frame itself; frames asked for by later lines run with the application paused, until
// resume.
int Pause(Session& s, const ScriptLine& line) {
  if (!line.argument.empty()) return NoArgument(s, line);
  s.World().SetApplicationPaused(true);
  s.Record(Engine::EventKind::App, {{"text", "application paused"}});
  return 0;
}

int Resume(Session& s, const ScriptLine& line) {
  if (!line.argument.empty()) return NoArgument(s, line);
  s.World().SetApplicationPaused(false);
  s.Record(Engine::EventKind::App, {{"text", "application resumed"}});
  return 0;
}

// Records no event here, unlike pause and resume; the session's own Quit does the work.
int Quit(Session& s, const ScriptLine& line) {
  if (!line.argument.empty()) return NoArgument(s, line);
  s.Quit();
  return 0;
}

int Dump(Session& s, const ScriptLine& line) {
  if (!line.argument.empty()) return NoArgument(s, line);
  s.Dump();
  return 0;
}

// The handlers are local to this file, so a verb is reachable only through its row here: name,
// argument form, help text, function.
const VerbRegistration kCore{{
    {"frames", "N", "run N frames (30 per second)", &Frames},
    {"wait", "DURATION", "run frames for a duration: 3.5, 3.5s, 2m, 1h, 1d", &Wait},
    {"sleep", "DURATION", "the phone sleeps: real time and the device clock pass, no frame runs", &Sleep},
    {"clock", "+DURATION | -DURATION", "move the device clock: +24h, -30m (unit d, h, m or s)", &Clock},
    {"language", "en | ar", "write the language setting", &Language},
    {"pause", "", "the application is paused", &Pause},
    {"resume", "", "the application resumes", &Resume},
    {"quit", "", "the application quits; the script ends", &Quit},
    {"dump", "", "print the live object tree", &Dump},
}};

}  // namespace
}  // namespace Motorway
