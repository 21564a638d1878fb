// `motorway race`: one race run headless on the racing package, following a
// script of the driver's controls, at 30 frames per second of game time. It
// prints the race statistics and what the results would pay, and can plot speed,
// score and events over time into a PNG.
//
// Script lines (one per line; blank lines and lines starting with # are skipped):
//   throttle 0..1   brake 0..1   steer -1..1   lane left|right   wait SECONDS   end
// The whole script is read and checked before the race starts; a bad line stops
// the command naming the file, the line and the reason. The race ends at `end`,
// at the end of the script, or when the race itself ends (a crash, the bomb, the clock).
#include "command.h"
#include "file_output.h"
#include "race_plot.h"
#include "script_args.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Motorway {
namespace {

using namespace Engine::Racing;

constexpr float kFrameTime = 1.0f / 30.0f;
// Bounds a single wait to 108000 frames. A longer drive takes several wait lines, since the limit
// is per line and not per script.
constexpr double kLongestWait = 3600;  // s, one line

enum class Action { Throttle, Brake, Steer, Lane, Wait, End };
// One checked script line. For throttle, brake and steer, value is the control setting; for wait
// it is seconds; for end it stays 0.
struct Line {
  Action action;
  double value = 0;  // Lane: -1 left, +1 right
  int number = 0;    // in the file
};

struct RaceArgs {
  uint32_t seed = Engine::Random::kDefaultSeed;
  std::string mode = "one-way";
  std::string script;
  std::string plot;
  int traffic = 40;
};

// An unlisted name falls through to OneWay rather than failing, so this relies on the IsMember
// check on --mode. A new mode has to be added in both places.
GameMode ModeOf(const std::string& name) {
  if (name == "two-way") return GameMode::TwoWay;
  if (name == "time-attack") return GameMode::TimeAttack;
  if (name == "bomb") return GameMode::Bomb;
  return GameMode::OneWay;
}

// Turns the words of one line into a Line. Failure is told only through why: the returned Line is
// then incomplete and must not be used. The caller passes at least one word and an empty why,
// because words[0] is read at once and an old reason would look like a new failure.
Line ParseLine(const std::vector<ScriptToken>& words, int number, std::string& why) {
  Line line{Action::End, 0, number};
  const std::string& verb = words[0].text;
  auto one = [&]() -> bool {
    if (words.size() == 2) return true;
    why = fmt::format("{} takes one value", verb);
    return false;
  };
  // Reads words[1] as a number with both ends of the range allowed. The checks run in order (word
  // count, number, range), so why holds the first reason that applies and line.value is set only
  // on success.
  auto number01 = [&](double lo, double hi) -> bool {
    if (!one()) return false;
    const std::optional<double> v =
        ParseDecimal(words[1].text, true, why);  // a sign out of range is told by the range
    if (!v) {
      why = fmt::format("{}: {} {}", verb, Quote(words[1].text), why);
      return false;
    }
    if (*v < lo || *v > hi) {
      why = fmt::format("{} takes a value from {:g} to {:g}, not {}", verb, lo, hi, words[1].text);
      return false;
    }
    line.value = *v;
    return true;
  };
  if (verb == "throttle") {
    line.action = Action::Throttle;
    number01(0, 1);
  } else if (verb == "brake") {
    line.action = Action::Brake;
    number01(0, 1);
  } else if (verb == "steer") {
    line.action = Action::Steer;
    number01(-1, 1);
  } else if (verb == "lane") {
    line.action = Action::Lane;
    // The count check has to come first, because a bare "lane" has no words[1] to compare.
    if (one()) {
      if (words[1].text == "left")
        line.value = -1;
      else if (words[1].text == "right")
        line.value = 1;
      else
        why = fmt::format("lane takes left or right, not {}", Quote(words[1].text));
    }
  } else if (verb == "wait") {
    line.action = Action::Wait;
    // The range accepts 0, so zero is refused here separately. The && keeps the range message for
    // "wait -1" from being overwritten, while "wait 0" passes number01 and gets this reason.
    if (number01(0, kLongestWait) && line.value <= 0) why = "wait takes a number of seconds above 0";
  } else if (verb == "end") {
    if (words.size() != 1) why = "end takes no value";
  } else {
    why = fmt::format("unknown line {}; a race script knows throttle, brake, steer, lane, wait and end",
                      Quote(verb));
  }
  return line;
}

// Returns the lines in file order, or throws CommandFailed at the first bad one. An empty script
// gives an empty list, and the race then runs for its starting frame alone.
std::vector<Line> ReadScript(const std::string& path) {
  std::istringstream in(ReadWholeFile(path));
  std::vector<Line> lines;
  std::string text;
  std::vector<ScriptToken> words;
  bool ended = false;
  // The number also advances over blank and comment lines, so messages match what an editor shows.
  for (int number = 1; std::getline(in, text); ++number) {
    // getline strips only the newline. Without this, a file with CRLF endings would leave a
    // carriage return glued to the last word, and "lane left" would be refused.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::string why;
    if (!Tokenize(text, words, why)) throw CommandFailed(fmt::format("{}:{}: {}", path, number, why));
    if (words.empty() || words[0].text.starts_with("#")) continue;
    // Tested after the skip above, so blank lines and comments may still follow end, but another
    // command, even a second end, may not.
    if (ended) throw CommandFailed(fmt::format("{}:{}: nothing may follow end", path, number));
    Line line = ParseLine(words, number, why);
    if (!why.empty()) throw CommandFailed(fmt::format("{}:{}: {}", path, number, why));
    ended = line.action == Action::End;
    lines.push_back(line);
  }
  return lines;
}

// The World of one race: made current for its life, as a run's World is.
struct RaceWorld {
  // The member world is fully built before this body runs, so the pointer handed over already
  // refers to a complete World.
  RaceWorld() { Engine::World::SetCurrent(&world); }
  // Runs before the member world is destroyed, so the current pointer is cleared while its target
  // still exists. This also holds when an exception leaves Run.
  ~RaceWorld() { Engine::World::SetCurrent(nullptr); }
  Engine::World world;
};

// The order of the tests decides the answer. A race that is not over can only have stopped because
// the script did, a crash wins over an empty bomb, and the clock is what remains.
const char* HowItEnded(const PlayerHandler& player) {
  const RaceModel& m = player.Model();
  if (!m.IsOver()) return "the script ended";
  if (m.IsCrashed()) return "crashed";
  // The mode is tested too, so a health of zero in another mode is not reported as an explosion.
  if (m.Statistics().bombHealth <= 0 && m.Setup().mode == GameMode::Bomb) return "the bomb went off";
  return "the time ran out";
}

// Sets up the world, plays the script against it and reports. After the starting step only wait
// lines advance game time; the control lines just set inputs for the frames that follow.
void Run(const RaceArgs& a) {
  // Comes before any global state is touched, so a bad script throws with the log sink, the seed
  // and the current world unchanged.
  const std::vector<Line> script = ReadScript(a.script);
  Engine::Log::SetDefaultSinkEnabled(false);
  // Set before the world and its objects exist, so that nothing in the race can draw a number
  // under another default seed.
  Engine::Random::SetDefaultSeed(a.seed);
  RaceWorld race;
  Engine::World& world = race.world;
  world.SetFrameTime(kFrameTime);
  PlayerHandler::SetSelectedMode(ModeOf(a.mode));

  Engine::SceneObject* carObject = world.CreateObject("Player Car");
  auto* car = carObject->AddComponent<CarController>();
  auto* player = carObject->AddComponent<PlayerHandler>();
  player->car = car;
  player->trafficCount = a.traffic;
  RacePlot plot;
  // Subscribed before the first Step so that events of the starting frame are caught. Events and
  // samples take their time from the same model clock, which keeps ticks and curves aligned in the
  // plot.
  player->OnRaceEvent += [&](RaceEventKind kind) {
    plot.events.push_back({player->Model().Time(), static_cast<int>(kind)});
  };
  auto sample = [&] {
    plot.samples.push_back({player->Model().Time(), player->speed, player->score, player->bombHealth});
  };
  world.Step();  // the race starts
  sample();

  for (const Line& line : script) {
    // Checked before each line, so once the race is over the remaining lines have no effect,
    // control changes included.
    if (player->State() != RaceState::Racing) break;
    switch (line.action) {
      case Action::Throttle:
        car->throttleInput = static_cast<float>(line.value);
        break;
      case Action::Brake:
        car->brakeInput = static_cast<float>(line.value);
        break;
      case Action::Steer:
        car->steerInput = static_cast<float>(line.value);
        break;
      case Action::Lane:
        car->ChangeLane(static_cast<int>(line.value));
        break;
      case Action::End:
        break;
      case Action::Wait: {
        // Rounds to whole frames. The float 1/30 is slightly too large, so 1 s divided by it gives
        // about 29.999998; lround makes that 30 where a plain cast would give 29. A wait of 0.01 s
        // gives 0.3 and runs no frame.
        const auto frames = static_cast<long>(std::lround(line.value / kFrameTime));
        // The state is tested before every frame, so a long wait stops with the race and adds no
        // samples after its last frame.
        for (long f = 0; f < frames && player->State() == RaceState::Racing; ++f) {
          world.Step();
          sample();
        }
        break;
      }
    }
    // The break inside the switch leaves only the switch; this one leaves the script loop.
    if (line.action == Action::End) break;
  }

  const CashMultipliers& cash = CarCatalogue::Instance().Multipliers;
  // Each part is rounded down on its own before the sum, so the printed parts add up exactly to
  // the printed total. With a multiplier of 10, a distance of 1.27 would pay 12.
  const int distanceCash = static_cast<int>(std::floor(player->distance * static_cast<float>(cash.Distance)));
  const int nearMissCash = player->nearMisses * cash.NearMiss;
  const int overspeedCash =
      static_cast<int>(std::floor(player->highSpeedTotal * static_cast<float>(cash.Overspeed)));
  const int oppositeCash = static_cast<int>(
      std::floor(player->opposideDirectionTotal * static_cast<float>(cash.OppositeDirection)));
  std::printf("race: mode %s, seed %u, %d traffic cars: %s after %.1f s\n", a.mode.c_str(), a.seed, a.traffic,
              HowItEnded(*player), player->Model().Time());
  std::printf("score %.0f, distance %.3f km, near misses %d, high speed %.1f s, opposite direction %.1f s\n",
              std::floor(player->score), player->distance, player->nearMisses, player->highSpeedTotal,
              player->opposideDirectionTotal);
  std::printf("cash: %d + %d + %d + %d = %d\n", distanceCash, nearMissCash, overspeedCash, oppositeCash,
              distanceCash + nearMissCash + overspeedCash + oppositeCash);
  if (!a.plot.empty()) {
    plot.title = fmt::format("{} race, seed {}: {} after {:.1f} s, score {:.0f}, {} near misses", a.mode,
                             a.seed, HowItEnded(*player), player->Model().Time(), std::floor(player->score),
                             player->nearMisses);
    plot.showBomb = ModeOf(a.mode) == GameMode::Bomb;
    WriteRacePlot(a.plot, plot);
    std::printf("wrote %s\n", a.plot.c_str());
  }
}

void AddRaceOptions(CLI::App& sub) {
  // The options write into this object during parsing and the callback reads it later, both after
  // this function has returned. The callback's copy of the shared_ptr keeps it alive until then.
  auto a = std::make_shared<RaceArgs>();
  sub.add_option("--seed", a->seed,
                 "Seed of the run's random numbers: the same seed and script replay the race");
  sub.add_option("--mode", a->mode, "Game mode: one-way, two-way, time-attack or bomb")
      ->check(CLI::IsMember({"one-way", "two-way", "time-attack", "bomb"}));
  sub.add_option(
         "--script", a->script,
         "Race script: lines throttle 0..1, brake 0..1, steer -1..1, lane left|right, wait SECONDS, end")
      ->required();
  sub.add_option("--plot", a->plot, "Draw speed, score and events over time into this PNG");
  sub.add_option("--traffic", a->traffic, "Traffic cars on the road")->check(CLI::Range(0, 400));
  sub.callback([a] { Run(*a); });
}

const Command kRace{"race", "Run a race headless from a script and plot its rhythm", &AddRaceOptions};

}  // namespace
}  // namespace Motorway
