/*
 * Holds a clamped, optionally rounded number and drives it from pointer positions. Direct writes,
 * limit changes and pointer input all end in Set, which filters through ClampValue and raises the
 * event only for a real change. Pointer input first becomes a fraction of the rectangle's length
 * and enters through SetNormalizedValue.
 */
#include "platform/ui/slider.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/rect_layout.h"

#include <cmath>

namespace Engine::UI {

namespace {

float RoundHalfToEven(float v) {
  const float r = std::round(v);  // halves away from zero
  // Example: 2.5 halves to 1.25, rounds to 1 and doubles to 2, while 3.5 halves to 1.75, rounds to
  // 2 and doubles to 4.
  if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
  return r;
}

}  // namespace

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value, false);  // a scene value outside the limits is brought inside quietly
}

void Slider::SetMinValue(float v) {
  if (v == minValue || std::isnan(v)) return;
  minValue = v;
  Set(value, true);
}

void Slider::SetMaxValue(float v) {
  if (v == maxValue || std::isnan(v)) return;
  maxValue = v;
  Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers) return;
  wholeNumbers = v;
  Set(value, true);
}

float Slider::Value() const {
  return wholeNumbers ? RoundHalfToEven(value) : value;
}

float Slider::NormalizedValue() const {
  if (Math::Approx(minValue, maxValue)) return 0.0f;
  return Math::Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) return;
  SetValue(Math::Lerp(minValue, maxValue, v));
}

float Slider::ClampValue(float input) const {
  float v = input;
  if (v < minValue)
    v = minValue;
  else if (v > maxValue)
    v = maxValue;
  return wholeNumbers ? RoundHalfToEven(v) : v;
}

void Slider::Set(float input, bool notify) {
  // NaN compares false with everything, so it would pass the clamp and the equality test and be
  // stored.
  if (std::isnan(input)) return;
  const float next = ClampValue(input);
  if (next == value) return;
  value = next;
  if (notify) onValueChanged.Invoke(next);
}

void Slider::OnPointer(PointerEventType type, const PointerEventData& data) {
  Selectable::OnPointer(type, data);
  if ((type != PointerEventType::Down && type != PointerEventType::Drag) || !IsInteractable()) return;
  Vec2 local;
  if (!ScreenPointToLocal(*GetSceneObject(), data.position, local)) return;
  const RectBounds r = LocalRect(*GetSceneObject());
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float length = horizontal ? r.Width() : r.Height();
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(length > 0.0f)) return;
  float t = horizontal ? (local.x - r.min.x) / length : (local.y - r.min.y) / length;
  // Example: with r.min.x at -50 and a width of 200, a tap at local x 0 gives 0.25, or 0.75 from
  // right to left.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(Math::Clamp01(t));
}

}  // namespace Engine::UI
