// The printed text of number fields and the random list behind random numbering.

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

#include "designers/tickets/print/numbertext.h"
#include "designers/tickets/print/randomlist.h"

using namespace designers::tickets;

namespace {

// Copies the base run with its start replaced and formats `count` consecutive numbers from
// `first`; for example, start "007", first 7 and count 3 with the ticket run give "No. 007", "No.
// 008" and "No. 009".
QStringList texts(const QString& start, int first, int count, NumberStyle style, const NumberRun& base) {
  NumberRun run = base;
  run.start = start;
  QStringList out;
  for (int n = first; n < first + count; ++n) out << numberText(n, style, run);
  return out;
}

}  // namespace

TEST(NumberText, PrefixLeadingZerosAndFigures) {
  const NumberRun ticket{QString(), nullptr, false, QStringLiteral("No. ")};
  const NumberRun bare{QString(), nullptr, true, QStringLiteral("No. ")};
  struct Case {
    QString start;
    int first;
    NumberStyle style;
    NumberRun run;
    QStringList want;
  };
  const NumberStyle arabic, roman{true, false};
  // Padding follows the start's character count after trimming, but is held at six digits, and a
  // start of "0" pads to six. The Roman run's fourth value, 4000, has no figures, so only the
  // prefix prints.
  const Case cases[] = {
      {"007", 7, arabic, ticket, {"No. 007", "No. 008", "No. 009"}},
      {"007", 7, arabic, bare, {"007", "008", "009"}},
      {"7", 7, arabic, bare, {"7", "8", "9"}},
      {"0", 0, arabic, bare, {"000000", "000001"}},
      {"0000007", 7, arabic, bare, {"000007"}},  // seven characters: six digits
      {" 01", 1, arabic, bare, {"01", "02"}},    // blanks trimmed before the test
      {"98", 98, arabic, bare, {"98", "99", "100"}},
      {"3997", 3997, roman, ticket, {"No. MMMCMXCVII", "No. MMMCMXCVIII", "No. MMMCMXCIX", "No. "}},
      {"1", 1, roman, bare, {"I", "II", "III", "IV"}},
      // The page numberer's "<none>" prefix: the figures alone.
      {"5", 5, arabic, NumberRun{QString(), nullptr, false, QString()}, {"5"}},
  };
  // The start text is streamed with each failure so the failing case can be identified.
  for (const Case& c : cases)
    EXPECT_EQ(texts(c.start, c.first, int(c.want.size()), c.style, c.run), c.want) << c.start.toStdString();
}

// Roman figures exist only for 1 to 3999; zero, negative and larger values give an empty string.
TEST(NumberText, RomanFiguresOnlyForOneTo3999) {
  EXPECT_EQ(NUMROMAN(3999), "MMMCMXCIX");
  EXPECT_EQ(NUMROMAN(1994), "MCMXCIV");
  EXPECT_EQ(NUMROMAN(444), "CDXLIV");
  for (int n : {0, -5, 4000, 100000}) EXPECT_EQ(NUMROMAN(n), QString()) << n;
}

TEST(NumberText, RandomFieldsPrintTheirListEntryWithAndWithoutPrefix) {
  RandomList list;
  // The arguments are the first number, the count and the seed, so this list holds 1 to 5 in
  // shuffled order.
  list.build(1, 5, 42);
  NumberRun run{QStringLiteral("001"), &list, false, QStringLiteral("No. ")};
  const NumberStyle random{false, true};
  for (int n = 1; n <= 5; ++n) {
    // The entry is padded to the width of the start "001", which is three.
    const QString entry = QString::number(list.NUMRANDOM(n)).rightJustified(3, QLatin1Char('0'));
    EXPECT_EQ(numberText(n, random, run), "No. " + entry);
    // The flag is set back afterwards so that each iteration begins with the prefix on.
    run.noPrefix = true;
    EXPECT_EQ(numberText(n, random, run), entry);
    run.noPrefix = false;
  }
  // A copy beyond the run (or a run without a list) prints 0, padded like the others.
  EXPECT_EQ(figures(6, random, run), "000");
  EXPECT_EQ(figures(0, random, run), "000");
  run.randomList = nullptr;
  EXPECT_EQ(figures(2, random, run), "000");
  // Roman wins over random.
  EXPECT_EQ(figures(4, NumberStyle{true, true}, run), "IV");
}

TEST(NumberText, PreviewSamples) {
  EXPECT_EQ(previewSample({true, true}), "No. MM");
  EXPECT_EQ(previewSample({false, true}), "No. 999999");
  EXPECT_EQ(previewSample({false, false}), "No. 000001");
}

TEST(RandomList, FixedSeedGivesAPermutationOfTheRun) {
  RandomList a, b, c;
  // Equal seeds must give equal orders and a different seed a different one. NUMRANDOM(n) reads
  // position n − first and returns 0 outside the run, so 100 maps to the front and 150 to 0.
  a.build(100, 50, 7);
  b.build(100, 50, 7);
  c.build(100, 50, 8);
  std::vector<int> sorted = a.numbers();
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> want(50);
  for (int i = 0; i < 50; ++i) want[size_t(i)] = 100 + i;
  EXPECT_EQ(sorted, want);
  EXPECT_EQ(a.numbers(), b.numbers());
  EXPECT_NE(a.numbers(), c.numbers());
  EXPECT_NE(a.numbers(), want);
  EXPECT_EQ(a.NUMRANDOM(100), a.numbers().front());
  EXPECT_EQ(a.NUMRANDOM(149), a.numbers().back());
  EXPECT_EQ(a.NUMRANDOM(150), 0);
  EXPECT_EQ(a.NUMRANDOM(99), 0);
  RandomList empty;
  // With a count of zero, every lookup falls outside the run.
  empty.build(1, 0, 1);
  EXPECT_EQ(empty.NUMRANDOM(1), 0);
}

TEST(RandomList, EveryValueLandsInEveryPositionEquallyOften) {
  // 10,000 shuffles of five: each of the 25 (position, value) cells expects 2,000;
  // the standard deviation is 40, so 200 either way is five of them.
  int counts[5][5] = {};
  RandomList list;
  list.build(0, 5, 12345);
  std::vector<int> v;
  for (int round = 0; round < 10000; ++round) {
    // The vector is reset each round so that every shuffle starts from the identity order; counts
    // are indexed by [position][value].
    v = {0, 1, 2, 3, 4};
    RandomList::SHAKE(v);
    for (int pos = 0; pos < 5; ++pos) ++counts[pos][v[size_t(pos)]];
  }
  for (int pos = 0; pos < 5; ++pos)
    for (int value = 0; value < 5; ++value) {
      EXPECT_GT(counts[pos][value], 1800) << pos << "," << value;
      EXPECT_LT(counts[pos][value], 2200) << pos << "," << value;
    }
}

TEST(RandomList, SeedsComeFromTheInjectedSourceOrFresh) {
  // The seed source is static and shared, so it is cleared again to keep later tests on fresh
  // seeds. Without a source, twenty draws must all differ.
  RandomList::seedSource() = [] { return quint64(99); };
  EXPECT_EQ(RandomList::nextSeed(), 99u);
  RandomList::seedSource() = nullptr;
  std::set<quint64> seen;
  for (int i = 0; i < 20; ++i) seen.insert(RandomList::nextSeed());
  EXPECT_EQ(seen.size(), 20u);
}
