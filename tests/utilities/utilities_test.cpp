#include <gtest/gtest.h>

#include "utilities/dosdate.h"
#include "utilities/hextext.h"
#include "utilities/random.h"

#include <vector>

using namespace utilities;

TEST(DosDate, PacksDayMonthAndYearsSince1980) {
  EXPECT_EQ(DATETODOSDATE(QDate(1980, 1, 1)), 1 + 32);
  EXPECT_EQ(DATETODOSDATE(QDate(2026, 12, 12)), 12 + 12 * 32 + 46 * 512);
  EXPECT_EQ(DATETODOSDATE(QDate(1979, 12, 31)), 0);
  EXPECT_EQ(DATETODOSDATE(QDate()), 0);
  // Past 2107 only seven bits of the year remain.
  EXPECT_EQ(DATETODOSDATE(QDate(2108, 1, 1)), 1 + 32);
}

TEST(DosDate, PacksTimeWithHalfSeconds) {
  EXPECT_EQ(TIMETODOSTIME("00:00:00"), 0);
  EXPECT_EQ(TIMETODOSTIME("23:59:59"), 23 * 2048 + 59 * 32 + 29);
  EXPECT_EQ(TIMETODOSTIME("12:30:01"), 12 * 2048 + 30 * 32);
}

TEST(HexText, IntegersFloatsAndStrings) {
  EXPECT_EQ(ASHEXTEXT(int32_t(255)), "000000FF");
  EXPECT_EQ(ASHEXTEXT(int32_t(-1)), "FFFFFFFF");
  EXPECT_EQ(ASHEXTEXT(4294967295.0), "FFFFFFFF");
  EXPECT_EQ(ASHEXTEXT(2147483648.0), "80000000");
  EXPECT_EQ(ASHEXTEXT(-2.0), "FFFFFFFE");
  EXPECT_EQ(ASHEXTEXT(1.5), "3FF8000000000000");
  EXPECT_EQ(ASHEXTEXT(4294967296.0).size(), 16);
  EXPECT_EQ(ASHEXTEXT(QByteArray("AB\x01", 3)), "41 42 01 ");
}

TEST(Random, SeededGeneratorRepeatsAndStaysInRange) {
  seedRandom(5);
  std::vector<double> first;
  for (int i = 0; i < 100; ++i) first.push_back(random01());
  seedRandom(5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random01(), first[i]);
  for (double r : first) {
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}
