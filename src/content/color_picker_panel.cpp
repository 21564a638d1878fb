#include "content/garage_scene.h"

namespace Content {

void BuildColorPickerPanel(Engine::World&, Engine::SceneObject*, const Garage&) {}

}  // namespace Content
