#pragma once
// The main menu's language-bound labels: the title and the captions of the
// menu's entries, each kept in step with the language by a LanguageSelector.
#include "platform/engine/world.h"

namespace Content {

// Builds the labels under `canvas` (at the root of the active scene when null).
// Call it while building the "MainMenu" scene.
void BuildMenuLabels(Engine::World& world, Engine::SceneObject* canvas);

}  // namespace Content
