#pragma once
// Press: a tap on the control at an object path, as the runtime script's `tap`
// does it, with a result that says why nothing happened when nothing did.
//
// The object is found by its path from a scene root. The control is the first
// object from there upward whose enabled components answer a click (or, failing
// that, a pointer down). The tap point is the centre of the object's rectangle
// (the control's when the object has none). The press happens only when the
// object is active, the control is interactable, and a tap at that point reaches
// the control: the topmost raycast target there must lead up to it. Then down, up
// and click are delivered exactly as a tap at that point would deliver them.
#include "platform/math/math.h"

#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace Engine::UI {

enum class PressStatus {
  Pressed,
  NotFound,         // no object at the path
  Inactive,         // the object or a parent is inactive
  NoControl,        // nothing at or above the object answers a press
  NotInteractable,  // the control's flag, a canvas group, or its component is disabled
  Blocked,          // the control is reachable but something drawn over it takes the tap
  Unreachable,      // a tap at the point cannot reach the control at all
};

const char* PressStatusName(PressStatus status);

struct PressResult {
  PressStatus status = PressStatus::NotFound;
  std::string path;     // what was asked for
  std::string control;  // the control's path, when one was found
  std::string culprit;  // the object responsible: the blocker, the inactive parent, the group
  std::string reason;   // the rest of the explanation, when any
  Vec2 point{0, 0};     // the tap point, when one was computed

  explicit operator bool() const { return status == PressStatus::Pressed; }
  // One line for logs: "pressed 'Canvas/Ok'", "'Canvas/Ok' is covered by 'Fade/Black' at (960, 540)".
  std::string Describe() const;
};

PressResult Press(World& world, std::string_view path);

// Every check of Press without the tap: the status is Pressed when a tap at
// `point` would press the control (a finger may then be put there).
PressResult Locate(World& world, std::string_view path);

}  // namespace Engine::UI
