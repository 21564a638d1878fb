#include "content/garage_scene.h"

namespace Content {

void BuildGarageCamera(Engine::World&, const Garage&) {}

}  // namespace Content
