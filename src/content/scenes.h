#pragma once
// The game's scenes, in build order: the splash first, then "MainMenu".
//
// Splash: the start-up components (device tier, analytics check, back manager,
// dispatcher, app-open gate, session reset), the black fade, the loading overlays
// and the first-run language panel with its two buttons:
//   "Splash Canvas/Language Panel/Arabic", "Splash Canvas/Language Panel/English".
// MainMenu: hides the loading overlays once it is up and carries the screen hosts
// and the menu's labels.
#include "platform/engine/world.h"

namespace Content {

// Registers every scene builder with the world (build index = order), and has
// each scene load shown on the runtime's timeline.
void RegisterScenes(Engine::World& world);

// The name of the scene a session starts in.
const char* FirstScene();

}  // namespace Content
