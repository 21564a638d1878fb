/*
 * Checks the conversions between RGB and HSV in both directions, and the value type that carries
 * the result. Going to HSV, a float colour is first cut to 8 bits per channel, while the
 * three-value form takes 0 to 255 directly; hue comes out in degrees, saturation and value in 0 to
 * 1. Two tables pin single points of each direction, and the round trip feeds one conversion into
 * the other.
 */
#include "garage/hsv_color.h"

#include "platform/ui/texture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;

TEST(HsvColorUtil, RgbToHsvAtTheEdgesOfTheCube) {
  struct Case {
    const char* name;
    Color rgb;
    double h, s, v;
  } cases[] = {
      {"black has no hue and no saturation", {0, 0, 0, 1}, 0, 0, 0},
      {"white", {1, 1, 1, 1}, 0, 0, 1},
      {"a grey keeps hue 0 and saturation 0", {0.5f, 0.5f, 0.5f, 1}, 0, 0, 127 / 255.0},
      {"pure red", {1, 0, 0, 1}, 0, 1, 1},
      {"pure green", {0, 1, 0, 1}, 120, 1, 1},
      {"pure blue", {0, 0, 1, 1}, 240, 1, 1},
      {"yellow", {1, 1, 0, 1}, 60, 1, 1},
      {"cyan", {0, 1, 1, 1}, 180, 1, 1},
      {"magenta", {1, 0, 1, 1}, 300, 1, 1},
      {"red with a touch of blue wraps below 360", {1, 0, 1 / 255.0f, 1}, 360 - 60.0 / 255, 1, 1},
      {"a component just below 1 truncates to 254", {0.999f, 0, 0, 1}, 0, 1, 254 / 255.0},
      {"alpha is not used", {0, 1, 0, 0}, 120, 1, 1},
  };
  // The wrapping row by hand: red 255, green 0 and blue 1 give 60 * (0 - 1) / 255, about -0.235
  // degrees, and adding 360 makes it 359.765. The grey row gives 0.5 * 255 = 127.5, cut to 127;
  // rounding up to 128 would miss the tolerance by far.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HsvColor hsv = HsvColorUtil::ConvertRgbToHsv(c.rgb);
    EXPECT_NEAR(hsv.H, c.h, 1e-9);
    EXPECT_NEAR(hsv.S, c.s, 1e-9);
    EXPECT_NEAR(hsv.V, c.v, 1e-9);
  }
}

TEST(HsvColorUtil, TheThreeValueFormTakesRedGreenBlueInThatOrder) {
  EXPECT_DOUBLE_EQ(HsvColorUtil::ConvertRgbToHsv(0, 255, 0).H, 120);
  EXPECT_DOUBLE_EQ(HsvColorUtil::ConvertRgbToHsv(0, 0, 255).H, 240);
  // 60 * 136 / 255 is exactly 32. With red and blue swapped the same numbers would give 208.
  EXPECT_DOUBLE_EQ(HsvColorUtil::ConvertRgbToHsv(255, 136, 0).H, 32);
}

TEST(HsvColorUtil, HsvToRgbAtTheSectorsAndTheWrap) {
  struct Case {
    const char* name;
    double h, s, v;
    Color rgb;
  } cases[] = {
      {"no saturation is a grey of the value", 200, 0, 0.25, {0.25f, 0.25f, 0.25f, 0.5f}},
      {"hue 0 is red", 0, 1, 1, {1, 0, 0, 0.5f}},
      {"hue 360 is red again", 360, 1, 1, {1, 0, 0, 0.5f}},
      {"sector 1", 120, 1, 1, {0, 1, 0, 0.5f}},
      {"sector 2", 180, 1, 1, {0, 1, 1, 0.5f}},
      {"sector 3", 240, 1, 1, {0, 0, 1, 0.5f}},
      {"sector 4", 300, 1, 1, {1, 0, 1, 0.5f}},
      {"sector 5", 330, 1, 1, {1, 0, 0.5f, 0.5f}},
      {"half value, half saturation", 60, 0.5, 0.5, {0.5f, 0.5f, 0.25f, 0.5f}},
  };
  // Hue 330 is 5.5 sectors of 60 degrees: sector 5, half way through, so blue has fallen to 0.5
  // while red stays full. In the last row the lowest channel is 0.5 * (1 - 0.5) = 0.25. The alpha
  // of 0.5 is passed straight through.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color rgb = HsvColorUtil::ConvertHsvToRgb(c.h, c.s, c.v, 0.5f);
    EXPECT_FLOAT_EQ(rgb.r, c.rgb.r);
    EXPECT_FLOAT_EQ(rgb.g, c.rgb.g);
    EXPECT_FLOAT_EQ(rgb.b, c.rgb.b);
    EXPECT_FLOAT_EQ(rgb.a, c.rgb.a);
  }
}

// Every 8-bit colour of a coarse grid survives RGB -> HSV -> RGB to the 8 bits it started from
// (the float channels may land a hair either side of them).
TEST(HsvColorUtil, RoundTripKeepsEightBitColours) {
  // Steps of 17 hit both 0 and 255, which makes 16 values per channel and 4096 colours.
  for (int r = 0; r <= 255; r += 17)
    for (int g = 0; g <= 255; g += 17)
      for (int b = 0; b <= 255; b += 17) {
        const HsvColor hsv = HsvColorUtil::ConvertRgbToHsv(r, g, b);
        const Color back = HsvColorUtil::ConvertHsvToRgb(hsv.H, hsv.S, hsv.V, 1);
        SCOPED_TRACE(testing::Message() << r << "," << g << "," << b << " -> " << hsv.ToString());
        const Engine::UI::Color32 eight = Engine::UI::Color32::FromColor(back);
        EXPECT_EQ(eight, (Engine::UI::Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                              static_cast<uint8_t>(b), 255}));
      }
}

TEST(HsvColor, NormalizedViewsAndText) {
  HsvColor c(120, 1, 0.5);
  EXPECT_FLOAT_EQ(c.NormalizedH(), 1.0f / 3.0f);
  c.SetNormalizedH(0.5f);
  EXPECT_DOUBLE_EQ(c.H, 180);
  EXPECT_EQ(HsvColor(120, 1, 0.5).ToString(), "{120.00,1.00,0.50}");
  // 0.125 is exact in binary, so it is a true tie; rounding to even would print 0.12.
  EXPECT_EQ(HsvColor(0.125, 0.005, 1).ToString(), "{0.13,0.01,1.00}");  // halves away from zero
}

}  // namespace
