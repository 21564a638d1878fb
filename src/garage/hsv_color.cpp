#include "garage/hsv_color.h"

#include "platform/text/number_format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

// A component times 255, truncated toward zero. NaN reads as 0 and values beyond
// any colour are held inside the int range, where the cast would be undefined.
int Channel255(float component) {
  const double scaled = static_cast<double>(component) * 255.0;
  if (!(scaled == scaled)) return 0;
  return static_cast<int>(std::clamp(scaled, -1e9, 1e9));
}

}  // namespace

std::string HsvColor::ToString() const {
  using Engine::Text::FormatFixed;
  return fmt::format("{{{},{},{}}}", FormatFixed(H, 2), FormatFixed(S, 2), FormatFixed(V, 2));
}

HsvColor HsvColorUtil::ConvertRgbToHsv(const Engine::Color& color) {
  // Truncation toward zero, as the picker's 8-bit channels are read.
  return ConvertRgbToHsv(Channel255(color.r), Channel255(color.g), Channel255(color.b));
}

HsvColor HsvColorUtil::ConvertRgbToHsv(double r, double g, double b) {
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double delta = max - min;
  const double s = max == 0 ? 0.0 : delta / max;
  const double v = max / 255.0;
  double h = 0;
  if (s != 0) {
    // The hexcone sector of the largest channel; red wins a tie, then green.
    if (r == max)
      h = 60.0 * (g - b) / delta;
    else if (g == max)
      h = 60.0 * (2.0 + (b - r) / delta);
    else
      h = 60.0 * (4.0 + (r - g) / delta);
    if (h < 0) h += 360.0;
    if (h >= 360.0) h = 0;
  }
  return {h, s, v};
}

Engine::Color HsvColorUtil::ConvertHsvToRgb(double h, double s, double v, float alpha) {
  double r = v, g = v, b = v;
  if (s != 0) {
    const double sector = h == 360.0 ? 0.0 : h / 60.0;
    // A hue outside 0..360 (or NaN) falls to the last sector rather than into an
    // undefined conversion.
    const int i = sector >= 0 && sector < 6 ? static_cast<int>(sector) : 5;
    const double f = sector - std::trunc(sector);
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    switch (i) {
      case 0:
        r = v, g = t, b = p;
        break;
      case 1:
        r = q, g = v, b = p;
        break;
      case 2:
        r = p, g = v, b = t;
        break;
      case 3:
        r = p, g = q, b = v;
        break;
      case 4:
        r = t, g = p, b = v;
        break;
      default:
        r = v, g = p, b = q;
        break;
    }
  }
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), alpha};
}
