/*
 * Switches scenes behind a loading bar and a fade, and runs the race scene's pause, end and event
 * log from the player handler's events. RaceStarter hands the mode to PlayerHandler before the
 * switch begins. RaceDirector has to be enabled before its player spawns, since the spawn is what
 * subscribes it to that player's events and lets its summaries run. Back only asks the player to
 * pause or resume; the stopped clock, the panel and the banner follow from the events that come
 * back. Both ways end in SwitchScene, behind a flag that refuses a second start.
 */
#include "content/race_flow.h"

#include "ads/banner_ad_display.h"
#include "app/back_manager.h"
#include "app/black_fade.h"
#include "app/loading_screen.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "platform/log/log.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"

#include <fmt/core.h>

#include <cmath>

namespace Content {
namespace {

using Engine::Racing::GameMode;
using Engine::Racing::PlayerHandler;
using Engine::Racing::RaceEventKind;
using Engine::Racing::RaceState;
using Ease = Engine::Tweens::Ease;

constexpr float kInitialBar = 0.1f;
// A load held back before activation stops just below 0.9.
constexpr float kReadyProgress = 0.89f;
constexpr float kSwitchFadeIn = 0.1f;

struct ModeName {
  GameMode mode;
  const char* name;
};
// Read in both directions by the two lookups below. The Play panel also uses these names as object
// names and translation keys, so renaming one touches its caption too.
constexpr ModeName kModes[] = {{GameMode::OneWay, "OneWay"},
                               {GameMode::TwoWay, "TwoWay"},
                               {GameMode::TimeAttack, "TimeAttack"},
                               {GameMode::Bomb, "Bomb"}};

// Set by the director that was enabled last; a director clears it only while it is still the one
// stored, so an old one going away cannot wipe out its successor.
Engine::WorldLocal<RaceDirector*> gDirector;

// The order of the checks decides the answer: a crash in Bomb mode with the bomb's health at 0
// reads "crashed", not "bomb exploded". Whatever matches no check in a finished race reads "time
// up", so a new way of ending needs its own line here.
const char* HowItEnded(const PlayerHandler& player) {
  const Engine::Racing::RaceModel& m = player.Model();
  if (!m.IsOver()) return "ended";
  if (m.IsCrashed()) return "crashed";
  if (m.Setup().mode == GameMode::Bomb && m.Statistics().bombHealth <= 0) return "bomb exploded";
  return "time up";
}

}  // namespace

// A mode without an entry in the table reads as "OneWay", so callers can format the result without
// a null check.
const char* GameModeName(GameMode mode) {
  for (const ModeName& m : kModes)
    if (m.mode == mode) return m.name;
  return "OneWay";
}

// The match is exact, case included: "TwoWay" is found, "twoway" gives nullopt.
std::optional<GameMode> ParseGameMode(std::string_view name) {
  for (const ModeName& m : kModes)
    if (name == m.name) return m.mode;
  return std::nullopt;
}

// The name is taken by value because the routine reads it after its first wait, when a caller's
// string could be gone.
Engine::Routine SwitchScene(std::string name, float minimumLoadTime) {
  Engine::World& world = Engine::World::Current();
  Qor::Common::BlackFade::FadeOutOnSceneLoad.Set(true);
  LoadingScreen::ShowLoading(kInitialBar);
  // Gives the bar a frame to appear before the load is asked for.
  co_await Engine::Wait::NextFrame();
  std::shared_ptr<Engine::AsyncLoad> load = world.LoadSceneAsync(name);
  if (!load) {  // not in the build: the World has said so; the player stays where they are
    LoadingScreen::HideLoading();
    co_return;
  }
  load->SetAllowSceneActivation(false);
  // Refused only once the load exists, so the early return above leaves the back key as it was.
  Qor::BackManager::SetCanBack(false);  // the next scene gives the key back
  // The load goes on during this wait, so the two times overlap: with a minimum of 2 s, a load
  // ready after 0.5 s still takes 2 s, and one needing 5 s takes about 5, not 7. The bar stays at
  // kInitialBar until the wait is over.
  co_await Engine::Wait::RealSeconds(minimumLoadTime);
  for (;;) {
    LoadingScreen::UpdateFill(load->Progress());
    if (load->Progress() >= kReadyProgress) break;
    co_await Engine::Wait::NextFrame();
  }
  // The callback keeps its own share of the load, since the routine ends here without waiting for
  // the fade.
  Qor::Common::BlackFade::FadeIn([load] { load->SetAllowSceneActivation(true); }, kSwitchFadeIn,
                                 Ease::InOutSine);
}

// --- RaceStarter ------------------------------------------------------------------

void RaceStarter::ChooseMode(GameMode mode) {
  selectedMode = mode;
  Engine::EventStream::Emit(Engine::EventKind::Race, fmt::format("mode {} chosen", GameModeName(mode)));
}

bool RaceStarter::StartRace() {
  if (loading) return false;
  // Set before the routine starts, so a second tap on Start during the load is turned away.
  loading = true;
  PlayerHandler::SetSelectedMode(selectedMode);
  Engine::EventStream::Emit(
      Engine::EventKind::Race,
      Engine::EventFields{{"text", fmt::format("loading a {} race", GameModeName(selectedMode))},
                          {"mode", GameModeName(selectedMode)}});
  StartRoutine(SwitchScene(kRaceScene, MinimumLoadTime));
  return true;
}

// --- RaceDirector -----------------------------------------------------------------

RaceDirector* RaceDirector::Current() {
  return *gDirector;
}

void RaceDirector::OnEnable() {
  PlayerHandler::OnPlayerSpawned() +=
      Engine::Delegate<PlayerHandler*>::Target::Bind(this, &RaceDirector::OnPlayerSpawned);
  gDirector.Set(this);
}

void RaceDirector::OnDisable() {
  PlayerHandler::OnPlayerSpawned() -=
      Engine::Delegate<PlayerHandler*>::Target::Bind(this, &RaceDirector::OnPlayerSpawned);
  if (*gDirector == this) gDirector.Set(nullptr);
}

void RaceDirector::OnStart() {
  // The load refused the back key; the race takes it with a fallback of its own.
  Qor::BackManager::SetCanBack(true);
  Engine::Handle<RaceDirector> self(this);
  Qor::BackManager::SetLastBackCall([self] {
    if (self) self->Back();
  });
  ownsFallback = true;
  if (pausePanel) pausePanel->SetActive(false);
  if (raceOver) raceOver->SetActive(false);
}

void RaceDirector::OnDestroy() {
  // Not through Instance(): while the run ends that would make a new manager.
  if (ownsFallback && Qor::BackManager::HasInstance()) Qor::BackManager::SetLastBackCall(nullptr);
  if (*gDirector == this) gDirector.Set(nullptr);
  GetWorld().time.timeScale = 1;  // the race's stop does not outlive it
}

void RaceDirector::RemapReferences(const ReferenceMap& map) {
  map.Remap(player);
  map.Remap(banner);
  map.Remap(controls);
  map.Remap(pauseButton);
  map.Remap(pausePanel);
  map.Remap(raceOver);
  // After remapping, the player may be another one that this component has not subscribed to, and
  // the fallback has not been set by it. A flag left true would make it ignore its own player's
  // spawn.
  subscribed = false;
  ownsFallback = false;
}

void RaceDirector::OnPlayerSpawned(PlayerHandler* spawned) {
  // The spawn event is shared by all players, so others are filtered out; the flag keeps a
  // repeated spawn from binding the handlers twice and logging each event double.
  if (spawned != player || subscribed) return;
  subscribed = true;
  using Engine::Delegate;
  player->OnRaceEvent += Delegate<RaceEventKind>::Target::Bind(this, &RaceDirector::OnRaceEvent);
  player->OnPaused += Delegate<>::Target::Bind(this, &RaceDirector::OnPaused);
  player->OnResumed += Delegate<>::Target::Bind(this, &RaceDirector::OnResumed);
  player->OnGameOver += Delegate<PlayerHandler*>::Target::Bind(this, &RaceDirector::OnGameOver);
  const Engine::Racing::RaceSetup& setup = player->Model().Setup();
  const Engine::SceneObject* car = player->car ? player->car->GetSceneObject() : nullptr;
  const std::string carName = car ? car->Name() : std::string("(none)");
  Engine::EventStream::Emit(
      Engine::EventKind::Race,
      Engine::EventFields{
          {"text",
           fmt::format("race start: mode {}, seed {}, car {} (speed {}, handling {}, brake {}{})",
                       GameModeName(setup.mode), setup.seed, carName, setup.car.speedLevel,
                       setup.car.handlingLevel, setup.car.brakeLevel, setup.car.turbo ? ", turbo" : "")},
          {"event", "start"},
          {"mode", GameModeName(setup.mode)},
          {"seed", static_cast<int64_t>(setup.seed)},
          {"car", carName}});
  // The first summary comes one full interval into the race, not at time 0.
  nextSummary = SummaryEvery;
}

void RaceDirector::OnUpdate() {
  if (!subscribed || !player || player->State() != RaceState::Racing) return;
  // The 1e-9 absorbs rounding in the summed race time and has to stand in both comparisons, or a
  // summary taken a hair early would repeat on the next frame. After a long frame one summary
  // covers the gap: with an interval of 1, next at 3 and the time at 5.2, it logs once and moves
  // next to 6. An interval of 0 or less turns summaries off, and would otherwise keep the loop
  // from ending.
  if (SummaryEvery > 0 && player->Model().Time() + 1e-9 >= nextSummary) {
    Summary();
    while (nextSummary <= player->Model().Time() + 1e-9)
      nextSummary += SummaryEvery;
  }
}

void RaceDirector::Summary() {
  const PlayerHandler& p = *player;
  // The score is floored because the format rounds: 99.7 would show as 100 before it is reached.
  // The "score" field below keeps the unrounded value.
  std::string text =
      fmt::format("race {:.1f} s: {:.0f} km/h, lane {}, score {:.0f}, {:.3f} km, combo {}", p.Model().Time(),
                  p.speed, p.Model().TargetLane(), std::floor(p.score), p.distance, p.combo);
  if (p.Mode() == GameMode::TimeAttack) text += fmt::format(", {:.1f} s left", p.timeLeft);
  if (p.Mode() == GameMode::Bomb) text += fmt::format(", bomb {:.0f}", p.bombHealth);
  Engine::EventStream::Emit(Engine::EventKind::Race, Engine::EventFields{{"text", std::move(text)},
                                                                         {"event", "summary"},
                                                                         {"time", p.Model().Time()},
                                                                         {"speed", p.speed},
                                                                         {"lane", p.Model().TargetLane()},
                                                                         {"score", p.score}});
}

void RaceDirector::OnRaceEvent(RaceEventKind kind) {
  const PlayerHandler& p = *player;
  std::string text = fmt::format("race {:.3f} s: {}", p.Model().Time(), Engine::Racing::RaceEventName(kind));
  if (kind == RaceEventKind::NearMiss) text += fmt::format(" (combo {}, {} in all)", p.combo, p.nearMisses);
  Engine::EventStream::Emit(Engine::EventKind::Race,
                            Engine::EventFields{{"text", std::move(text)},
                                                {"event", Engine::Racing::RaceEventName(kind)},
                                                {"time", p.Model().Time()}});
}

void RaceDirector::OnPaused() {
  // Stopped here and not in Back, so a pause from any source that raises the player's event is
  // treated alike.
  GetWorld().time.timeScale = 0;
  if (pausePanel) pausePanel->SetActive(true);
  if (banner) banner->Hide();
  Engine::EventStream::Emit(Engine::EventKind::Race,
                            fmt::format("race paused at {:.3f} s", player->Model().Time()));
}

void RaceDirector::OnResumed() {
  GetWorld().time.timeScale = 1;
  if (pausePanel) pausePanel->SetActive(false);
  if (banner) banner->Show();
  Engine::EventStream::Emit(Engine::EventKind::Race,
                            fmt::format("race resumed at {:.3f} s", player->Model().Time()));
}

void RaceDirector::OnGameOver(PlayerHandler* ended) {
  // The race stands still behind its results; what follows runs in real time.
  GetWorld().time.timeScale = 0;
  if (pausePanel) pausePanel->SetActive(false);
  if (controls) controls->SetActive(false);
  if (pauseButton) pauseButton->SetActive(false);
  if (banner) banner->Hide();
  const PlayerHandler& p = *ended;
  Engine::EventStream::Emit(
      Engine::EventKind::Race,
      Engine::EventFields{
          {"text",
           fmt::format("race over ({}) after {:.3f} s: score {:.0f}, distance {:.3f} km, near misses {}, "
                       "high speed {:.1f} s, opposite direction {:.1f} s",
                       HowItEnded(p), p.Model().Time(), std::floor(p.score), p.distance, p.nearMisses,
                       p.highSpeedTotal, p.opposideDirectionTotal)},
          {"event", "over"},
          {"how", HowItEnded(p)},
          {"time", p.Model().Time()},
          {"score", p.score},
          {"distance", p.distance},
          {"nearMisses", p.nearMisses},
          {"highSpeedTotal", p.highSpeedTotal},
          {"opposideDirectionTotal", p.opposideDirectionTotal}});
  StartRoutine(ShowRaceOver());
}

Engine::Routine RaceDirector::ShowRaceOver() {
  // Real seconds, because OnGameOver has set the time scale to 0 and a scaled wait would never
  // finish.
  co_await Engine::Wait::RealSeconds(ResultsDelay);
  // The back key already works during the delay, as the state is Over; if it was used, the results
  // must not appear over the loading screen.
  if (raceOver && !leaving) {
    raceOver->SetActive(true);
    Engine::EventStream::Emit(Engine::EventKind::Panel, "race over: the way back to the menu is up");
  }
}

void RaceDirector::Back() {
  if (!player || leaving) return;
  switch (player->State()) {
    case RaceState::Racing:
      player->Pause();
      break;
    case RaceState::Paused:
      player->Resume();
      break;
    case RaceState::Over:
      BackToMenu();
      break;
    case RaceState::NotStarted:
    case RaceState::ContinueOffered:  // the offer's dialog answers the key itself
      break;
  }
}

void RaceDirector::BackToMenu() {
  // The race's state is not checked, so a caller may leave from a paused race as well; Back comes
  // here only when the race is over.
  if (leaving) return;
  leaving = true;
  GetWorld().time.timeScale = 1;  // the load's waits and fades run on
  Engine::EventStream::Emit(Engine::EventKind::Race, "leaving the race for the menu");
  StartRoutine(SwitchScene(kMainMenuScene, MinimumLoadTime));
}

void RaceDirector::OnApplicationPause(bool paused) {
  // Coming back to the app does not resume the race; that takes the player's own action.
  if (paused && player) player->Pause();  // a race never runs on behind the player's back
}

}  // namespace Content
