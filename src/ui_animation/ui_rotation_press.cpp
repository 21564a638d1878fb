/*
 * Tilts its node on press and returns it on release, using one tween for each direction. A release
 * is accepted only after a press, and its completion callback is what makes the next press
 * possible.
 */
#include "ui_animation/ui_rotation_press.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "ui_animation/ui_press_ids.h"

namespace {
constexpr float kTiltTime = 0.1f;  // seconds, each way
}  // namespace

void UIRotationPress::OnStart() {
  // Until this runs both ids are 0, and stopping one direction's tween by id could not tell it
  // from the other's.
  pressDownID = UIAnimation::DrawPressId();
  pressUpID = UIAnimation::DrawPressId();
}

void UIRotationPress::PlayPressDownAniamtion() {
  if (isPressDown) return;
  isPressDown = true;
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(pressUpID);
  tweens.Play(Engine::Tweens::LocalRotation(GetSceneObject(), rotationPress, kTiltTime,
                                            Engine::Tweens::RotateMode::Fast)
                  .SetId(pressDownID));
}

void UIRotationPress::PlayPressUpAniamtion() {
  if (!isPressDown) return;
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(pressDownID);
  Engine::Handle<UIRotationPress> self(this);
  tweens.Play(Engine::Tweens::LocalRotation(GetSceneObject(), rotationNormal, kTiltTime,
                                            Engine::Tweens::RotateMode::Fast)
                  .SetId(pressUpID)
                  .SetOnComplete([self] {
                    // Cleared at the end of the tilt back, not at its start, so a press during
                    // those 0.1 s is ignored.
                    if (self) self->isPressDown = false;
                  }));
}
