// The colour picker's cost per change: a picker with the garage window's views
// (R, G and B sliders over their gradients, the hue slider and gradient, the
// saturation/value box, three labels and the hex field) takes a stream of
// changes, so each iteration measures what the views redraw for one change:
//   SetColorRgb  a new colour from code: the R, G, B gradients redrawn, and the box
//                whenever the hue moved
//   SetR         the red channel from its slider: the G and B gradients (and the box
//                when the hue moved); the R gradient does not show red
//   SetS         saturation: the R, G, B gradients; the box keeps its hue
// The counters report the textures built per change.
#include "garage/box_slider.h"
#include "garage/color_textures.h"
#include "garage/color_views.h"
#include "garage/hsv_color_picker.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct PickerScene {
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  HsvColorPicker* picker = nullptr;
  std::vector<ColorSliderImage*> gradients;
  SVBoxSlider* box = nullptr;

  PickerScene() {
    Engine::World::SetCurrent(world.get());
    Engine::World::LifecycleBatch batch(*world);
    Engine::SceneObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    Engine::SceneObject* root = world->CreateObject("Picker", canvas);
    picker = root->AddComponent<HsvColorPicker>();
    for (ColorValues type : {ColorValues::R, ColorValues::G, ColorValues::B, ColorValues::Hue}) {
      Engine::SceneObject* o = world->CreateObject("Channel", root);
      o->AddComponent<Engine::UI::RawImage>();
      o->AddComponent<Engine::UI::Slider>();
      auto* gradient = o->AddComponent<ColorSliderImage>();
      gradient->Type = type;
      gradients.push_back(gradient);
      o->AddComponent<ColorSlider>()->Type = type;
      Engine::SceneObject* l = world->CreateObject("Label", root);
      l->AddComponent<Engine::UI::Label>();
      l->AddComponent<ColorLabel>()->Type = type;
    }
    Engine::SceneObject* sv = world->CreateObject("SV", root);
    sv->AddComponent<Engine::UI::RawImage>();
    sv->AddComponent<BoxSlider>()->SetHandleRect(world->CreateObject("Handle", sv));
    box = sv->AddComponent<SVBoxSlider>();
    Engine::SceneObject* hex = world->CreateObject("Hex", root);
    hex->AddComponent<Engine::UI::InputField>();
    hex->AddComponent<HexColorField>();
  }
  ~PickerScene() { Engine::World::SetCurrent(nullptr); }
  int Redraws() const {
    int n = box->Redraws();
    for (const ColorSliderImage* g : gradients)
      n += g->Redraws();
    return n;
  }
};

template <class Change>
void Run(benchmark::State& state, Change change) {
  PickerScene scene;
  scene.world->Step(1);
  int i = 0;
  const int before = scene.Redraws();
  for (auto _ : state) {
    change(*scene.picker, i++);
  }
  state.counters["textures/change"] =
      benchmark::Counter(static_cast<double>(scene.Redraws() - before) / static_cast<double>(i));
}

void SetColorRgb(benchmark::State& state) {
  Run(state, [](HsvColorPicker& p, int i) {
    const float t = static_cast<float>(i % 255) / 255.0f;
    p.SetColor({t, 1 - t, 0.5f * t, 1});
  });
}
void SetR(benchmark::State& state) {
  Run(state, [](HsvColorPicker& p, int i) { p.SetR(static_cast<float>(i % 255) / 255.0f); });
}
void SetS(benchmark::State& state) {
  Run(state, [](HsvColorPicker& p, int i) { p.SetS(static_cast<float>(i % 100) / 100.0f); });
}

BENCHMARK(SetColorRgb);
BENCHMARK(SetR);
BENCHMARK(SetS);

}  // namespace

BENCHMARK_MAIN();
