/*
 * Drives a colour picker through its setters and checks the fixture's list of event texts: an
 * "internal" entry with the RGBA, an "hsv" entry with hue, saturation and value, and, after a
 * channel write, a closing "value" entry. Starting the picker sends entries of its own, so the
 * tests step one frame first and clear the list before the calls they measure. SetColor and Send
 * leave out the "value" entry; AssignColor adds it.
 */
#include "garage/hsv_color_picker.h"

#include "garage/picker_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Color;
using testing::ElementsAre;

class HsvColorPickerTest : public Testing::PickerFixture {};

TEST_F(HsvColorPickerTest, StartingSendsTheOpaqueRedItHoldsWithoutAnnouncingIt) {
  Step();
  // ElementsAre also fixes the count: a third entry, the "value" one, would fail here.
  EXPECT_THAT(events, ElementsAre("internal 1.0000 0.0000 0.0000 1.0000", "hsv 0.0000 1.0000 1.0000"));
}

TEST_F(HsvColorPickerTest, SetColorIsQuietAndANearlyEqualColourChangesNothing) {
  Step();
  events.clear();
  picker->SetColor({0, 1, 0, 0.5f});
  EXPECT_THAT(events, ElementsAre("internal 0.0000 1.0000 0.0000 0.5000", "hsv 0.3333 1.0000 1.0000"));
  events.clear();
  picker->SetColor({0, 1, 0.000001f, 0.5f});  // squared distance 1e-12: the same colour
  picker->SetR(0);                            // the value it has
  picker->SetA(0.5f);
  EXPECT_TRUE(events.empty());
  // The near-equal blue was dropped, not stored: a stored 0.000001 would fail this comparison with
  // 0.
  EXPECT_FLOAT_EQ(picker->B(), 0);
}

TEST_F(HsvColorPickerTest, ChannelWritesKeepBothFormsInStepAndAnnounceTheColour) {
  Step();
  struct Case {
    const char* name;
    ColorValues type;
    float value;
    Color rgb;
    // Hue is a fraction of the full round here, so yellow's 60 degrees are 1/6.
    float h, s, v;
  } cases[] = {
      // from opaque red each time
      {"green makes yellow", ColorValues::G, 1, {1, 1, 0, 1}, 1 / 6.0f, 1, 1},
      {"hue a third round is green", ColorValues::Hue, 1 / 3.0f, {0, 1, 0, 1}, 1 / 3.0f, 1, 1},
      {"no saturation is white at full value", ColorValues::Saturation, 0, {1, 1, 1, 1}, 0, 0, 1},
      {"value halves every channel", ColorValues::Value, 0.5f, {0.5f, 0, 0, 1}, 0, 1, 0.5f},
      {"alpha alone", ColorValues::A, 0.25f, {1, 0, 0, 0.25f}, 0, 1, 1},
      // RGB is read through 8 bits: 0.5 red reads as 127/255 of value
      {"red written as RGB is quantized in HSV", ColorValues::R, 0.5f, {0.5f, 0, 0, 1}, 0, 1, 127 / 255.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker->SetColor({1, 0, 0, 1});
    // Clearing comes after the reset to red, since SetColor may send entries itself and the count
    // of three below must cover AssignColor alone.
    events.clear();
    picker->AssignColor(c.type, c.value);
    const Color now = picker->CurrentColor();
    EXPECT_NEAR(now.r, c.rgb.r, 1e-6);
    EXPECT_NEAR(now.g, c.rgb.g, 1e-6);
    EXPECT_NEAR(now.b, c.rgb.b, 1e-6);
    EXPECT_NEAR(now.a, c.rgb.a, 1e-6);
    EXPECT_NEAR(picker->GetValue(ColorValues::Hue), c.h, 1e-6);
    EXPECT_NEAR(picker->GetValue(ColorValues::Saturation), c.s, 1e-6);
    EXPECT_NEAR(picker->GetValue(ColorValues::Value), c.v, 1e-6);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], "value " + Text(now));  // after the views have followed
  }
}

TEST_F(HsvColorPickerTest, AnUnknownChannelIsIgnoredAndReadsAsZero) {
  Step();
  events.clear();
  picker->AssignColor(static_cast<ColorValues>(7), 0.5f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(picker->GetValue(static_cast<ColorValues>(-1)), 0);
  picker->Send();  // sends, quietly
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(ValueEvents(), 0);
}

}  // namespace
