#include "content/race_scene.h"

namespace Content {

void BuildContinueDialog(Engine::World&, Engine::SceneObject*, Engine::Racing::PlayerHandler*) {}

}  // namespace Content
