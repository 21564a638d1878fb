/*
 * Creates nothing and returns null, so callers must handle a missing display.
 */
#include "content/race_scene.h"

namespace Content {

DashboardDisplay* BuildDashboard(Engine::World&, Engine::SceneObject*) {
  return nullptr;
}

}  // namespace Content
