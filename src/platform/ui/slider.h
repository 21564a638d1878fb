#pragma once
// Slider: a value between a minimum and a maximum.
//
// Every write goes through one rule: clamp to [min, max] (a value below the
// minimum takes the minimum first, so with min > max every value ends at one of
// them), round to an integer with halves to even when whole numbers are on, and
// change nothing (and tell nobody) when the result equals the current value.
// Otherwise the value changes and onValueChanged is raised with it, except through
// SetValueWithoutNotify. Changing the minimum, the maximum or whole-number mode
// re-applies the rule to the current value and so may notify. A NaN write is
// ignored.
//
// The normalized value is (value − min) / (max − min) clamped to 0..1, or 0 when
// min and max are approximately equal. A tap on the slider sets the value from
// the tap's position along the direction, and a finger dragging on it keeps
// setting it from the finger's position.
#include "platform/engine/delegate.h"
#include "platform/ui/selectable.h"

namespace Engine::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  float MinValue() const { return minValue; }
  void SetMinValue(float value);
  float MaxValue() const { return maxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool value);

  float Value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float value);

  SliderDirection Direction() const { return direction; }
  void SetDirection(SliderDirection value) { direction = value; }

  bool HandlesPointer(PointerEventType type) const override {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
           type == PointerEventType::EndDrag || Selectable::HandlesPointer(type);
  }
  void OnPointer(PointerEventType type, const PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  float ClampValue(float input) const;
  void Set(float input, bool notify);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  SliderDirection direction = SliderDirection::LeftToRight;
};

}  // namespace Engine::UI
