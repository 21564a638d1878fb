#include "content/race_scene.h"

namespace Content {

void BuildRace(Engine::World&, Engine::Scene&) {}

}  // namespace Content
