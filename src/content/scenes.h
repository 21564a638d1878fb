#pragma once
// The game's scenes, in build order: the splash first, then "MainMenu".
#include "platform/engine/world.h"

namespace Content {

// Registers every scene builder with the world (build index = order).
void RegisterScenes(Engine::World& world);

// The name of the scene a session starts in.
const char* FirstScene();

}  // namespace Content
