#pragma once
// UIAnimRotationLoop: turns a node's world rotation towards showVector (Euler
// degrees, reached by rotationMode), shaped by animCurve, looping loopCount times.
// It never rests Shown: the play ends Hidden, so every PlayAnimation starts it
// again. An endless loop keeps a panel that waits for it waiting until its
// elements are forced finished. No editor preview.
//
// Hide stops the loop without completing it and sets the element's own node to
// the identity rotation; ResetElement turns that node back to where the last show
// found it and leaves the states alone.
#include "platform/tween/tween.h"
#include "ui_animation/ui_tween_anim_base.h"

namespace UIAnimation {

class UIAnimRotationLoop : public UITweenAnimBase {
 public:
  Engine::Handle<Engine::SceneObject> transLocal;
  Engine::Tweens::Curve animCurve;
  Engine::Tweens::RotateMode rotationMode = Engine::Tweens::RotateMode::Fast;
  Engine::Quat originalRotation{1, 0, 0, 0};

  void ShowAnimation() override;
  void HideAnimation() override;
  void ResetElement() override;

 protected:
  void RemapReferences(const ReferenceMap& map) override;

 private:
  // PlayAnimation draws a new tweenID before it calls HideAnimation, so stopping
  // by tweenID alone would never reach the loop the last show started.
  int32_t loopID = 0;  // the id of the loop the last show started
};

}  // namespace UIAnimation
