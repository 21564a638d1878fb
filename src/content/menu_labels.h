#pragma once
// The main menu's language-bound labels: the title and the captions of the
// menu's entries, each kept in step with the language by a LanguageSelector.
#include "content/scene_data.h"
#include "platform/engine/world.h"

namespace Content {

// Builds the labels under `canvas` (at the root of the active scene when null).
// Call it while building the "MainMenu" scene.
// Their names, keys, places and sizes come from the scene data "MainMenu-Scene"
// ("Labels"), loaded here or handed in by the scene's builder.
void BuildMenuLabels(Engine::World& world, Engine::SceneObject* canvas);
void BuildMenuLabels(Engine::World& world, Engine::SceneObject* canvas, const SceneData& menu);

}  // namespace Content
