#pragma once
// UIPressEffect: a control that shrinks slightly while pressed. Created on an
// object with a button, it wires the object's pointer-down and pointer-up to
// press and release itself; without a button, other bindings call the two
// operations.
//
// Press and release cancel each other's tween by id; a press is ignored until the
// release tween has ended, and a release without a press is ignored.
#include "platform/engine/component.h"
#include "platform/math/math.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class PointerTrigger;
}  // namespace Engine::UI

namespace UIAnimation {

class UIPressEffect : public Engine::Component {
 public:
  float pressScale = 0.97f;
  Engine::Vec3 originalScale{1, 1, 1};
  Engine::Handle<Engine::UI::Button> btnLocal;
  Engine::Handle<Engine::SceneObject> transLocal;
  Engine::Handle<Engine::UI::PointerTrigger> trigger;
  bool isPressDown = false;
  int32_t pressDownID = 0;
  int32_t pressUpID = 0;

  void PlayPressDownAniamtion();
  void PlayPressUpAniamtion();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
