#include "content/garage_scene.h"

namespace Content {

void BuildCarPurchase(Engine::World&, Engine::SceneObject*, const Garage&) {}

}  // namespace Content
