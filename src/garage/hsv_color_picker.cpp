/*
 * Keeps one colour in two forms, RGB and HSV, and tells listeners when it changes. Channel setters
 * go through Write and whole colours through WriteColor; both compare, store, recompute the other
 * form and then send. The recompute has to precede SendChangedEvent, because its events carry
 * values from both forms.
 */
#include "garage/hsv_color_picker.h"

namespace {

// Squared distance of the four components below which two colours are the same.
constexpr float kColorEqualityTolerance = 1e-10f;

// A squared distance of 1e-10 is a distance of 0.00001, far below one 8-bit step of about 0.0039.
bool SameColor(const Engine::Color& a, const Engine::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kColorEqualityTolerance;
}

}  // namespace

// Sends even though nothing changed, so that views already listening take up the starting colour.
void HsvColorPicker::OnStart() {
  RgbChanged();
  SendChangedEvent(false);
}

// An equal value sends nothing: the views push values back into the model while
// they follow it, and an echo must not come back as a change.
void HsvColorPicker::Write(float& field, float value, void (HsvColorPicker::*recompute)()) {
  // Exact, unlike the tolerance in WriteColor: even the smallest slider step counts as a change.
  if (field == value) return;
  field = value;
  if (recompute) (this->*recompute)();
  SendChangedEvent(true);
}

void HsvColorPicker::SetR(float value) {
  Write(red, value, &HsvColorPicker::RgbChanged);
}
void HsvColorPicker::SetG(float value) {
  Write(green, value, &HsvColorPicker::RgbChanged);
}
void HsvColorPicker::SetB(float value) {
  Write(blue, value, &HsvColorPicker::RgbChanged);
}
void HsvColorPicker::SetH(float value) {
  Write(hue, value, &HsvColorPicker::HsvChanged);
}
void HsvColorPicker::SetS(float value) {
  Write(saturation, value, &HsvColorPicker::HsvChanged);
}
void HsvColorPicker::SetV(float value) {
  Write(brightness, value, &HsvColorPicker::HsvChanged);
}
void HsvColorPicker::SetA(float value) {
  Write(alpha, value, nullptr);
}

void HsvColorPicker::SetColor(const Engine::Color& color) {
  WriteColor(color, false);
}

void HsvColorPicker::AssignColor(const Engine::Color& color) {
  WriteColor(color, true);
}

void HsvColorPicker::WriteColor(const Engine::Color& color, bool valueChanged) {
  if (SameColor(color, CurrentColor())) return;
  // All four channels are stored before the one recompute and send, so listeners do not see a
  // half-written colour.
  red = color.r;
  green = color.g;
  blue = color.b;
  alpha = color.a;
  RgbChanged();
  SendChangedEvent(valueChanged);
}

void HsvColorPicker::AssignColor(ColorValues type, float value) {
  switch (type) {
    case ColorValues::R:
      SetR(value);
      break;
    case ColorValues::G:
      SetG(value);
      break;
    case ColorValues::B:
      SetB(value);
      break;
    case ColorValues::A:
      SetA(value);
      break;
    case ColorValues::Hue:
      SetH(value);
      break;
    case ColorValues::Saturation:
      SetS(value);
      break;
    case ColorValues::Value:
      SetV(value);
      break;
  }
}

float HsvColorPicker::GetValue(ColorValues type) const {
  switch (type) {
    case ColorValues::R:
      return red;
    case ColorValues::G:
      return green;
    case ColorValues::B:
      return blue;
    case ColorValues::A:
      return alpha;
    case ColorValues::Hue:
      return hue;
    case ColorValues::Saturation:
      return saturation;
    case ColorValues::Value:
      return brightness;
  }
  return 0;
}

void HsvColorPicker::RgbChanged() {
  // Grey has no hue, so equal channels reset hue and saturation to 0. A grey of 0.5 is read as
  // 127, which gives a brightness of 127/255, about 0.498, while the RGB fields keep 0.5.
  const HsvColor hsv = HsvColorUtil::ConvertRgbToHsv(CurrentColor());
  hue = hsv.NormalizedH();
  saturation = hsv.NormalizedS();
  brightness = hsv.NormalizedV();
}

void HsvColorPicker::HsvChanged() {
  // The stored hue is a fraction and the conversion takes degrees: 0.25 becomes 90. HSV is not
  // derived back from the result, so the hue survives a saturation or brightness of 0.
  const Engine::Color c =
      HsvColorUtil::ConvertHsvToRgb(static_cast<double>(hue) * 360.0, saturation, brightness, alpha);
  red = c.r;
  green = c.g;
  blue = c.b;
}

void HsvColorPicker::SendChangedEvent(bool valueChanged) {
  InternalValueChanged.Invoke(CurrentColor());
  OnHsvChanged.Invoke(hue, saturation, brightness);
  if (valueChanged) OnValueChanged.Invoke(CurrentColor());
}
