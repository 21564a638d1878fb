#pragma once
// Pointer events of the UI: what a tap delivers and who may answer it.
//
// A tap at a screen point reaches the topmost raycast target there; each event
// (down, up, click) then goes to the first object from that target upward that
// has an enabled component answering it, and to every such component on that
// object. A component answers only the kinds it names in HandlesPointer, so an
// empty pointer trigger on a child does not swallow a parent button's click.
#include "platform/math/math.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

enum class PointerEventType { Down, Up, Click };

struct PointerEventData {
  Vec2 position{0, 0};         // screen pixels, origin bottom left
  SceneObject* hit = nullptr;  // the raycast target the tap reached
  int pointerId = 0;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerEventType type) const = 0;
  virtual void OnPointer(PointerEventType type, const PointerEventData& data) = 0;
};

}  // namespace Engine::UI
