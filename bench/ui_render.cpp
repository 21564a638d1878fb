// Pictures of the screen: drawing the main menu at 1920 x 1080 (the game's real
// scene, labels in English and in Arabic), encoding it as a PNG, and what a
// session frame costs with and without pictures asked for.
#include "alloc_counter.h"
#include "content/scenes.h"
#include "platform/log/log.h"
#include "platform/ui_render/screen_capture.h"
#include "platform/ui_render/ui_renderer.h"
#include "settings/game_settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The main menu of a second run, up and with its fade cleared.
struct MenuWorld {
  explicit MenuWorld(bool arabic) {
    Engine::Log::SetDefaultSinkEnabled(false);
    Engine::World::SetCurrent(&world);
    world.Store().SetInt("First-Run", 0);
    world.Store().SetInt("SelectedLanguage", arabic ? 1 : 0);
    Content::RegisterScenes(world);
    world.LoadScene(Content::FirstScene());
    for (int i = 0; i < 400 && !(world.ActiveScene() && world.ActiveScene()->Name() == "MainMenu"); ++i)
      world.Step();
    world.Step(30);
  }
  ~MenuWorld() { Engine::World::SetCurrent(nullptr); }
  Engine::World world;
};

void DrawMenu(benchmark::State& state, bool arabic) {
  MenuWorld menu(arabic);
  Engine::UI::Render::UiRenderer renderer(MOTORWAY_SPRITES_DIR);
  Engine::UI::Render::Picture picture;
  renderer.Draw(menu.world, 1920, 1080, picture);  // buffers and fonts warmed up
  const long long before = BenchAlloc::count.load();
  for (auto _ : state) {
    renderer.Draw(menu.world, 1920, 1080, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.counters["allocs/picture"] = benchmark::Counter(
      static_cast<double>(BenchAlloc::count.load() - before) / static_cast<double>(state.iterations()));
}

void BM_DrawMainMenu1920x1080(benchmark::State& state) {
  DrawMenu(state, false);
}
BENCHMARK(BM_DrawMainMenu1920x1080)->Unit(benchmark::kMillisecond);

void BM_DrawMainMenuArabic1920x1080(benchmark::State& state) {
  DrawMenu(state, true);
}
BENCHMARK(BM_DrawMainMenuArabic1920x1080)->Unit(benchmark::kMillisecond);

void BM_WriteMainMenuPng(benchmark::State& state) {
  MenuWorld menu(false);
  Engine::UI::Render::UiRenderer renderer(MOTORWAY_SPRITES_DIR);
  Engine::UI::Render::Picture picture;
  renderer.Draw(menu.world, 1920, 1080, picture);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_ui_render.png";
  std::string error;
  for (auto _ : state)
    if (!Engine::UI::Render::WritePng(picture, file, error)) state.SkipWithError(error.c_str());
  std::filesystem::remove(file);
}
BENCHMARK(BM_WriteMainMenuPng)->Unit(benchmark::kMillisecond);

// A menu frame with nothing to picture: no capture at all, then an automatic
// capture waiting for a scene or panel that does not come.
void MenuFrames(benchmark::State& state, bool capture) {
  MenuWorld menu(false);
  std::unique_ptr<Engine::UI::Render::ScreenCapture> screens;
  Engine::UI::Render::ScreenCapture::Options options;
  options.automatic = true;
  if (capture) screens = std::make_unique<Engine::UI::Render::ScreenCapture>(menu.world, options);
  const long long before = BenchAlloc::count.load();
  for (auto _ : state)
    menu.world.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchAlloc::count.load() - before) /
                                                      static_cast<double>(state.iterations()));
}

void BM_MenuFrameWithoutPictures(benchmark::State& state) {
  MenuFrames(state, false);
}
BENCHMARK(BM_MenuFrameWithoutPictures);

void BM_MenuFrameWithIdleCapture(benchmark::State& state) {
  MenuFrames(state, true);
}
BENCHMARK(BM_MenuFrameWithIdleCapture);

}  // namespace

BENCHMARK_MAIN();
