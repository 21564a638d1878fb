/*
 * Registers the builders of the three scenes under their names, names the one to start in, and
 * emits a timeline event for each scene load.
 */
#include "content/scenes.h"

#include "content/builders.h"
#include "content/race_scene.h"
#include "platform/engine/event_stream.h"

#include <fmt/core.h>

namespace Content {
namespace {

void ShowSceneLoads(Engine::World& world) {
  world.sceneLoaded += [](const Engine::Scene& scene, Engine::LoadSceneMode mode) {
    Engine::EventStream::Emit(
        Engine::EventKind::Scene,
        Engine::EventFields{
            {"text", fmt::format("scene {} is up ({})", scene.Name(),
                                 mode == Engine::LoadSceneMode::Single ? "single" : "additive")},
            {"scene", scene.Name()}});
  };
}

}  // namespace

// The name FirstScene returns must be one of those registered here. Inserting a scene ahead of
// others shifts their build indices.
void RegisterScenes(Engine::World& world) {
  world.RegisterScene("Splash", &BuildSplash);
  world.RegisterScene("MainMenu", &BuildMainMenu);
  world.RegisterScene("Race", &BuildRace);
  ShowSceneLoads(world);
}

const char* FirstScene() {
  return "Splash";
}

}  // namespace Content
