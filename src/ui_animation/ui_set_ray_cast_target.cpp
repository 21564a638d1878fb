/*
 * Switches an image's raycast flag and finishes at once.
 */
#include "ui_animation/ui_set_ray_cast_target.h"

#include "platform/ui/image.h"

namespace UIAnimation {

void UISetRayCastTarget::ShowAnimation() {
  if (rendObject) rendObject->SetRaycastTarget(true);
  // Finishes even without an image, so a waiting panel is not held up.
  Finish(ElementState::Shown);
}

void UISetRayCastTarget::HideAnimation() {
  if (rendObject) rendObject->SetRaycastTarget(false);
  Finish(ElementState::Hidden);
}

void UISetRayCastTarget::RemapReferences(const ReferenceMap& map) {
  // The base remaps the particle effect handle.
  UIElementAnimation::RemapReferences(map);
  map.Remap(rendObject);
}

}  // namespace UIAnimation
