#pragma once
// The way into a race and back out of it.
//
// SwitchScene: how the game changes scene after the splash: the loading bar over
// the screen, the scene loaded in the background with its activation held back,
// the back key refused, and after at least `minimumLoadTime` seconds of real time
// and a nearly finished load, a short fade to black behind which the scene
// switches (the fade lifts once the new scene is up, and that scene hides the
// bar). The routine's last step is what replaces the scene its host lives in.
//
// RaceStarter (on the Play panel): the mode the player chose and the start of the
// race in it. RaceDirector (in "Race"): the race's own moments around the racing
// package's player handler: the pause (button, back key, phone paused), the
// banner hidden while paused and after the race, the race's timeline, and the
// way back to "MainMenu" once the race is over.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/racing/race_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Racing {
class PlayerHandler;
}
namespace Tolven::Ads {
class BannerAdDisplay;
}

namespace Content {

inline constexpr const char* kRaceScene = "Race";
inline constexpr const char* kMainMenuScene = "MainMenu";

Engine::Routine SwitchScene(std::string name, float minimumLoadTime);

// "OneWay", "TwoWay", "TimeAttack", "Bomb" (the names of the modes).
const char* GameModeName(Engine::Racing::GameMode mode);
std::optional<Engine::Racing::GameMode> ParseGameMode(std::string_view name);

class RaceStarter : public Engine::Component {
 public:
  float MinimumLoadTime = 2;  // seconds of the loading bar at least
  Engine::Racing::GameMode selectedMode = Engine::Racing::GameMode::OneWay;

  // The mode choice's buttons call this.
  void ChooseMode(Engine::Racing::GameMode mode);
  // Stores the chosen mode as the next race's and loads the race. False (and
  // nothing happens) while a load it started is under way.
  bool StartRace();
  bool IsLoading() const { return loading; }

 private:
  bool loading = false;
};

class RaceDirector : public Engine::Component {
 public:
  // --- set in the scene
  Engine::Racing::PlayerHandler* player = nullptr;
  Engine::Handle<Tolven::Ads::BannerAdDisplay> banner;
  Engine::SceneObject* controls = nullptr;     // the driving controls, gone once the race is over
  Engine::SceneObject* pauseButton = nullptr;  // likewise
  Engine::SceneObject* pausePanel = nullptr;   // shown while paused
  Engine::SceneObject* raceOver = nullptr;     // the way back to the menu, once the results are up
  float ResultsDelay = 1;                      // s of real time from the end to `raceOver`
  float MinimumLoadTime = 2;                   // s, the load of the menu
  double SummaryEvery = 1;                     // s of race time between speed and score lines

  static RaceDirector* Current();  // the race scene's, or none

  // The back key's answer while nothing else is on the back stack: pause a race
  // on, resume a paused one, leave one that is over.
  void Back();
  // Loads the main menu; once only.
  void BackToMenu();
  bool IsLeaving() const { return leaving; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void OnPlayerSpawned(Engine::Racing::PlayerHandler* spawned);
  void OnRaceEvent(Engine::Racing::RaceEventKind kind);
  void OnPaused();
  void OnResumed();
  void OnGameOver(Engine::Racing::PlayerHandler* ended);
  Engine::Routine ShowRaceOver();
  void Summary();

  bool subscribed = false;    // to this race's player
  bool ownsFallback = false;  // the back manager's fallback is Back
  bool leaving = false;
  double nextSummary = 0;
};

}  // namespace Content
