#pragma once
// The racing package's player handler: one race of the player's car. It runs the
// highway model once per frame on the frame's game time (a time scale of 0
// freezes the race), mirrors the race statistics into its fields, and tells the
// game what happens through delegates that the scene's wiring connects:
//
//   OnPlayerSpawned (of the run)   the race's player is up (the dashboard listens)
//   OnDisplayAnimation             slide a streak panel in or out
//   ContinueAvailable / OnContinueOffered   a crash would end the race: offer to go on
//   OnGameOver                     the race has ended: show the results
//   OnPaused / OnResumed           the race was paused or resumed (the banner)
//   OnRaceEvent                    every event of the model, for tools and sound
//
// Game-over flow: a crash asks ContinueAvailable; when it answers true (and the
// race has a continue left) the race waits, frozen, and OnContinueOffered gets the
// action that takes it up again; otherwise, and when the bomb goes off or the
// time attack's clock runs out, GameOver() ends it at once. EndGame() ends a race
// that waits on a refused offer. The race is seeded when it starts: a seed drawn
// from the run's random engine unless `seed` is set, so a run started from a
// fixed seed replays exactly.
//
// Cost: a steady frame (no event) allocates nothing.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/racing/race_model.h"

#include <functional>
#include <optional>

namespace Engine::Racing {

class CarController;

// The streak panels of the race's display.
enum class StreakPanel : int32_t { OppositeDirection = 0, HighSpeed = 1, Combo = 2 };

enum class RaceState : int32_t { NotStarted, Racing, ContinueOffered, Paused, Over };

class PlayerHandler : public Component {
 public:
  // The run's player-spawned announcement.
  static Delegate<PlayerHandler*>& OnPlayerSpawned();
  // The game mode of the next race (the stage menu sets it) and of the race on.
  static void SetSelectedMode(GameMode mode);
  static GameMode SelectedMode();

  // --- set in the scene
  CarController* car = nullptr;  // the player's car; none: a race with idle controls
  std::optional<uint32_t> seed;  // none: drawn from the run's random engine
  int trafficCount = 40;
  int continuesPerRace = 1;

  // --- the race statistics, as of the last frame
  float score = 0;
  float speed = 0;     // km/h
  float distance = 0;  // km
  int32_t nearMisses = 0;
  float highSpeedTotal = 0;
  float opposideDirectionTotal = 0;
  float highSpeed = 0;          // running streak, s
  float oppositeDirection = 0;  // running streak, s
  float timeLeft = 0;
  int32_t combo = 0;
  bool bombTriggered = false;
  float bombHealth = 100;

  // --- delegates
  Delegate<StreakPanel, Delegate<>, bool> OnDisplayAnimation;  // panel, callback (may be empty), slide in
  Delegate<> OnStreakPanelOut;                                 // the callback handed with every slide out
  std::function<bool()> ContinueAvailable;
  Delegate<Delegate<>> OnContinueOffered;  // the action that lets the race go on
  Delegate<PlayerHandler*> OnGameOver;
  Delegate<> OnPaused, OnResumed;
  Delegate<RaceEventKind> OnRaceEvent;

  GameMode Mode() const { return model.Setup().mode; }
  RaceState State() const { return state; }
  const RaceModel& Model() const { return model; }
  RaceModel& MutableModel() { return model; }  // staged scenes in tests

  void Pause();
  void Resume();
  void ContinueRace();  // after an accepted offer
  void EndGame();       // the player declined to go on (or any other end)
  void GameOver();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Mirror();
  void Dispatch();
  void Crashed();

  RaceModel model;
  RaceState state = RaceState::NotStarted;
  int continuesUsed = 0;
  Delegate<> continueAction;  // made once, handed out without allocating
};

}  // namespace Engine::Racing
