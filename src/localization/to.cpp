/*
 * Fills the display string by running the source text through the Arabic shaper.
 */
#include "localization/to.h"

#include "platform/text/arabic_shaper.h"

void To::Fix() {
  Fixed = Engine::Text::ShapeArabic(Org, {.KeepHarakat = false, .ArabicIndicDigits = true});
}
