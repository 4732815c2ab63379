// The card object's model: its sample board, fonts and free spot.

#include <gtest/gtest.h>
#include <set>

#include "bingo/bingocard.h"
#include "bingofixtures.h"
#include "utilities/random.h"

using namespace bingofix;
using bingo::BingoCard;
using bingo::boardIndex;

namespace {

class Card : public DataFolderTest {};

// For each seed, column c must draw only the numbers 15(c-1)+1 to 15c, with no repeats; for column
// 3 that is 31 to 45. The centre holds no text and only the free-spot image descriptor, so column
// 3 has four numbers.
TEST_F(Card, EachColumnHoldsFiveDifferentEntriesOfItsOwnColumnAndTheCentreIsFree) {
  const bingo::BingoSet set = numberSet();
  for (quint64 seed : {1u, 2u, 77u, 4096u}) {
    utilities::seedRandom(seed);
    const BingoCard card(set);
    for (int c = 1; c <= 5; ++c) {
      std::set<int> numbers;
      for (int r = 1; r <= 5; ++r) {
        const bingo::BingoEntry& e = card.ASET[size_t(boardIndex(c, r))];
        if (c == 3 && r == 3) {
          EXPECT_TRUE(e.text.isEmpty());
          EXPECT_EQ(e.imageDescriptor, QString(51, QLatin1Char(' ')) + QStringLiteral("00004000040014000140 "));
          continue;
        }
        const int n = numberOf(e);
        EXPECT_GE(n, 15 * (c - 1) + 1) << "seed " << seed;
        EXPECT_LE(n, 15 * c) << "seed " << seed;
        numbers.insert(n);
      }
      EXPECT_EQ(numbers.size(), c == 3 ? 4u : 5u) << "seed " << seed << " column " << c;
    }
    // Headers come from the set, so the third is "N".
    EXPECT_EQ(card.AHD[2].text, QStringLiteral("N"));
  }
  // The same seed gives the same card; the run goes on from there.
  utilities::seedRandom(9);
  const BingoCard a(set);
  utilities::seedRandom(9);
  const BingoCard b(set);
  // c is built straight after b from the same seeded stream, so it draws a different card.
  const BingoCard c(set);
  EXPECT_EQ(a.ASET, b.ASET);
  EXPECT_NE(b.ASET, c.ASET);
}

TEST_F(Card, AColumnWithTwoUsableEntriesFillsRowsOneAndTwoOnly) {
  bingo::BingoSet set = numberSet();
  for (int col : {1, 3}) {
    // Every entry but the fifth and tenth of columns 1 and 3 is blanked, leaving 5 and 10, or 35
    // and 40, as the only usable numbers.
    for (int r = 0; r < 15; ++r)
      if (r != 4 && r != 9) set.ACOL[size_t(col - 1)][size_t(r)].text = QStringLiteral("  ");
  }
  utilities::seedRandom(5);
  const BingoCard card(set);
  for (int col : {1, 3}) {
    std::set<int> lower{numberOf(card.ASET[size_t(boardIndex(col, 1))]),
                        numberOf(card.ASET[size_t(boardIndex(col, 2))])};
    EXPECT_EQ(lower, (std::set<int>{15 * (col - 1) + 5, 15 * (col - 1) + 10})) << col;
    // Rows 3 to 5 stay default entries, the centre of column 3 included.
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(card.ASET[size_t(boardIndex(col, r))], bingo::BingoEntry{}) << col << r;
  }
}

TEST_F(Card, FontsAndFreeSpotChangeTheLookButNeverTheNumbers) {
  picture(QStringLiteral("star.bmp"), Qt::yellow);
  utilities::seedRandom(3);
  BingoCard card(numberSet());
  const bingo::Board numbers = card.ASET;

  // A default FontSpec becomes the bingo default font.
  card.SETFONT(layouts::FontSpec());
  EXPECT_EQ(card.CFNT, layouts::FontSpec::bingoDefault());
  const layouts::FontSpec red = layouts::FontSpec::point(20, 400, 0, 0, QStringLiteral("Arial"), Qt::red);
  card.SETFONT(red);
  card.SETHFONT(red);
  EXPECT_TRUE(card.SETFREE(QStringLiteral("star.bmp")));
  // A picture that is not in the assets folder, or no name at all, is refused and leaves CFREE as
  // it was.
  EXPECT_FALSE(card.SETFREE(QStringLiteral("missing.bmp")));
  EXPECT_FALSE(card.SETFREE(QString()));
  EXPECT_EQ(card.CFREE, QStringLiteral("star.bmp"));
  EXPECT_EQ(card.ASET[12].imageFile, QStringLiteral("star.bmp"));
  for (size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(card.ASET[i].text, numbers[i].text);
    // The free spot at index 12 keeps its own descriptor, while every other cell takes the new
    // font.
    if (i != 12) { EXPECT_TRUE(card.ASET[i].textDescriptor.startsWith(red.text())); }
  }
  EXPECT_TRUE(card.AHD[0].textDescriptor.startsWith(red.text()));
}

}  // namespace
