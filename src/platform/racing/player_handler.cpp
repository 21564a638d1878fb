/*
 * Runs one race from start to end by driving the race model and telling the rest of the game about
 * it. Each frame in the Racing state takes the car's input, steps the model, copies its statistics
 * into the public fields and then raises the step's events. The `state` field decides which calls
 * have an effect: pausing, resuming, continuing and ending each check it first and change it
 * before they raise their event, so listeners see the new state.
 */
#include "platform/racing/player_handler.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "platform/racing/car_controller.h"

#include <limits>

namespace Engine::Racing {
namespace {
WorldLocal<Delegate<PlayerHandler*>> gPlayerSpawned;
WorldLocal<GameMode> gSelectedMode{GameMode::OneWay};
}  // namespace

Delegate<PlayerHandler*>& PlayerHandler::OnPlayerSpawned() {
  return *gPlayerSpawned;
}
void PlayerHandler::SetSelectedMode(GameMode mode) {
  gSelectedMode.Set(mode);
}
GameMode PlayerHandler::SelectedMode() {
  return *gSelectedMode;
}

void PlayerHandler::OnStart() {
  RaceSetup setup;
  setup.mode = SelectedMode();
  // A set seed is used as it is; otherwise a random one is drawn for this race.
  setup.seed = seed ? *seed : static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max()));
  setup.trafficCount = trafficCount;
  if (car) setup.car = car->Performance();
  model.Reset(setup);
  // The action captures `this`, so it may be called only while this component exists.
  continueAction = Delegate<>([this] { ContinueRace(); });
  state = RaceState::Racing;
  // The fields are filled before the spawn event, so its listeners read the values of the fresh
  // race.
  Mirror();
  OnPlayerSpawned()(this);
}

void PlayerHandler::RemapReferences(const ReferenceMap& map) {
  map.Remap(car);
}

void PlayerHandler::OnUpdate() {
  // Input is not taken outside the Racing state, so a lane change asked for during a pause waits
  // in the controller until the race goes on.
  if (state != RaceState::Racing) return;
  const DriverInput input = car ? car->TakeInput() : DriverInput{};
  model.Step(GetWorld().time.deltaTime, input);
  Mirror();
  Dispatch();
}

void PlayerHandler::Mirror() {
  const RaceStatistics& s = model.Statistics();
  score = s.score;
  speed = model.SpeedKmh();
  distance = s.distance;
  nearMisses = s.nearMisses;
  highSpeedTotal = s.highSpeedTotal;
  opposideDirectionTotal = s.opposideDirectionTotal;
  highSpeed = s.highSpeed;
  oppositeDirection = s.oppositeDirection;
  timeLeft = s.timeLeft;
  combo = s.combo;
  bombTriggered = s.bombTriggered;
  bombHealth = s.bombHealth;
}

void PlayerHandler::Dispatch() {
  const Delegate<> none;
  for (size_t i = 0; i < model.EventCount(); ++i) {
    // The loop goes on after a crash, so later events of the same step are still raised. If a
    // time-up follows a crash that led to an offer, the race ends and the offer no longer has any
    // effect.
    const RaceEventKind kind = model.Events()[i].kind;
    OnRaceEvent(kind);
    switch (kind) {
      case RaceEventKind::NearMiss:
        OnDisplayAnimation(StreakPanel::Combo, none, true);
        break;
      case RaceEventKind::ComboEnded:
        OnDisplayAnimation(StreakPanel::Combo, OnStreakPanelOut, false);
        break;
      case RaceEventKind::OppositeDirectionStarted:
        OnDisplayAnimation(StreakPanel::OppositeDirection, none, true);
        break;
      case RaceEventKind::OppositeDirectionEnded:
        OnDisplayAnimation(StreakPanel::OppositeDirection, OnStreakPanelOut, false);
        break;
      case RaceEventKind::HighSpeedStarted:
        OnDisplayAnimation(StreakPanel::HighSpeed, none, true);
        break;
      case RaceEventKind::HighSpeedEnded:
        OnDisplayAnimation(StreakPanel::HighSpeed, OnStreakPanelOut, false);
        break;
      case RaceEventKind::Crashed:
        Crashed();
        break;
      case RaceEventKind::BombExploded:
      case RaceEventKind::TimeUp:
        GameOver();
        break;
      case RaceEventKind::BombTriggered:
        break;
    }
  }
}

void PlayerHandler::Crashed() {
  // A continue is used up when it is offered, not when it is accepted. With continuesPerRace at 1,
  // the first crash can bring an offer and the second ends the race. Without a ContinueAvailable
  // callback there is no offer.
  if (continuesUsed < continuesPerRace && ContinueAvailable && ContinueAvailable()) {
    ++continuesUsed;
    // Set before the event, because a listener may call the action at once and ContinueRace()
    // accepts it only in this state.
    state = RaceState::ContinueOffered;
    OnContinueOffered(continueAction);
    return;
  }
  GameOver();
}

void PlayerHandler::ContinueRace() {
  // only a race that waits on its offer goes on; a late or repeated call changes nothing
  if (state != RaceState::ContinueOffered) return;
  model.Continue();
  state = RaceState::Racing;
  Mirror();
}

void PlayerHandler::EndGame() {
  GameOver();
}

void PlayerHandler::GameOver() {
  // Several events or calls may end the same race; this check lets OnGameOver fire only for the
  // first. A paused race or one waiting on its offer can be ended too.
  if (state == RaceState::Over || state == RaceState::NotStarted) return;
  state = RaceState::Over;
  OnGameOver(this);
}

void PlayerHandler::Pause() {
  if (state != RaceState::Racing) return;
  state = RaceState::Paused;
  OnPaused();
}

void PlayerHandler::Resume() {
  if (state != RaceState::Paused) return;
  state = RaceState::Racing;
  OnResumed();
}

}  // namespace Engine::Racing
