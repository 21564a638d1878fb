#pragma once
// The touch-joystick controls: a button that reports being pressed down and
// released, and a touch pad that turns a finger's movement into two input axes.
//
// TouchPad writes its axes into the World's input every frame: the movement in
// pixels of the first moving touch over the pad (anywhere when the pad has no
// rectangle) times the sensitivity, else 0. Readers ask TouchPad::Axis, which is
// the input axis, so a test or script may also set the axes directly.
//
// With pressedFingersOnly the pad is a control of its own: it follows only the
// fingers that came down on it, wherever they move afterwards. Its object then
// needs a raycast target (a clear image), and a finger that lands on a control
// drawn over the pad is that control's, so a drag that starts on a button or a
// slider never moves the axes.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/ui/pointer_events.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Engine::UI {

class TouchButton : public Component, public PointerHandler {
 public:
  Event<> onPressedDown;
  Event<> onPressedUp;
  bool IsPressed() const { return pressed; }

  bool HandlesPointer(PointerEventType type) const override {
    return type == PointerEventType::Down || type == PointerEventType::Up;
  }
  void OnPointer(PointerEventType type, const PointerEventData& data) override;

 protected:
  void OnDisable() override { pressed = false; }
  void RemapReferences(const ReferenceMap&) override { pressed = false; }  // a clone starts released

 private:
  bool pressed = false;
};

class TouchPad : public Component, public PointerHandler {
 public:
  static constexpr const char* kHorizontalAxis = "TouchPad-X";
  static constexpr const char* kVerticalAxis = "TouchPad-Y";
  static float Axis(World& world, std::string_view name);

  std::string horizontalAxis = kHorizontalAxis;
  std::string verticalAxis = kVerticalAxis;
  float sensitivity = 1.0f;         // axis units per pixel of movement in a frame
  bool pressedFingersOnly = false;  // follow only fingers that came down on the pad
  bool IsHolding(int fingerId) const;

  bool HandlesPointer(PointerEventType type) const override {
    return pressedFingersOnly && (type == PointerEventType::Down || type == PointerEventType::Up);
  }
  void OnPointer(PointerEventType type, const PointerEventData& data) override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;
  void RemapReferences(const ReferenceMap&) override { held.clear(); }  // a clone holds no finger

 private:
  std::vector<int> held;  // fingers that came down on the pad and have not lifted, by id
};

}  // namespace Engine::UI
