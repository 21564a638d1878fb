#pragma once
// TiltWindow: leans a panel toward the pointer. The pointer's offset from the
// screen centre, as a fraction of half the screen on each axis (clamped to
// −1..1), is followed with a lag (a fifth of a second to close most of the gap);
// the panel turns up to Range.y degrees about the horizontal axis and Range.x
// about the vertical one, on top of the rotation it had when it started.
#include "platform/engine/component.h"
#include "platform/math/math.h"

class TiltWindow : public Engine::Component {
 public:
  Engine::Vec2 Range{5, 3};  // degrees

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Engine::SceneObject* trans = nullptr;  // this component's own object
  Engine::Quat start{1, 0, 0, 0};
  Engine::Vec2 rot{0, 0};
};
