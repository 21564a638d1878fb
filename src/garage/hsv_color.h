#pragma once
// The colour picker's value types and its two conversions.
//
// RGB to HSV works on 8-bit channels: each component is scaled by 255 and
// truncated, so a component just below 1 reads as 254, and a colour written as
// RGB and read back as HSV is quantized to steps of 1/255 in value. HSV to RGB is
// exact. Both compute in doubles; callers store floats.
#include "platform/math/math.h"

#include <cstdint>
#include <string>

// The seven channels a view can show or set.
enum class ColorValues : int32_t { R = 0, G = 1, B = 2, A = 3, Hue = 4, Saturation = 5, Value = 6 };

struct HsvColor {
  double H = 0;  // degrees, 0..360
  double S = 0;  // 0..1
  double V = 0;  // 0..1

  HsvColor() = default;
  HsvColor(double h, double s, double v) : H(h), S(s), V(v) {}

  float NormalizedH() const { return static_cast<float>(H / 360.0); }
  void SetNormalizedH(float value) { H = static_cast<double>(value) * 360.0; }
  float NormalizedS() const { return static_cast<float>(S); }
  void SetNormalizedS(float value) { S = value; }
  float NormalizedV() const { return static_cast<float>(V); }
  void SetNormalizedV(float value) { V = value; }

  std::string ToString() const;  // "{120.00,1.00,0.50}"
};

class HsvColorUtil {
 public:
  HsvColorUtil() = delete;

  // Alpha is not used.
  static HsvColor ConvertRgbToHsv(const Engine::Color& color);
  // Channels 0..255 in the order red, green, blue; the hue is in [0, 360).
  static HsvColor ConvertRgbToHsv(double r, double g, double b);
  // `h` in degrees (360 reads as 0); alpha is passed through.
  static Engine::Color ConvertHsvToRgb(double h, double s, double v, float alpha);
};
