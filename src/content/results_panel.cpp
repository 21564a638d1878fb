#include "content/race_scene.h"

namespace Content {

void BuildResultsPanel(Engine::World&, Engine::SceneObject*, Engine::Racing::PlayerHandler*) {}

}  // namespace Content
