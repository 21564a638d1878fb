// Script verbs of the race: start one from the main menu's Play panel as tapping
// its Start does, drive the player's car (the controls' values as the touch
// buttons or a pad would set them), let race time pass, and end the race through
// the racing package's game-over flow.
#include "session.h"
#include "verb.h"

#include "content/race_flow.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/world.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Motorway {
namespace {

using Engine::Racing::CarController;
using Engine::Racing::PlayerHandler;
using Engine::Racing::RaceState;

constexpr double kLongestRaceWait = 3600;  // seconds of race time, one line

// The race on, or the error why there is none.
PlayerHandler* RaceOn(Session& s, const ScriptLine& line, int& code) {
  Content::RaceDirector* director = Content::RaceDirector::Current();
  PlayerHandler* player = director ? director->player : nullptr;
  if (!player) code = s.Fail(line.verb + ": no race is on (the race scene is not up)");
  return player;
}

CarController* CarOn(Session& s, const ScriptLine& line, int& code) {
  PlayerHandler* player = RaceOn(s, line, code);
  if (!player) return nullptr;
  if (!player->car) code = s.Fail(line.verb + ": the race has no car to drive");
  return player->car;
}

// One value of [lo, hi] as the only word of the line.
std::optional<float> Value(Session& s, const ScriptLine& line, double lo, double hi, int& code) {
  std::string why;
  const std::optional<double> v =
      line.tokens.size() == 1 ? ParseDecimal(line.tokens[0].text, lo < 0, why) : std::nullopt;
  if (!v || *v < lo || *v > hi) {
    code = s.Fail(
        fmt::format("{} takes a value from {:g} to {:g}, got {}", line.verb, lo, hi, Quote(line.argument)));
    return std::nullopt;
  }
  return static_cast<float>(*v);
}

int Start(Session& s, const ScriptLine& line) {
  const std::optional<Engine::Racing::GameMode> mode =
      line.tokens.size() == 1 ? Content::ParseGameMode(line.tokens[0].text) : std::nullopt;
  if (!mode)
    return s.Fail("race start takes OneWay, TwoWay, TimeAttack or Bomb, got " + Quote(line.argument));
  auto* starter = s.World().FindFirstActive<Content::RaceStarter>();
  if (!starter) return s.Fail("race start: the main menu's Play panel is not up");
  if (starter->IsLoading()) return s.Fail("race start: a race is already loading");
  s.Record(Engine::EventKind::Input, {{"text", "race start " + line.argument}});
  starter->ChooseMode(*mode);
  starter->StartRace();
  s.Frames(1);
  return 0;
}

int Throttle(Session& s, const ScriptLine& line) {
  int code = 0;
  const std::optional<float> v = Value(s, line, 0, 1, code);
  if (!v) return code;
  CarController* car = CarOn(s, line, code);
  if (!car) return code;
  car->throttleInput = *v;
  s.Record(Engine::EventKind::Input, {{"text", fmt::format("race throttle {:g}", *v)}});
  return 0;
}

int Brake(Session& s, const ScriptLine& line) {
  int code = 0;
  const std::optional<float> v = Value(s, line, 0, 1, code);
  if (!v) return code;
  CarController* car = CarOn(s, line, code);
  if (!car) return code;
  car->brakeInput = *v;
  s.Record(Engine::EventKind::Input, {{"text", fmt::format("race brake {:g}", *v)}});
  return 0;
}

int Steer(Session& s, const ScriptLine& line) {
  int code = 0;
  const std::optional<float> v = Value(s, line, -1, 1, code);
  if (!v) return code;
  CarController* car = CarOn(s, line, code);
  if (!car) return code;
  car->steerInput = *v;
  s.Record(Engine::EventKind::Input, {{"text", fmt::format("race steer {:g}", *v)}});
  return 0;
}

int Lane(Session& s, const ScriptLine& line) {
  if (line.argument != "left" && line.argument != "right")
    return s.Fail("race lane takes left or right, got " + Quote(line.argument));
  int code = 0;
  CarController* car = CarOn(s, line, code);
  if (!car) return code;
  car->ChangeLane(line.argument == "left" ? -1 : 1);
  s.Record(Engine::EventKind::Input, {{"text", "race lane " + line.argument}});
  return 0;
}

// Frames until `seconds` of race time have passed, or the race stops running
// (over, paused, or waiting on its continue offer).
int Wait(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<double> seconds =
      line.tokens.size() == 1 ? ParseDuration(line.tokens[0].text, false, false, why) : std::nullopt;
  if (!seconds || *seconds <= 0 || *seconds > kLongestRaceWait)
    return s.Fail(fmt::format("race wait takes seconds of race time above 0 and up to {:g}, got {}",
                              kLongestRaceWait, Quote(line.argument)));
  int code = 0;
  PlayerHandler* player = RaceOn(s, line, code);
  if (!player) return code;
  Engine::Handle<PlayerHandler> handle(player);
  // A race that has not taken its first step yet starts in the first frame; one
  // that is over or waits on its continue offer has no race time to pass.
  if (player->State() == RaceState::Paused)
    return s.Fail("race wait: the race is paused; no race time passes until it resumes");
  const double until = player->Model().Time() + *seconds;
  // Frames of game time at the session's rate, with room for the race's own steps;
  // the cap only stops a race that no longer advances.
  const auto most = static_cast<int64_t>(std::ceil(*seconds / s.World().FrameTime())) + 30;
  for (int64_t f = 0; f < most && handle; ++f) {
    const RaceState state = handle->State();
    if (state != RaceState::Racing && state != RaceState::NotStarted) break;
    if (state == RaceState::Racing && handle->Model().Time() + 1e-9 >= until) break;
    s.Frames(1);
    if (s.World().QuitRequested()) break;
  }
  return 0;
}

int End(Session& s, const ScriptLine& line) {
  if (!line.argument.empty()) return s.Fail("race end takes nothing, got " + Quote(line.argument));
  int code = 0;
  PlayerHandler* player = RaceOn(s, line, code);
  if (!player) return code;
  if (player->State() == RaceState::Over) return s.Fail("race end: the race is already over");
  s.Record(Engine::EventKind::Input, {{"text", "race end"}});
  player->EndGame();
  s.Frames(1);
  return 0;
}

const VerbRegistration kRace{{
    {"race start", "OneWay | TwoWay | TimeAttack | Bomb",
     "choose the mode on the Play panel and start the race, as its Start button does", &Start},
    {"race throttle", "0..1", "hold the race car's throttle at a value", &Throttle},
    {"race brake", "0..1", "hold the race car's brake at a value", &Brake},
    {"race steer", "-1..1",
     "hold the race car's steering (-1 left, 1 right; 0 gives it back to the lane assist)", &Steer},
    {"race lane", "left | right", "change one lane, as the lane buttons do", &Lane},
    {"race wait", "SECONDS", "run frames until that much race time passed or the race stops running", &Wait},
    {"race end", "", "end the race through the game-over flow", &End},
}};

}  // namespace
}  // namespace Motorway
