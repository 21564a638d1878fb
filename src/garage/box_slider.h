#pragma once
// BoxSlider: a two-axis slider. Its handle moves inside the handle's parent
// rectangle (the container); the handle's anchors are the normalized x and y, so
// the layout places it.
//
// Every write of x or y goes through one rule: clamp to [min, max], round to an
// integer with halves to even when whole numbers are on, and, only when the result
// differs from the current value, move the handle and raise m_OnValueChanged with
// both values. The normalized values are (value − min) / (max − min) clamped to
// 0..1, or 0 when min and max are approximately equal.
//
// Pointer: a press on the handle keeps the point where it was grabbed, so the
// handle follows the finger without jumping; a press elsewhere jumps the handle
// to the finger. Dragging maps the finger into the container. Nothing happens
// while the container has no width, or the control is inactive or not
// interactable.
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"
#include "platform/ui/selectable.h"

class BoxSlider : public Engine::UI::Selectable {
 public:
  Engine::SceneObject* HandleRect() const { return m_HandleRect.Get(); }
  void SetHandleRect(Engine::SceneObject* handle);

  float MinValue() const { return m_MinValue; }
  void SetMinValue(float value);
  float MaxValue() const { return m_MaxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool value);

  float Value() const { return m_Value; }
  void SetValue(float value) { Set(value, m_ValueY); }
  float ValueY() const { return m_ValueY; }
  void SetValueY(float value) { Set(m_Value, value); }
  float NormalizedValue() const { return Normalized(m_Value); }
  void SetNormalizedValue(float value) { SetValue(FromNormalized(value)); }
  float NormalizedValueY() const { return Normalized(m_ValueY); }
  void SetNormalizedValueY(float value) { SetValueY(FromNormalized(value)); }

  // x, then y.
  Engine::Event<float, float>& OnValueChanged() { return m_OnValueChanged; }

  bool HandlesPointer(Engine::UI::PointerEventType type) const override;
  void OnPointer(Engine::UI::PointerEventType type, const Engine::UI::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  float ClampValue(float input) const;
  float Normalized(float value) const;
  float FromNormalized(float normalized) const;
  void Set(float x, float y);
  void UpdateVisuals();
  void UpdateDrag(Engine::Vec2 screenPoint);
  bool MayDrag() const;

  Engine::Handle<Engine::SceneObject> m_HandleRect;
  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 1;
  float m_ValueY = 1;
  Engine::Event<float, float> m_OnValueChanged;
  Engine::Vec2 m_Offset{0, 0};  // where the handle was grabbed, from its pivot
};
