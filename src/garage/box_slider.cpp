/*
 * Keeps a pair of values within one shared range and shows them as the position of a handle inside
 * its parent. Changes to the range or rounding go back through Set, which clamps, stores, moves
 * the handle and then notifies listeners. Pointer input takes the other direction: UpdateDrag
 * turns a screen point into a normalized position for each axis.
 */
#include "garage/box_slider.h"

#include "platform/engine/scene_object.h"
#include "platform/math/math.h"
#include "platform/ui/rect_layout.h"

#include <cmath>

namespace {

// std::round takes halves away from zero, so they are handled apart: 2.5 is halved to 1.25,
// rounded to 1 and doubled to 2, while 3.5 gives 1.75, 2 and 4.
float RoundHalfToEven(float v) {
  if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
  return std::round(v);
}

}  // namespace

void BoxSlider::SetHandleRect(Engine::SceneObject* handle) {
  m_HandleRect = handle;
  UpdateVisuals();
}

void BoxSlider::SetMinValue(float value) {
  if (value == m_MinValue || std::isnan(value)) return;
  m_MinValue = value;
  // Passing the current pair through Set clamps it to the new range and notifies listeners only if
  // a value changes.
  Set(m_Value, m_ValueY);
}

void BoxSlider::SetMaxValue(float value) {
  if (value == m_MaxValue || std::isnan(value)) return;
  m_MaxValue = value;
  Set(m_Value, m_ValueY);
}

void BoxSlider::SetWholeNumbers(bool value) {
  if (value == m_WholeNumbers) return;
  m_WholeNumbers = value;
  Set(m_Value, m_ValueY);
}

void BoxSlider::OnEnable() {
  Selectable::OnEnable();
  Set(m_Value, m_ValueY);
  // Set returns early when the values are unchanged, so the handle is placed explicitly here.
  UpdateVisuals();
}

void BoxSlider::RemapReferences(const ReferenceMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(m_HandleRect);
}

float BoxSlider::ClampValue(float input) const {
  // Below the minimum first, so with min > max every value ends at one of them.
  float v = input < m_MinValue ? m_MinValue : input > m_MaxValue ? m_MaxValue : input;
  return m_WholeNumbers ? RoundHalfToEven(v) : v;
}

float BoxSlider::Normalized(float value) const {
  // Equal limits would divide by zero below.
  if (Engine::Math::Approx(m_MinValue, m_MaxValue)) return 0;
  return Engine::Math::Clamp01((value - m_MinValue) / (m_MaxValue - m_MinValue));
}

float BoxSlider::FromNormalized(float normalized) const {
  return Engine::Math::Lerp(m_MinValue, m_MaxValue, normalized);
}

void BoxSlider::Set(float x, float y) {
  // A NaN write keeps the axis as it is.
  const float nextX = std::isnan(x) ? m_Value : ClampValue(x);
  const float nextY = std::isnan(y) ? m_ValueY : ClampValue(y);
  if (nextX == m_Value && nextY == m_ValueY) return;
  m_Value = nextX;
  m_ValueY = nextY;
  UpdateVisuals();
  // Invoked last, so listeners find both values stored and the handle already moved.
  m_OnValueChanged.Invoke(m_Value, m_ValueY);
}

void BoxSlider::UpdateVisuals() {
  Engine::SceneObject* handle = m_HandleRect.Get();
  if (!handle) return;
  Engine::UiRect& r = handle->Rect();
  // Equal anchors pin the handle to a single point of its parent: 0.25 and 0.5 mean a quarter
  // across and half way up.
  r.anchorMin = r.anchorMax = Engine::Vec2(NormalizedValue(), NormalizedValueY());
}

bool BoxSlider::MayDrag() const {
  // The parent test matters because UpdateDrag dereferences the parent without checking it.
  return IsActiveAndEnabled() && IsInteractable() && m_HandleRect.Get() && m_HandleRect->Parent();
}

bool BoxSlider::HandlesPointer(Engine::UI::PointerEventType type) const {
  using Engine::UI::PointerEventType;
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
         type == PointerEventType::EndDrag || Selectable::HandlesPointer(type);
}

void BoxSlider::OnPointer(Engine::UI::PointerEventType type, const Engine::UI::PointerEventData& data) {
  using Engine::UI::PointerEventType;
  Selectable::OnPointer(type, data);
  if (!MayDrag()) return;
  if (type == PointerEventType::Down) {
    Engine::SceneObject* handle = m_HandleRect.Get();
    Engine::Vec2 local;
    if (Engine::UI::ContainsScreenPoint(*handle, data.position) &&
        Engine::UI::ScreenPointToLocal(*handle, data.position, local)) {
      // Grabbed on the handle: keep the grab point on both axes, so the handle
      // stays under the finger instead of jumping by the offset.
      m_Offset = local;
    } else {
      // A press beside the handle clears the old grab point and moves the handle at once.
      m_Offset = {0, 0};
      UpdateDrag(data.position);
    }
  } else if (type == PointerEventType::Drag) {
    UpdateDrag(data.position);
  }
}

void BoxSlider::UpdateDrag(Engine::Vec2 screenPoint) {
  Engine::SceneObject* container = m_HandleRect->Parent();
  const Engine::UI::RectBounds r = Engine::UI::LocalRect(*container);
  if (!(r.Width() > 0)) return;
  Engine::Vec2 local;
  if (!Engine::UI::ScreenPointToLocal(*container, screenPoint, local)) return;
  // Measured from the container's minimum corner: with min (-100, -50), size 200 by 100, no offset
  // and a local point of (50, 0), p is (150, 50) and the normalized values are 0.75 and 0.5.
  const Engine::Vec2 p = local - r.min - m_Offset;
  SetNormalizedValue(Engine::Math::Clamp01(p.x / r.Width()));
  // A container without height maps every point to the bottom.
  SetNormalizedValueY(r.Height() > 0 ? Engine::Math::Clamp01(p.y / r.Height()) : 0.0f);
}
