/*
 * Limits the fill; NaN fails the first comparison, giving 0.
 */
#include "platform/ui/image.h"

namespace Engine::UI {

void Image::SetFillAmount(float value) {
  fillAmount = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
}

}  // namespace Engine::UI
