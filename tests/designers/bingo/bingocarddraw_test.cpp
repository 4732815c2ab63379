// Bingo cards drawn from their slots alone, with no card control made: each card of a
// printed copy shows the board the copy took for its slot number, in the fonts its slot
// keeps, and a card the copy has no board for is left out rather than repeated.

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "bingo/bingofixtures.h"
#include "designers/bingo/bingocardobject.h"
#include "render/layoutrender.h"

using namespace designers;

namespace {

constexpr int kHeight = 200;
const QRect kFirst(10, 20, 130, 156), kSecond(300, 20, 130, 156);  // from the canvas's bottom

layouts::Descriptor cardAt(const QRect& r) {
  layouts::Descriptor d = newBingoCardDescriptor(r.x(), r.y());
  d.setGeometry(r.x(), r.y(), r.width(), r.height());
  return d;
}

// Column c shows its entries from `start` on.
bingo::Board boardFrom(const bingo::BingoSet& set, int start) {
  bingo::Board b{};
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 5; ++r) b[size_t(bingo::boardIndex(c, r))] = set.ACOL[size_t(c - 1)][size_t(start + r - 1)];
  return b;
}

class BingoCardDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    layout[1].descriptor = cardAt(kFirst);
    layout[1].text = newBingoCardText();
    layout[2].descriptor = cardAt(kSecond);
    layout[2].text = newBingoCardText();
  }
  QImage printed(const CopyContext& copy) {
    QImage img(600, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    renderLayout(p, layout, {{BingoCardLetter, bingoCardDraw(set, layout)}}, kHeight, copy, {}, {});
    return img;
  }
  static QImage cardOf(const QImage& img, const QRect& r) {
    return img.copy(slotBox(cardAt(r), kHeight));
  }
  static bool blank(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  }
  const bingo::BingoSet set = bingofix::numberSet();
  layouts::LayoutSlots layout;
};

TEST_F(BingoCardDraw, EachCardShowsTheBoardItsCopyTookForItsSlot) {
  CopyContext one{0};
  one.boards = {{1, boardFrom(set, 0)}, {2, boardFrom(set, 5)}};
  const QImage a = printed(one);
  ASSERT_FALSE(blank(cardOf(a, kFirst)));
  EXPECT_NE(cardOf(a, kFirst), cardOf(a, kSecond)) << "two cards of one copy print the same board";

  // The boards the other way round: each card follows its slot's board.
  CopyContext other{1};
  other.boards = {{1, boardFrom(set, 5)}, {2, boardFrom(set, 0)}};
  const QImage b = printed(other);
  EXPECT_EQ(cardOf(b, kFirst), cardOf(a, kSecond));
  EXPECT_EQ(cardOf(b, kSecond), cardOf(a, kFirst));

  // A copy without a board for slot 2 leaves that card out.
  CopyContext short_{2};
  short_.boards = {{1, boardFrom(set, 0)}};
  const QImage c = printed(short_);
  EXPECT_EQ(cardOf(c, kFirst), cardOf(a, kFirst));
  EXPECT_TRUE(blank(cardOf(c, kSecond)));
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST_F(BingoCardDraw, TheFontsAreTheSlotsOwn) {
  CopyContext copy{0};
  copy.boards = {{1, boardFrom(set, 0)}, {2, boardFrom(set, 0)}};
  const QImage same = printed(copy);
  ASSERT_EQ(cardOf(same, kFirst), cardOf(same, kSecond));

  layouts::BingoText text = layouts::readBingoText(layout[2].text);
  text.headerFont = QStringLiteral("!  7270000Courier New") + QString(30, QLatin1Char(' '));
  layout[2].text = layouts::writeBingoText(text);
  const QImage header = printed(copy);
  EXPECT_NE(cardOf(header, kSecond), cardOf(same, kSecond)) << "the header font of the slot's text is not drawn";
  EXPECT_EQ(cardOf(header, kFirst), cardOf(same, kFirst));

  layout[1].descriptor.setFont(layouts::FontSpec::fromText(QStringLiteral("!  3670000Courier New")));
  EXPECT_NE(cardOf(printed(copy), kFirst), cardOf(same, kFirst)) << "the numbers font of the descriptor is not drawn";
}

TEST_F(BingoCardDraw, OnTheCanvasACardShowsItsSampleOrNothing) {
  const bingo::Board sample = boardFrom(set, 0);
  QImage img(600, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    const SampleBoards samples = [&](int n) { return n == 1 ? &sample : nullptr; };
    renderLayout(p, layout, {{BingoCardLetter, bingoCardDraw(set, layout, samples)}}, kHeight, CopyContext{},
                 {}, {});
  }
  EXPECT_FALSE(blank(cardOf(img, kFirst)));
  EXPECT_TRUE(blank(cardOf(img, kSecond)));
}

}  // namespace
