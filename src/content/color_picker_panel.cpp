// The custom-colour picker in the garage window. The player picks a colour with
// the channel sliders, the saturation/value box, the hue slider or the hex field;
// every colour picked repaints the shown car (stored under its name +
// "BodyColor"), and the picker takes the car's colour whenever the panel opens or
// another car is shown. Objects (all under "Menu Canvas/Garage Panel/Root/Window"):
//
//   Color Picker            [HsvColorPicker, ColorPickerCarLink]
//     SV Box                [RawImage, BoxSlider, SVBoxSlider] saturation across, value up
//       Handle              the box's handle
//     Hue                   [RawImage, Slider 0..360 bottom to top, ColorSlider, ColorSliderImage]
//     Swatch                [Image, ColorImage]
//     R, G, B               [RawImage, Slider 0..255, ColorSlider, ColorSliderImage]
//     R Value, G Value, B Value   [Label, ColorLabel] "R: 255"
//     Hex                   [InputField, HexColorField] "#FF8800"; the whole text is
//       Text                selected when an edit begins, the colour is read when it ends
//     Presets               [ColorPresets]
//       Add                 [Button] keeps the current colour in the next free preset
//       Preset 0 .. 3       [Image, Button] inactive until kept; a tap picks its colour
//
// A script picks a colour with `type "Menu Canvas/Garage Panel/Root/Window/Color
// Picker/Hex" F80` and `submit` on the same path, then checks the sliders with
// `expect-value ".../Color Picker/R" 255`.
#include "content/garage_scene.h"
#include "content/ui_builders.h"
#include "garage/box_slider.h"
#include "garage/color_textures.h"
#include "garage/color_views.h"
#include "garage/hsv_color_picker.h"
#include "platform/engine/component.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/showroom.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"

#include <string>

namespace Content {
namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::UI::SliderDirection;

constexpr int kPresetCount = 4;

// Between the picker and the shown car: the picker shows the car's colour when the
// panel opens and when another car comes up, and a colour the player picks goes
// on the car. Colours set here come in through SetColor, so they are not sent
// back to the car.
class ColorPickerCarLink : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> picker;
  Engine::Handle<Engine::Racing::Showroom> showroom;

 protected:
  void OnCreate() override {
    if (HsvColorPicker* p = picker.Get())
      p->OnValueChanged.AddListener(
          Engine::Event<Engine::Color>::Listener::Bind(this, &ColorPickerCarLink::Paint));
    if (Engine::Racing::Showroom* s = showroom.Get())
      s->OnCarShown += Engine::Delegate<int32_t>::Target::Bind(this, &ColorPickerCarLink::CarShown);
  }
  void OnEnable() override { TakeCarColor(); }
  void OnDestroy() override {
    if (HsvColorPicker* p = picker.Get())
      p->OnValueChanged.RemoveListener(
          Engine::Event<Engine::Color>::Listener::Bind(this, &ColorPickerCarLink::Paint));
    if (Engine::Racing::Showroom* s = showroom.Get())
      s->OnCarShown -= Engine::Delegate<int32_t>::Target::Bind(this, &ColorPickerCarLink::CarShown);
  }

 private:
  Engine::Racing::ModificationHandler* Car() const {
    Engine::Racing::Showroom* s = showroom.Get();
    return s ? s->CurrentModifications() : nullptr;
  }
  void TakeCarColor() {
    if (HsvColorPicker* p = picker.Get())
      if (Engine::Racing::ModificationHandler* car = Car()) p->SetColor(car->BodyColor());
  }
  void CarShown(int32_t) { TakeCarColor(); }
  void Paint(Engine::Color color) {
    if (Engine::Racing::ModificationHandler* car = Car()) car->ChangeChassisColor(color);
  }
};

SceneObject* Make(Engine::World& world, const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
  SceneObject* o = world.CreateObject(name, parent);
  Place(o, position, size);
  return o;
}

// A channel slider over its own gradient, with the channel's value beside it.
void MakeChannel(Engine::World& world, SceneObject* parent, HsvColorPicker* picker, const char* name,
                 ColorValues type, float y) {
  SceneObject* o = Make(world, name, parent, {-60, y}, {400, 40});
  o->AddComponent<Engine::UI::RawImage>();
  auto* slider = o->AddComponent<Engine::UI::Slider>();
  slider->SetMaxValue(255);
  auto* gradient = o->AddComponent<ColorSliderImage>();
  gradient->Picker = picker;
  gradient->Type = type;
  auto* view = o->AddComponent<ColorSlider>();
  view->Hsvpicker = picker;
  view->Type = type;

  SceneObject* value = Make(world, (std::string(name) + " Value").c_str(), parent, {220, y}, {140, 40});
  auto* text = value->AddComponent<Engine::UI::Label>();
  text->SetFontSize(28);
  text->SetRaycastTarget(false);
  auto* label = value->AddComponent<ColorLabel>();
  label->Picker = picker;
  label->Type = type;
  label->Prefix = std::string(name) + ": ";
}

void MakeSvBox(Engine::World& world, SceneObject* parent, HsvColorPicker* picker) {
  SceneObject* box = Make(world, "SV Box", parent, {-110, 140}, {340, 300});
  box->AddComponent<Engine::UI::RawImage>();
  auto* slider = box->AddComponent<BoxSlider>();
  SceneObject* handle = Make(world, "Handle", box, {0, 0}, {30, 30});
  handle->AddComponent<Engine::UI::Image>()->SetSprite("PickerHandle");
  slider->SetHandleRect(handle);
  box->AddComponent<SVBoxSlider>()->Picker = picker;

  SceneObject* hue = Make(world, "Hue", parent, {130, 140}, {50, 300});
  hue->AddComponent<Engine::UI::RawImage>();
  auto* hueSlider = hue->AddComponent<Engine::UI::Slider>();
  hueSlider->SetMaxValue(360);
  hueSlider->SetDirection(SliderDirection::BottomToTop);
  auto* gradient = hue->AddComponent<ColorSliderImage>();
  gradient->Picker = picker;
  gradient->Type = ColorValues::Hue;
  gradient->Direction = SliderDirection::BottomToTop;
  auto* view = hue->AddComponent<ColorSlider>();
  view->Hsvpicker = picker;
  view->Type = ColorValues::Hue;

  SceneObject* swatch = Make(world, "Swatch", parent, {230, 140}, {100, 100});
  swatch->AddComponent<Engine::UI::Image>()->SetRaycastTarget(false);
  swatch->AddComponent<ColorImage>()->Picker = picker;
}

void MakeHexField(Engine::World& world, SceneObject* parent, HsvColorPicker* picker) {
  SceneObject* o = Make(world, "Hex", parent, {-60, -270}, {300, 60});
  o->AddComponent<Engine::UI::Image>()->SetSprite("InputField");
  auto* field = o->AddComponent<Engine::UI::InputField>();
  field->SetCharacterLimit(9);  // "#RRGGBBAA"
  field->SetSelectAllOnFocus(true);
  Engine::UI::Label* text = MakeLabel(world, o, "", 32);
  text->GetSceneObject()->SetName("Text");
  text->SetRaycastTarget(false);
  field->SetTextComponent(text);
  o->AddComponent<HexColorField>()->Hsvpicker = picker;
}

void MakePresets(Engine::World& world, SceneObject* parent, HsvColorPicker* picker) {
  SceneObject* row = Make(world, "Presets", parent, {0, -200}, {0, 0});
  auto* presets = row->AddComponent<ColorPresets>();
  presets->Picker = picker;
  Engine::UI::Button* add = MakeButton(world, "Add", row, "ButtonSmall", {-200, -140}, {120, 60}, "+", 36);
  presets->CreatePresetImage = add->GetComponent<Engine::UI::Image>();
  add->onClick.AddPersistentListener(
      Engine::Event<>::Listener::Bind(presets, &ColorPresets::CreatePresetButton));
  for (int i = 0; i < kPresetCount; ++i) {
    const std::string name = "Preset " + std::to_string(i);
    Engine::UI::Image* swatch = MakeImage(world, name.c_str(), row, "Swatch", Engine::Color::White());
    Place(swatch->GetSceneObject(), {-80.0f + 70.0f * static_cast<float>(i), -140}, {60, 60});
    auto* button = swatch->GetSceneObject()->AddComponent<Engine::UI::Button>();
    const Engine::Handle<ColorPresets> target = presets;
    const Engine::Handle<Engine::UI::Image> image = swatch;
    button->onClick.AddPersistentListener([target, image] {
      if (ColorPresets* p = target.Get()) p->PresetSelect(image.Get());
    });
    presets->Presets.emplace_back(swatch->GetSceneObject());
    swatch->GetSceneObject()->SetActive(false);
  }
}

}  // namespace

void BuildColorPickerPanel(Engine::World& world, SceneObject* window, const Garage& garage) {
  Engine::World::LifecycleBatch batch(world);
  SceneObject* root = Make(world, "Color Picker", window, {420, 20}, {600, 640});
  auto* picker = root->AddComponent<HsvColorPicker>();
  auto* link = root->AddComponent<ColorPickerCarLink>();
  link->picker = picker;
  link->showroom = garage.showroom;

  MakeSvBox(world, root, picker);
  MakeChannel(world, root, picker, "R", ColorValues::R, -60);
  MakeChannel(world, root, picker, "G", ColorValues::G, -110);
  MakeChannel(world, root, picker, "B", ColorValues::B, -160);
  MakeHexField(world, root, picker);
  MakePresets(world, root, picker);
}

}  // namespace Content
