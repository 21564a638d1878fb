/*
 * Sets its own node's local scale to zero immediately, without a tween.
 */
#include "ui_animation/ui_popup_reset.h"

namespace UIAnimation {

void UIPopupReset::ResetPopup() {
  GetSceneObject()->SetLocalScale({0, 0, 0});
}

}  // namespace UIAnimation
