// Printing bingo sheets from the tool bar to PDF: every card of every copy takes the next
// board of the working pool, copies sit at the form's places, Cancel ends the run, and a
// later print goes on where the last one stopped.

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "designers/bingo/bingoshell.h"
#include "printing/bingodlg.h"
#include "printing/printabort.h"
#include "print/printingdevice.h"
#include "shell/toolbar.h"
#include "support/pdfwords.h"

using namespace designers;
using layouts::Descriptor;

namespace {

// Board i of the test pool (0-based, up to 29): the first two columns differ from board to board.
std::array<int, 25> board(int i) {
  std::array<int, 25> b{};
  const int shift[5] = {i % 15, i / 15, 0, 0, 0};
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) b[size_t(5 * c + r)] = 15 * c + 1 + (shift[c] + r) % 15;
  b[12] = 0;
  return b;
}

std::set<int> numbersOf(const std::array<int, 25>& b) {
  std::set<int> n(b.begin(), b.end());
  n.erase(0);
  return n;
}

class BingoPrint : public BingoShell {
 protected:
  void SetUp() override {
    BingoShell::SetUp();
    std::vector<std::array<int, 25>> pool;
    for (int i = 0; i < 20; ++i) pool.push_back(board(i));
    bingofix::writePool(dir.filePath("bboards.dbf"), pool);
  }
  // The three-up layout with two cards, opened from the menu.
  BINGO* openTwoCards() {
    storeLayout("BI03", "Pair", "Standard",
                {{Descriptor::newBingoCard(20, 2), "freespot.bmp\r\n" + cardFont()},
                 {Descriptor::newBingoCard(400, 2), "freespot.bmp\r\n" + cardFont()}});
    return openFromMenu("BI03", "PUSHBUTTON1", "Pair");
  }
  // Print from the tool bar: `quantity` typed into "Print Bingo sheets", printed to `pdf`
  // (none: the printer cannot start). `during` runs once the job has begun.
  void print(const QString& quantity, const QString& pdf, std::function<void()> during = {}) {
    asker.answerDialog([=, this](QDialog& dlg) {
      auto& p = dynamic_cast<printing::BIPRINTDLG&>(dlg);
      p.device().setPdfFile(pdf);
      shown = {p.SINGLELINEEDIT2->text(), p.SINGLELINEEDIT3->text()};
      p.SINGLELINEEDIT1->setText(quantity);
      if (during) QTimer::singleShot(0, during);
      p.PUSHBUTTON1->click();
      // Refused: the dialog is still open and is cancelled.
      if (p.result() != 1) p.PUSHBUTTON3->click();
      return p.result();
    });
    QTest::mouseClick(shell->shellToolBar()->button(13117), Qt::LeftButton);
  }
  std::vector<bool> deletedFlags() {
    std::vector<bool> flags;
    gui::runTime().hideDeleted = false;
    db::Table t;
    EXPECT_TRUE(t.open(dir.filePath(QStringLiteral("boards.dbf")), true, true));
    for (t.goTop(); !t.eof(); t.skip()) flags.push_back(t.deleted());
    gui::runTime().hideDeleted = true;
    return flags;
  }
  // Copy i's place on the three-up sheet, points from the top-left corner: a quarter inch
  // left of and below the form's position, at the copy's full size.
  static QRectF copyPoints(int i) { return {0, 792 - (copyY(i) * 72 - 18 + 252), 576, 252}; }
  // The numbers printed on each page, by copy place and card (0 left, 1 right).
  static std::vector<std::map<std::pair<int, int>, std::set<int>>> cardsOnPages(const QString& pdf) {
    std::vector<std::map<std::pair<int, int>, std::set<int>>> pages;
    for (const auto& page : testutil::pdfWords(pdf)) {
      auto& cards = pages.emplace_back();
      for (const auto& w : page.words) {
        bool isNumber = false;
        const int n = w.text.toInt(&isNumber);
        if (!isNumber) continue;
        const QPointF centre((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
        int place = -1;
        for (int i = 0; i < 3; ++i)
          if (copyPoints(i).contains(centre)) place = i;
        EXPECT_GE(place, 0) << "the number " << n << " outside every copy";
        // Canvas x of the word: the copy's 576 points show the canvas's 768 pixels.
        const double x = (centre.x() - copyPoints(place).x()) * 768 / 576;
        cards[{place, x < 384 ? 0 : 1}].insert(n);
      }
    }
    return pages;
  }

  std::pair<QString, QString> shown;  // the dialog's card count and maximum
};

}  // namespace

TEST_F(BingoPrint, SevenCopiesOfTwoCardsFillThreeSheetsWithFourteenDifferentBoards) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->GETNUMBOARDS_(), 2);

  // More copies than the pool's 20 boards give (2 a copy) are refused before anything prints.
  print(QStringLiteral("11"), dir.filePath("none.pdf"));
  EXPECT_EQ(shown, (std::pair<QString, QString>{"2", "10"}));
  EXPECT_EQ(asker.asked.back().caption, printing::kInsufficientCaption);
  EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));

  const QString pdf = dir.filePath("seven.pdf");
  print(QStringLiteral("7"), pdf);
  EXPECT_EQ(d->NMODE, DESIGNER::PreviewMode);
  EXPECT_EQ(d->NLEFT, 0);
  EXPECT_FALSE(d->isPrinting());
  const auto pages = cardsOnPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  const size_t copies[] = {3, 3, 1};
  int next = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].size(), 2 * copies[p]) << "page " << p + 1;
    for (int place = 0; place < int(copies[p]); ++place)
      for (int card = 0; card < 2; ++card) {
        const auto it = pages[p].find({place, card});
        ASSERT_NE(it, pages[p].end()) << "page " << p + 1 << " copy " << place + 1 << " card " << card + 1;
        // None blank: every card shows its board's 24 numbers, the boards in pool order.
        EXPECT_EQ(it->second, numbersOf(board(next))) << "page " << p + 1 << " copy " << place + 1;
        ++next;
      }
  }
  EXPECT_EQ(next, 14);
  std::vector<bool> spent(20, false);
  for (int i = 0; i < 14; ++i) spent[size_t(i)] = true;
  EXPECT_EQ(deletedFlags(), spent);

  // The next print goes on with the boards left: none of the first fourteen again.
  print(QStringLiteral("3"), dir.filePath("three.pdf"));
  EXPECT_EQ(shown.second, "3");
  const auto later = cardsOnPages(dir.filePath("three.pdf"));
  ASSERT_EQ(later.size(), 1u);
  std::set<std::set<int>> boards;
  for (const auto& [where, numbers] : later[0]) boards.insert(numbers);
  std::set<std::set<int>> want;
  for (int i = 14; i < 20; ++i) want.insert(numbersOf(board(i)));
  EXPECT_EQ(boards, want);
  EXPECT_EQ(deletedFlags(), std::vector<bool>(20, true));

  // A pool spent to the last board starts again from the whole installed pool.
  print(QStringLiteral("1"), dir.filePath("one.pdf"));
  EXPECT_EQ(shown.second, "10");
}

TEST_F(BingoPrint, CancelEndsTheWholeRunAndTheWindowStaysOpenUntilItEnds) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  bool refused = false, found = false;
  print(QStringLiteral("7"), dir.filePath("cancelled.pdf"), [&] {
    // Closing is refused while the run goes on.
    qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
    refused = shell->ACHILDWINDOWS().contains(d) && d->isPrinting();
    if (auto* progress = d->findChild<printing::PRINTABORT*>()) {
      found = true;
      progress->PUSHBUTTON1->click();
    }
  });
  EXPECT_TRUE(found);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(d->isPrinting());
  // The copy in hand was finished; nothing after it took a board.
  EXPECT_EQ(d->NLEFT, 6);
  std::vector<bool> spent(20, false);
  spent[0] = spent[1] = true;
  EXPECT_EQ(deletedFlags(), spent);
}

TEST_F(BingoPrint, ADamagedPoolOrAPrinterThatCannotStartPrintsNothingAndSaysSo) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  // The printer cannot start: the run ends with a message and no board is spent.
  print(QStringLiteral("2"), QString());
  bool told = false;
  for (const auto& q : asker.asked) told = told || q.caption == printing::kNoPrinterCaption;
  EXPECT_TRUE(told);
  EXPECT_EQ(deletedFlags(), std::vector<bool>(20, false));

  // A number outside its column: the pool is refused before anything prints.
  auto bad = board(0);
  bad[0] = 20;
  QFile::remove(dir.filePath("bboards.dbf"));
  bingofix::writePool(dir.filePath("bboards.dbf"), {bad, board(1)});
  QFile::remove(dir.filePath("boards.dbf"));
  print(QStringLiteral("1"), dir.filePath("bad.pdf"));
  EXPECT_EQ(asker.asked.back().caption, "Board pool damaged");
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.pdf")));
  EXPECT_EQ(deletedFlags(), (std::vector<bool>{false, false}));
}
