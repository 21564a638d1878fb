#include "platform/ui/touch_controls.h"

#include "platform/engine/world.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_context.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Whether something between the hit and the pad answers any pointer event: a
// drag area that takes no down (a picker's square) still keeps its finger.
bool LandsOnControl(const SceneObject* pad, SceneObject* hit) {
  static constexpr PointerEventType kAll[] = {PointerEventType::Down,  PointerEventType::Up,
                                              PointerEventType::Click, PointerEventType::BeginDrag,
                                              PointerEventType::Drag,  PointerEventType::EndDrag};
  for (PointerEventType type : kAll)
    if (SceneObject* o = UiContext::FindHandler(hit, type); o && o != pad && o->IsChildOf(pad)) return true;
  return false;
}

}  // namespace

void TouchButton::OnPointer(PointerEventType type, const PointerEventData&) {
  if (type == PointerEventType::Down && !pressed) {
    pressed = true;
    onPressedDown.Invoke();
  } else if (type == PointerEventType::Up && pressed) {
    pressed = false;
    onPressedUp.Invoke();
  }
}

float TouchPad::Axis(World& world, std::string_view name) {
  return world.input.GetAxis(std::string(name));
}

bool TouchPad::IsHolding(int fingerId) const {
  return std::find(held.begin(), held.end(), fingerId) != held.end();
}

void TouchPad::OnPointer(PointerEventType type, const PointerEventData& data) {
  if (type == PointerEventType::Down && !IsHolding(data.pointerId) &&
      !(data.hit && LandsOnControl(GetSceneObject(), data.hit)))
    held.push_back(data.pointerId);
  if (type == PointerEventType::Up) std::erase(held, data.pointerId);
}

void TouchPad::OnUpdate() {
  Input& input = GetWorld().input;
  const SceneObject* pad = GetSceneObject();
  Vec2 move(0, 0);
  bool found = false;
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    // An ending finger is let go here too: its up never arrives when the UI stops
    // watching it (a canvas switched off under it).
    if (pressedFingersOnly && (t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled)) {
      std::erase(held, t.fingerId);
      continue;
    }
    if (found || t.phase != Touch::Phase::Moved) continue;
    if (pressedFingersOnly ? !IsHolding(t.fingerId)
                           : pad->HasRect() && !ContainsScreenPoint(*pad, t.position))
      continue;
    move = t.deltaPosition;
    found = true;
  }
  input.SetAxis(horizontalAxis, move.x * sensitivity);
  input.SetAxis(verticalAxis, move.y * sensitivity);
}

void TouchPad::OnDisable() {
  held.clear();
  Input& input = GetWorld().input;
  input.SetAxis(horizontalAxis, 0.0f);
  input.SetAxis(verticalAxis, 0.0f);
}

}  // namespace Engine::UI
