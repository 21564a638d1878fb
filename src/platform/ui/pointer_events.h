#pragma once
// Pointer events of the UI: what a tap delivers and who may answer it.
//
// A tap at a screen point reaches the topmost raycast target there; each event
// (down, up, click) then goes to the first object from that target upward that
// has an enabled component answering it, and to every such component on that
// object. A component answers only the kinds it names in HandlesPointer, so an
// empty pointer trigger on a child does not swallow a parent button's click.
//
// A finger held on the screen (Input's touches, delivered by UiContext) sends
// down when it begins and up when it ends, and click on the way up when it did
// not drag and ends over the control it pressed. Once it has moved kDragThreshold
// pixels from where it came down it drags: begin-drag goes to the first object
// from the pressed target upward that answers it, then drag with each movement,
// then end-drag when the finger lifts, all to that object, wherever the finger is.
#include "platform/math/math.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

inline constexpr float kDragThreshold = 10.0f;  // pixels from the press before a finger drags

struct PointerEventData {
  Vec2 position{0, 0};         // screen pixels, origin bottom left
  SceneObject* hit = nullptr;  // the raycast target the tap reached
  int pointerId = 0;
  Vec2 pressPosition{0, 0};  // where the finger came down
  Vec2 delta{0, 0};          // drag: the movement since the last event
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerEventType type) const = 0;
  virtual void OnPointer(PointerEventType type, const PointerEventData& data) = 0;
};

}  // namespace Engine::UI
