/*
 * Checks the unit conversions of draw: inches to and from twips, hundredths and tenths of
 * millimetres, pixels and 1/32-inch steps, percent factors, and device pixels truncated toward
 * zero.
 */
#include "draw/units.h"

#include <gtest/gtest.h>

using namespace draw;

TEST(Units, ConvertBetweenTheMeasuresOfTheProgram) {
  // A twip is 1/1440 inch, so 1.5 inches give 2160; at 25.4 mm an inch, 2 inches are 5080
  // hundredths.
  EXPECT_DOUBLE_EQ(Inches(1.5).twips().value, 2160);
  EXPECT_DOUBLE_EQ(Inches(2).hundredthsMm().value, 5080);
  EXPECT_DOUBLE_EQ(Inches(8).tenthsMm().value, 2032);
  EXPECT_DOUBLE_EQ(Inches::fromTwips({720}).value(), 0.5);
  EXPECT_DOUBLE_EQ(Inches::fromHundredthsMm({2540}).value(), 1.0);
  EXPECT_DOUBLE_EQ(Inches::fromTenthsMm({635}).value(), 2.5);
  EXPECT_DOUBLE_EQ(Inches::fromPixels(144, 96).value(), 1.5);
  EXPECT_DOUBLE_EQ(Steps32{16}.inches().value(), 0.5);
  EXPECT_DOUBLE_EQ(Steps32{-64}.inches().value(), -2.0);
  EXPECT_DOUBLE_EQ(Percent{5}.factor(), 1.05);
  EXPECT_DOUBLE_EQ(Percent{-5}.factor(), 0.95);
  // Points are 1/72 inch: 12 × 96 / 72 = 16 pixels, and 16 × 72 / 1200 = 0.96 points.
  EXPECT_DOUBLE_EQ(pixelsFromPoints(12, 96), 16);
  EXPECT_DOUBLE_EQ(pointsFromPixels(16, 1200), 0.96);
}

TEST(Units, DevicePixelsTruncateTowardZero) {
  // 1/32 inch at 600 dpi is 18.75 pixels: 18 either way, never 19 or -19.
  EXPECT_EQ(Steps32{1}.inches().pixelsTruncated(600), 18);
  EXPECT_EQ(Steps32{-1}.inches().pixelsTruncated(600), -18);
  // 0.333 × 600 is 199.8, cut to 199.
  EXPECT_EQ(Inches(0.333).pixelsTruncated(600), 199);
}
