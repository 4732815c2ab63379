// Drawing a card: border, grid, orientation of the board, free spot, fonts and colours,
// on an image and through the recording that printing plays.

#include <QPainter>
#include <gtest/gtest.h>

#include "bingo/bingocard.h"
#include "designers/bingo/print/carddrawing.h"
#include "bingo/bingofixtures.h"
#include "draw/recording.h"

using namespace bingofix;
using bingo::boardIndex;

namespace {

constexpr int W = 277, H = 332;  // a new card object's size
constexpr double SX = double(W) / bingo::card::FrameWidth, SY = double(H) / bingo::card::FrameHeight;

bool isRed(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }
bool isGreen(QRgb p) { return qGreen(p) > 180 && qRed(p) < 90 && qBlue(p) < 90; }
bool isDark(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }

// The image area of the card cell of column c (1..5) and row index v (0 bottom .. 5 header).
QRectF cellArea(int c, int v) {
  return QRectF(SX * 65 * (c - 1), SY * (390 - 65 * (v + 1)), SX * 65, SY * 65);
}

struct CellHit {
  int column, rowIndex;
  bool operator<(const CellHit& o) const { return std::tie(column, rowIndex) < std::tie(o.column, o.rowIndex); }
  bool operator==(const CellHit&) const = default;
  friend void PrintTo(const CellHit& h, std::ostream* os) { *os << "(" << h.column << "," << h.rowIndex << ")"; }
};

// The cells holding pixels that satisfy `test`.
template <class Test>
std::set<CellHit> cellsWith(const QImage& img, Test test) {
  std::set<CellHit> hits;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (test(img.pixel(x, y))) {
        // By the pixel's centre.
        const int c = std::clamp(int((x + 0.5) / (SX * 65)) + 1, 1, 5);
        const int v = std::clamp(int((SY * 390 - (y + 0.5)) / (SY * 65)), 0, 5);
        hits.insert({c, v});
      }
  return hits;
}

// The centres of the dark runs along a row or a column of the image.
std::vector<double> darkRuns(const QImage& img, bool alongRow, int at) {
  std::vector<double> runs;
  const int n = alongRow ? img.width() : img.height();
  int start = -1;
  for (int i = 0; i <= n; ++i) {
    const bool dark = i < n && isDark(alongRow ? img.pixel(i, at) : img.pixel(at, i));
    if (dark && start < 0) start = i;
    if (!dark && start >= 0) {
      runs.push_back((start + i - 1) / 2.0);
      start = -1;
    }
  }
  return runs;
}

QImage render(const bingo::CardContent& content) {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor(200, 200, 200));
  QPainter p(&img);
  bingo::DRAWCARD(p, QRectF(0, 0, W, H), content);
  return img;
}

class CardDrawing : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    picture(QStringLiteral("spot.bmp"), QColor(0, 220, 0));
    set = numberSet();
    // Only entries 1, 5 and 21 carry a text, and the free spot its picture.
    board[0] = set.ACOL[0][0];
    board[4] = set.ACOL[0][4];
    board[20] = set.ACOL[4][2];
    board[bingo::FreeSpotIndex] = bingo::freeSpotEntry(QStringLiteral("spot.bmp"), 142);
    content = bingo::CardContent{&board, &set.AHEAD, &set.AHEAD,
                                 layouts::FontSpec::point(72, 700, 0, 0, QStringLiteral("Times New Roman"), Qt::red),
                                 layouts::FontSpec::bingoDefault()};
  }
  bingo::BingoSet set;
  bingo::Board board{};
  bingo::CardContent content;
};

TEST_F(CardDrawing, BorderAndGridStandAtTheCardsPitch) {
  const QImage img = render(content);
  // Across a row just under the header line, and down the left edge of column 1.
  const std::vector<double> across = darkRuns(img, true, int(SY * 70));
  const std::vector<double> down = darkRuns(img, false, int(SX * 3));
  std::vector<double> wantAcross{SX * 1, SX * 65, SX * 130, SX * 195, SX * 260, SX * 325};
  std::vector<double> wantDown{SY * 1};
  for (int j = 5; j >= 1; --j) wantDown.push_back(SY * (389 - 65 * j));
  wantDown.push_back(SY * 390);
  ASSERT_EQ(across.size(), wantAcross.size()) << ::testing::PrintToString(across);
  for (size_t i = 0; i < across.size(); ++i) EXPECT_NEAR(across[i], wantAcross[i], 1.5) << i;
  ASSERT_EQ(down.size(), wantDown.size()) << ::testing::PrintToString(down);
  for (size_t i = 0; i < down.size(); ++i) EXPECT_NEAR(down[i], wantDown[i], 1.5) << i;
  // Inside the border the card is white, outside nothing is drawn.
  EXPECT_EQ(img.pixel(int(SX * 100), int(SY * 100)), qRgb(255, 255, 255));
  EXPECT_TRUE(isDark(img.pixel(0, H / 2)) && isDark(img.pixel(W - 1, H / 2)));
  EXPECT_TRUE(isDark(img.pixel(W / 2, 0)) && isDark(img.pixel(W / 2, int(SY * 390))));
}

TEST_F(CardDrawing, EntryOneIsBottomLeftTheFreeSpotCentredAndNumbersInTheCardsColour) {
  const QImage img = render(content);
  // Red numbers only in the cells of entries 1 (bottom left), 5 (under the header) and 21.
  EXPECT_EQ(cellsWith(img, isRed), (std::set<CellHit>{{1, 0}, {1, 4}, {5, 0}}));
  // The header letters in the header font's black, one in each header cell.
  for (int c = 1; c <= 5; ++c) {
    const QRectF a = cellArea(c, 5).adjusted(6, 6, -6, -6);
    bool found = false;
    for (int y = int(a.top()); y < int(a.bottom()) && !found; ++y)
      for (int x = int(a.left()); x < int(a.right()) && !found; ++x) found = isDark(img.pixel(x, y));
    EXPECT_TRUE(found) << "header " << c;
  }
  // The free spot: the picture in the centre cell only, 62 card units square.
  EXPECT_EQ(cellsWith(img, isGreen), (std::set<CellHit>{{3, 2}}));
  QRect green;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (isGreen(img.pixel(x, y))) green |= QRect(x, y, 1, 1);
  EXPECT_NEAR(green.width(), 62 * SX, 2);
  EXPECT_NEAR(green.height(), 62 * SY, 2);
  EXPECT_NEAR(green.left(), 132 * SX, 1.5);
  EXPECT_NEAR(green.top(), 195 * SY, 1.5);
}

TEST_F(CardDrawing, CellsOfASpentPoolStayBlankInsideTheGrid) {
  const bingo::Board empty{};
  content.board = &empty;
  const QImage img = render(content);
  EXPECT_TRUE(cellsWith(img, isRed).empty());
  EXPECT_EQ(img.pixel(int(SX * 33), int(SY * 357)), qRgb(255, 255, 255));
}

TEST_F(CardDrawing, AHeaderFontStoredTrimmedKeepsItsOwnColour) {
  // Characters 69-71 of the stored header descriptors read "255": a trimmed font
  // specification composed without padding would slide them into the colour (red).
  for (bingo::BingoEntry& h : set.AHEAD) h.textDescriptor = QString(68, QLatin1Char(' ')) + QStringLiteral("255 ");
  bingo::BingoCard card(set);
  card.SETFONT(content.numbersFont);
  card.SETHFONT(layouts::FontSpec::fromText(QStringLiteral("!  7270000Times New Roman")));
  EXPECT_EQ(card.AHD[0].textDescriptor.mid(42, 9), QString(9, QLatin1Char(' ')));
  const bingo::CardContent c = card.content(set, &board);
  const QImage img = render(c);
  for (const CellHit& h : cellsWith(img, isRed)) EXPECT_LT(h.rowIndex, 5) << "red in header " << h.column;
}

TEST_F(CardDrawing, TheRecordingPrintingPlaysShowsTheSameCard) {
  draw::Recording recording(QSize(W, H));
  {
    QPainter p(&recording);
    bingo::DRAWCARD(p, QRectF(0, 0, W, H), content);
  }
  ASSERT_FALSE(recording.isEmpty());
  // Played at twice the size, as a printer of higher resolution would.
  QImage img(2 * W, 2 * H, QImage::Format_RGB32);
  img.fill(QColor(200, 200, 200));
  {
    QPainter p(&img);
    recording.play(p, QRectF(0, 0, 2 * W, 2 * H));
  }
  const QImage back = img.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_EQ(cellsWith(back, isRed), (std::set<CellHit>{{1, 0}, {1, 4}, {5, 0}}));
  EXPECT_EQ(cellsWith(back, isGreen), (std::set<CellHit>{{3, 2}}));
}

}  // namespace
