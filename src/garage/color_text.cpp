/*
 * Builds the text from four FormatFixed calls at three decimals, so 0.5 reads 0.500.
 */
#include "garage/color_text.h"

#include "platform/text/number_format.h"

#include <fmt/core.h>

std::string ColorText(const Engine::Color& c) {
  using Engine::Text::FormatFixed;
  return fmt::format("RGBA({}, {}, {}, {})", FormatFixed(c.r, 3), FormatFixed(c.g, 3), FormatFixed(c.b, 3),
                     FormatFixed(c.a, 3));
}
