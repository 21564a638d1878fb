#include "content/scenes.h"

namespace Content {

void RegisterScenes(Engine::World& world) {
  world.RegisterScene("Splash", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Main Camera"); });
  world.RegisterScene("MainMenu", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Main Camera"); });
}

const char* FirstScene() {
  return "Splash";
}

}  // namespace Content
