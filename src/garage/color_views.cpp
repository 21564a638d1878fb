/*
 * Connects UI controls to a colour picker in both directions. On creation each view finds its
 * control and its picker; picker events then update the control, with red, green, blue and alpha
 * taken from InternalValueChanged and hue, saturation and value from OnHsvChanged. Player input
 * goes back through AssignColor, from the slider, the hex field and the presets. ColorSlider
 * lowers a flag while it moves its own slider, so that a model update is not mistaken for player
 * input. Listeners are removed by binding the same object and method again, so both sides of each
 * pair must stay alike.
 */
#include "garage/color_views.h"

#include "platform/log/log.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/texture.h"

#include <fmt/core.h>

#include <cmath>

namespace {

constexpr const char* kMissing = "HsvColorPicker reference is missing.";
// The swatch and the presets say it with two full stops.
constexpr const char* kMissingSwatch = "HsvColorPicker reference is missing..";

using ColorListener = Engine::Event<Engine::Color>::Listener;
using HsvListener = Engine::Event<float, float, float>::Listener;

}  // namespace

HsvColorPicker* FindHsvColorPicker(Engine::Component& view, Engine::Handle<HsvColorPicker>& picker,
                                   const char* missingLine) {
  // The found picker is stored in the caller's own handle, so later handlers and the unsubscribing
  // code reach the same one. A picker that is already set is never replaced.
  if (!picker) picker = view.GetComponentInParent<HsvColorPicker>();
  if (!picker) Engine::Log::Error(missingLine, &view);
  return picker.Get();
}

// --- ColorImage

void ColorImage::OnCreate() {
  image = GetComponent<Engine::UI::Image>();
  if (HsvColorPicker* p = FindHsvColorPicker(*this, Picker, kMissingSwatch))
    p->InternalValueChanged.AddListener(ColorListener::Bind(this, &ColorImage::ColorChanged));
}

void ColorImage::OnDestroy() {
  if (HsvColorPicker* p = Picker.Get())
    p->InternalValueChanged.RemoveListener(ColorListener::Bind(this, &ColorImage::ColorChanged));
}

void ColorImage::RemapReferences(const ReferenceMap& map) {
  map.Remap(Picker);
  map.Remap(image);
}

void ColorImage::ColorChanged(Engine::Color color) {
  if (Engine::UI::Image* i = image.Get()) i->SetColor(color);
}

// --- ColorLabel

void ColorLabel::OnCreate() {
  label = GetComponent<Engine::UI::Label>();
  // Without a picker the label reads its prefix and a dash, such as "R: -".
  if (!FindHsvColorPicker(*this, Picker, kMissing) && label) label->SetText(Prefix + "-");
}

void ColorLabel::OnEnable() {
  // Subscribed only while enabled: a label switched off and on again listens once.
  HsvColorPicker* p = Picker.Get();
  if (!p || subscribed) return;
  p->InternalValueChanged.AddListener(ColorListener::Bind(this, &ColorLabel::ColorChanged));
  p->OnHsvChanged.AddListener(HsvListener::Bind(this, &ColorLabel::HsvChanged));
  subscribed = p;
  // Changes made while the label was off were not heard, so the text is brought up to date at
  // once.
  UpdateValue();
}

void ColorLabel::OnDisable() {
  // Uses the picker that was actually subscribed to, even if Picker has been changed since.
  if (HsvColorPicker* p = subscribed.Get()) {
    p->InternalValueChanged.RemoveListener(ColorListener::Bind(this, &ColorLabel::ColorChanged));
    p->OnHsvChanged.RemoveListener(HsvListener::Bind(this, &ColorLabel::HsvChanged));
  }
  subscribed.Reset();
}

void ColorLabel::RemapReferences(const ReferenceMap& map) {
  map.Remap(Picker);
  map.Remap(label);
  subscribed.Reset();  // a clone subscribes for itself
}

void ColorLabel::UpdateValue() {
  Engine::UI::Label* l = label.Get();
  if (!l) return;
  HsvColorPicker* p = Picker.Get();
  if (!p) {
    l->SetText(Prefix + "-");
    return;
  }
  // Maps the channel from 0..1 to the display range: 0.5 with 0 to 255 gives 127.5, shown as "R:
  // 127" at precision 0 and "R: 127.50" at precision 2.
  const float value = MinValue + p->GetValue(Type) * (MaxValue - MinValue);
  l->SetText(Prefix + ConvertToDisplayString(value));
}

std::string ColorLabel::ConvertToDisplayString(float value) const {
  if (Precision > 0) return Engine::Text::FormatFixed(value, Precision);
  // Rounds down, not toward zero, so -0.5 becomes -1. The step to double keeps both int limits
  // below exact, which float could not do for 2147483647.
  const double whole = std::floor(static_cast<double>(value));
  // Beyond the int range (or NaN) the text is still a number, never an undefined cast.
  if (whole >= -2147483648.0 && whole <= 2147483647.0) return fmt::format("{}", static_cast<int>(whole));
  return Engine::Text::FormatFixed(whole, 0);
}

// --- ColorSlider

void ColorSlider::OnCreate() {
  slider = GetComponent<Engine::UI::Slider>();
  HsvColorPicker* p = FindHsvColorPicker(*this, Hsvpicker, kMissing);
  // With the picker or the slider missing, no listener is added at all, so the view stays inert.
  if (!p || !slider) return;
  p->InternalValueChanged.AddListener(ColorListener::Bind(this, &ColorSlider::ColorChanged));
  p->OnHsvChanged.AddListener(HsvListener::Bind(this, &ColorSlider::HsvChanged));
  slider->onValueChanged.AddListener(Engine::Event<float>::Listener::Bind(this, &ColorSlider::SliderChanged));
}

void ColorSlider::OnDestroy() {
  if (HsvColorPicker* p = Hsvpicker.Get()) {
    p->InternalValueChanged.RemoveListener(ColorListener::Bind(this, &ColorSlider::ColorChanged));
    p->OnHsvChanged.RemoveListener(HsvListener::Bind(this, &ColorSlider::HsvChanged));
  }
  if (Engine::UI::Slider* s = slider.Get())
    s->onValueChanged.RemoveListener(Engine::Event<float>::Listener::Bind(this, &ColorSlider::SliderChanged));
}

void ColorSlider::RemapReferences(const ReferenceMap& map) {
  map.Remap(Hsvpicker);
  map.Remap(slider);
}

// Every slider hears both picker events, but each handler acts only on its own channels. A hue
// slider falls to the default here and is moved by HsvChanged instead.
void ColorSlider::ColorChanged(Engine::Color color) {
  switch (Type) {
    case ColorValues::R:
      Show(color.r);
      break;
    case ColorValues::G:
      Show(color.g);
      break;
    case ColorValues::B:
      Show(color.b);
      break;
    case ColorValues::A:
      Show(color.a);
      break;
    default:
      break;
  }
}

// The counterpart of ColorChanged for hue, saturation and value; the other channels are ignored.
void ColorSlider::HsvChanged(float hue, float saturation, float value) {
  switch (Type) {
    case ColorValues::Hue:
      Show(hue);
      break;
    case ColorValues::Saturation:
      Show(saturation);
      break;
    case ColorValues::Value:
      Show(value);
      break;
    default:
      break;
  }
}

// The flag is re-armed right after the push: a slider already at the value does
// not notify, and a flag left down would swallow the player's next move.
void ColorSlider::Show(float component) {
  Engine::UI::Slider* s = slider.Get();
  if (!s) return;
  listen = false;
  // Scales the 0..1 component to the slider's own range: 0.5 on a slider from 0 to 255 sets 127.5.
  // A component outside 0..1 is clamped to the nearest end.
  s->SetValue(s->MinValue() + Engine::Math::Clamp01(component) * (s->MaxValue() - s->MinValue()));
  listen = true;
}

void ColorSlider::SliderChanged(float) {
  // The raw slider value is ignored in favour of the normalized one, because the picker works in
  // 0..1: 51 on a slider from 0 to 255 assigns 0.2.
  if (listen)
    if (HsvColorPicker* p = Hsvpicker.Get()) p->AssignColor(Type, slider->NormalizedValue());
  listen = true;
}

// --- HexColorField

std::string HexColorField::ColorToHex(const Engine::Color& color, bool displayAlpha) {
  const Engine::UI::Color32 c = Engine::UI::Color32::FromColor(color);
  // Two padded digits per channel keep the length fixed, so 8 is written "08" and the text can be
  // read back by HexToColor.
  if (displayAlpha) return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
  return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

namespace {

// Gives 0 to 15, or -1 for a character that is not a hex digit, which HexToColor uses to refuse
// the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool HexColorField::HexToColor(const std::string& hex, Engine::Color& color) {
  // Cleared first, so each early return leaves the caller with transparent black rather than a
  // half-read colour.
  color = Engine::Color::Clear();
  const std::string_view digits = !hex.empty() && hex[0] == '#' ? std::string_view(hex).substr(1) : hex;
  // Seven digits would be one digit short of RRGGBBAA or one over RRGGBB; reading
  // them as #RGB would turn a typo into another colour, so they are refused too.
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int value[8] = {};
  for (size_t i = 0; i < n; ++i)
    if ((value[i] = HexDigit(digits[i])) < 0) return false;
  const auto channel = [&](int index) {
    // Long forms join two digits, so "CC" is 12 * 16 + 12 = 204. Short forms double one digit,
    // which is the same as times 17: "F80" gives 255, 136, 0, equal to "FF8800".
    const int byte = n >= 6 ? value[2 * index] * 16 + value[2 * index + 1] : value[index] * 17;
    return static_cast<uint8_t>(byte);
  };
  Engine::UI::Color32 c{channel(0), channel(1), channel(2), 255};
  // The forms without alpha digits stay opaque.
  if (n == 4 || n == 8) c.a = channel(3);
  color = c.ToColor();
  return true;
}

void HexColorField::OnCreate() {
  hexInputField = GetComponent<Engine::UI::InputField>();
  HsvColorPicker* p = FindHsvColorPicker(*this, Hsvpicker, kMissing);
  if (!p || !hexInputField) return;
  p->InternalValueChanged.AddListener(ColorListener::Bind(this, &HexColorField::UpdateHex));
  // Only the end of an edit is listened to, so half-typed text is not read as a colour.
  hexInputField->onEndEdit.AddListener(
      Engine::Event<const std::string&>::Listener::Bind(this, &HexColorField::UpdateColor));
}

void HexColorField::OnDestroy() {
  if (HsvColorPicker* p = Hsvpicker.Get())
    p->InternalValueChanged.RemoveListener(ColorListener::Bind(this, &HexColorField::UpdateHex));
  if (Engine::UI::InputField* f = hexInputField.Get())
    f->onEndEdit.RemoveListener(
        Engine::Event<const std::string&>::Listener::Bind(this, &HexColorField::UpdateColor));
}

void HexColorField::RemapReferences(const ReferenceMap& map) {
  map.Remap(Hsvpicker);
  map.Remap(hexInputField);
}

void HexColorField::UpdateHex(Engine::Color color) {
  if (Engine::UI::InputField* f = hexInputField.Get()) f->SetText(ColorToHex(color, DisplayAlpha));
}

void HexColorField::UpdateColor(const std::string& text) {
  Engine::Color color;
  // A refused text leaves the picker's colour as it was; the field keeps what was typed until the
  // next colour change.
  if (!HexToColor(text, color)) {
    Engine::Log::Info(
        "hex value is in the wrong format, valid formats are: #RGB, #RGBA, #RRGGBB and #RRGGBBAA (# is "
        "optional)",
        this);
    return;
  }
  // Typed by the player, so announced (SetColor would keep the choice from the car).
  if (HsvColorPicker* p = Hsvpicker.Get()) p->AssignColor(color);
}

// --- ColorPresets

void ColorPresets::OnCreate() {
  if (HsvColorPicker* p = FindHsvColorPicker(*this, Picker, kMissingSwatch))
    p->InternalValueChanged.AddListener(ColorListener::Bind(this, &ColorPresets::ColorChanged));
}

void ColorPresets::OnDestroy() {
  if (HsvColorPicker* p = Picker.Get())
    p->InternalValueChanged.RemoveListener(ColorListener::Bind(this, &ColorPresets::ColorChanged));
}

// The preset list is remapped entry by entry, so a clone's buttons act on its own swatches and not
// on the original's.
void ColorPresets::RemapReferences(const ReferenceMap& map) {
  map.Remap(Picker);
  map.Remap(CreatePresetImage);
  for (auto& preset : Presets)
    map.Remap(preset);
}

void ColorPresets::CreatePresetButton() {
  HsvColorPicker* p = Picker.Get();
  if (!p) return;
  for (auto& preset : Presets) {
    Engine::SceneObject* o = preset.Get();
    // Empty slots and swatches already showing are passed over, so each call reveals at most one.
    // Once all are showing, a call does nothing.
    if (!o || o->ActiveSelf()) continue;
    o->SetActive(true);
    if (auto* image = o->GetComponent<Engine::UI::Image>()) image->SetColor(p->CurrentColor());
    return;
  }
}

void ColorPresets::PresetSelect(Engine::UI::Image* sender) {
  // Chosen by the player, so announced like a slider move.
  if (HsvColorPicker* p = Picker.Get(); p && sender) p->AssignColor(sender->GetColor());
}

// Keeps the create button's image in the current colour, previewing what CreatePresetButton would
// store.
void ColorPresets::ColorChanged(Engine::Color color) {
  if (Engine::UI::Image* i = CreatePresetImage.Get()) i->SetColor(color);
}
