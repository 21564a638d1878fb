// The game's scenes built from scene data assets of any bytes (an override file in
// a scratch directory; the first byte picks the splash or the main menu): a damaged
// asset still builds its scene (the reads answer neutral values and log), never
// throws, and the world steps on afterwards.
#include "content/scenes.h"
#include "fuzz_support.h"
#include "localization/translator.h"
#include "platform/engine/world.h"
#include "platform/resources/resources.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  static const bool once = [] {
    Engine::Resources::SetOverrideDirectory(FuzzSupport::ScratchDirectory());
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  const bool menu = data[0] & 1;
  const char* scene = menu ? "MainMenu" : "Splash";
  {
    std::ofstream file(FuzzSupport::ScratchDirectory() / (std::string(scene) + "-Scene.json"),
                       std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  try {
    Engine::World world;
    Engine::World::SetCurrent(&world);
    world.SetFrameTime(1.0f / 30.0f);
    if (data[0] & 2) world.Store().SetInt("First-Run", 0);
    Content::RegisterScenes(world);
    world.LoadScene(scene);
    world.Step(2);
    FuzzSupport::Check(world.ActiveScene() && world.ActiveScene()->Name() == scene, "the scene is not up");
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("building the scene threw: ") + e.what());
  }
  Engine::World::SetCurrent(nullptr);
  return 0;
}
