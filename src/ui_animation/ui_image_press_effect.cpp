/*
 * Tweens an image between two colours on press and release. isPressDown spans the whole cycle,
 * from the press until the release tween completes, and each direction has its own tween id so the
 * other can stop it.
 */
#include "ui_animation/ui_image_press_effect.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/widget_tweens.h"
#include "platform/ui/image.h"
#include "ui_animation/ui_press_ids.h"

namespace {
constexpr float kPressTime = 0.05f;  // seconds, each way
}  // namespace

void UIImagePressEffect::OnStart() {
  img = GetComponent<Engine::UI::Image>();
  pressDownID = UIAnimation::DrawPressId();
  pressUpID = UIAnimation::DrawPressId();
}

void UIImagePressEffect::OnEnable() {
  // Looked up here as well, so the normal colour is applied even if OnStart has not filled img
  // yet.
  if (!img) img = GetComponent<Engine::UI::Image>();
  if (img) img->SetColor(colorNormal);
}

void UIImagePressEffect::PlayPressDownAniamtion() {
  if (isPressDown || !img) return;
  isPressDown = true;
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(pressUpID);
  tweens.Play(Engine::Tweens::GraphicColor(img.Get(), colorPress, kPressTime).SetId(pressDownID));
}

void UIImagePressEffect::PlayPressUpAniamtion() {
  if (!isPressDown || !img) return;
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(pressDownID);
  Engine::Handle<UIImagePressEffect> self(this);
  tweens.Play(
      Engine::Tweens::GraphicColor(img.Get(), colorNormal, kPressTime).SetId(pressUpID).SetOnComplete([self] {
        // The handle is tested because the component may be gone when the tween completes.
        if (self) self->isPressDown = false;
      }));
}

void UIImagePressEffect::RemapReferences(const ReferenceMap& map) {
  map.Remap(img);
}
