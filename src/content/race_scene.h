#pragma once
// The race scene, "Race": the racing package's player handler running the race of
// the selected car and mode, the race canvas with the dashboard, the continue
// dialog and the results panel, and the wiring of the package's delegates to
// them. The builders of its screens, one file each:
#include "platform/engine/world.h"

class DashboardDisplay;

namespace Engine::Racing {
class PlayerHandler;
}

namespace Content {

// race_scene.cpp: the scene itself.
void BuildRace(Engine::World& world, Engine::Scene& scene);

// dashboard_panel.cpp: the race's dashboard on the race canvas; it finds the
// player through the package's player-spawned announcement.
DashboardDisplay* BuildDashboard(Engine::World& world, Engine::SceneObject* canvas);

// results_panel.cpp: the race results, shown when the race is over.
void BuildResultsPanel(Engine::World& world, Engine::SceneObject* canvas, Engine::Racing::PlayerHandler* player);

// continue_dialog.cpp: the continue-after-crash dialog, offered when the car crashes.
void BuildContinueDialog(Engine::World& world, Engine::SceneObject* canvas, Engine::Racing::PlayerHandler* player);

}  // namespace Content
