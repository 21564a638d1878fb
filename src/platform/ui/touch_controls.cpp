#include "platform/ui/touch_controls.h"

#include "platform/engine/world.h"
#include "platform/ui/rect_layout.h"

namespace Engine::UI {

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

void TouchPad::OnUpdate() {
  Input& input = GetWorld().input;
  const SceneObject* pad = GetSceneObject();
  Vec2 move(0, 0);
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    if (t.phase != Touch::Phase::Moved) continue;
    if (pad->HasRect() && !ContainsScreenPoint(*pad, t.position)) continue;
    move = t.deltaPosition;
    break;
  }
  input.SetAxis(horizontalAxis, move.x * sensitivity);
  input.SetAxis(verticalAxis, move.y * sensitivity);
}

void TouchPad::OnDisable() {
  Input& input = GetWorld().input;
  input.SetAxis(horizontalAxis, 0.0f);
  input.SetAxis(verticalAxis, 0.0f);
}

}  // namespace Engine::UI
