/*
 * Checks FormatFixed, which writes a double as text with a given number of decimals, against
 * literal strings. One test covers the rounding of finite values, the other the separator
 * argument, NaN, the infinities and a negative decimal count.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::Text::FormatFixed;

TEST(NumberFormat, RoundsTheExactValueWithHalvesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The stored binary value decides, not the decimal literal: 1.005 is held slightly below 1.005
  // and gives 1.00, while 0.125 is an exact half and goes up to 0.13.
  const Case cases[] = {
      {2.5, 0, "3"},           {3.5, 0, "4"},         {-2.5, 0, "-3"},       {0.5, 0, "1"},
      {2.25, 1, "2.3"},        {0.125, 2, "0.13"},    {9.5, 0, "10"},        {99.95, 1, "100.0"},  // 99.95 is above .95
      {1.005, 2, "1.00"},      {2.675, 2, "2.67"},    {7.5, 2, "7.50"},      {1.0, 3, "1.000"},
      {0.1f, 10, "0.1000000015"}, {22.5, 0, "23"},    {1e21, 0, "1000000000000000000000"},
      {-0.001, 2, "-0.00"},    {123456.789, 0, "123457"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

TEST(NumberFormat, WritesTheCulturesSeparatorAndTheSpecialValues) {
  EXPECT_EQ(FormatFixed(7.5, 2, ','), "7,50");
  EXPECT_EQ(FormatFixed(12, 0, ','), "12");
  EXPECT_EQ(FormatFixed(std::nan(""), 2), "NaN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 1), "Infinity");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
  EXPECT_EQ(FormatFixed(1.5, -3), "2");  // decimals below 0 count as 0
}

}  // namespace
