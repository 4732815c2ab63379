/*
 * Checks the free helpers: DOS date and time packing, hex text of integers, doubles and bytes, the
 * seeded random generator, sorting of two-character pieces and in-place shuffling. The shuffle
 * tests reseed before each run they expect to repeat.
 */
#include <gtest/gtest.h>

#include "utilities/dosdate.h"
#include "utilities/hextext.h"
#include "utilities/random.h"
#include "utilities/sort5.h"

#include <algorithm>
#include <vector>

using namespace utilities;

// Day fills the low five bits, month counts in 32s and years since 1980 in 512s; dates before 1980
// and invalid dates give 0.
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
  // Seconds are stored halved, so 59 becomes 29 and the odd second of 12:30:01 is dropped.
  EXPECT_EQ(TIMETODOSTIME("23:59:59"), 23 * 2048 + 59 * 32 + 29);
  EXPECT_EQ(TIMETODOSTIME("12:30:01"), 12 * 2048 + 30 * 32);
}

TEST(HexText, IntegersFloatsAndStrings) {
  // Integers give eight digits of their 32-bit two's complement, as do whole doubles within 32
  // bits; 1.5 and 4294967296.0 give the sixteen digits of the 64-bit double.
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

TEST(Sort5, SortsTheFiveTwoCharacterPieces) {
  EXPECT_EQ(SORT5("0509020103"), "0102030509");
  EXPECT_EQ(SORT5("7505746001"), "0105607475");
  EXPECT_EQ(SORT5("0102030405xx"), "0102030405");  // only the first ten count
  // With two pieces only, the result is padded at the left with six spaces.
  EXPECT_EQ(SORT5("0905"), QString("      0509"));
}

TEST(ShakeArray, ShufflesInPlaceFromTheSeededGenerator) {
  std::vector<int> empty;
  EXPECT_TRUE(SHAKEARRAY(empty).empty());
  std::vector<int> one{42};
  EXPECT_EQ(SHAKEARRAY(one), std::vector<int>{42});

  std::vector<int> base(25);
  for (int i = 0; i < 25; ++i) base[i] = i + 1;
  seedRandom(1234);
  std::vector<int> a = base;
  SHAKEARRAY(a);
  seedRandom(1234);
  std::vector<int> b = base;
  SHAKEARRAY(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, base);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, base);
}

TEST(ShakeArray, EveryPlaceCanBeReached) {
  seedRandom(99);
  std::vector<int> seenAtFront(5, 0);
  for (int run = 0; run < 400; ++run) {
    std::vector<int> v{0, 1, 2, 3, 4};
    SHAKEARRAY(v);
    ++seenAtFront[v[0]];
  }
  // Five places over 400 runs expect about 80 each at the front; 30 is a loose floor.
  for (int k : seenAtFront) EXPECT_GT(k, 30);
}
