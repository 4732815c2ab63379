// Printing bingo sheets from the tool bar to PDF: every card of every copy takes the next
// board of the working pool, copies sit at the form's places, Cancel ends the run, a later
// print goes on where the last one stopped, and whatever keeps the pool or the set from
// giving complete, unrepeated cards is put to the user before anything prints.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "designers/bingo/bingoshell.h"
#include "db/table.h"
#include "designers/bingo/biprintdlg.h"
#include "print/printingdevice.h"
#include "printing/printabort.h"
#include "printrun/printer.h"
#include "shell/mytoolbar.h"
#include "support/pdfwords.h"
#include "support/readonlymount.h"
#include "support/testutil.h"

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
  // (none: the printer cannot start). `during` runs once the job has begun; `answers`
  // answer the questions Print brings, in turn.
  void print(const QString& quantity, const QString& pdf, std::function<void()> during = {},
             std::vector<int> answers = {}) {
    answering->answerDialog([=, this](QDialog& dlg) {
      auto& p = dynamic_cast<designers::BIPRINTDLG&>(dlg);
      p.device().setPdfFile(pdf);
      shown = {p.SINGLELINEEDIT2->text(), p.SINGLELINEEDIT3->text()};
      p.SINGLELINEEDIT1->setText(quantity);
      if (during) QTimer::singleShot(0, during);
      p.PUSHBUTTON1->click();
      // Refused: the dialog is still open and is cancelled.
      if (p.result() != 1) p.PUSHBUTTON3->click();
      return p.result();
    });
    for (int a : answers) answering->answer(a);
    QTest::mouseClick(shell->shellToolBar()->button(13117), Qt::LeftButton);
  }
  std::vector<bool> deletedFlags() {
    std::vector<bool> flags;
    db::setHideDeleted(false);
    db::Table t;
    EXPECT_TRUE(t.open(dir.filePath(QStringLiteral("boards.dbf")), true, true));
    for (t.goTop(); !t.eof(); t.skip()) flags.push_back(t.deleted());
    db::setHideDeleted(true);
    return flags;
  }
  // Copy i's place on the three-up sheet, points from the top-left corner: the form's own
  // position on the paper, at the copy's full size.
  static QRectF copyPoints(int i) { return {0.25 * 72, 792 - (copyY(i) * 72 + 252), 576, 252}; }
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

  // Every card printed into `pdf`, as the set of its numbers; each must show all 24.
  static std::vector<std::set<int>> cardsIn(const QString& pdf) {
    std::vector<std::set<int>> cards;
    for (const auto& page : cardsOnPages(pdf))
      for (const auto& [where, numbers] : page) {
        EXPECT_EQ(numbers.size(), 24u) << "a card with missing numbers";
        cards.push_back(numbers);
      }
    return cards;
  }
  // The pool boards `cards` show, by index into board(); -1 for a card that is none of them.
  static std::vector<int> boardsOf(const std::vector<std::set<int>>& cards) {
    std::vector<int> found;
    for (const auto& c : cards) {
      int which = -1;
      for (int i = 0; i < 20; ++i)
        if (numbersOf(board(i)) == c) which = i;
      found.push_back(which);
    }
    return found;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i < to; ++i) r.push_back(i);
    return r;
  }
  bool wasAsked(const QString& caption) const {
    for (const auto& q : answering->asked)
      if (q.caption == caption) return true;
    return false;
  }

  std::pair<QString, QString> shown;  // the dialog's card count and maximum
  gui::ScriptedAsker* answering = &asker;
};

// A scripted asker that lets a test act when a given question comes up.
struct HookedAsker : gui::ScriptedAsker {
  std::function<void(const gui::Message&)> before;
  int message(const gui::Message& m) override {
    if (before) before(m);
    return ScriptedAsker::message(m);
  }
};

}  // namespace

TEST_F(BingoPrint, SevenCopiesOfTwoCardsFillThreeSheetsWithFourteenDifferentBoards) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->GETNUMBOARDS_(), 2);

  // More copies than the pool's 20 boards give (2 a copy) are refused before anything prints.
  print(QStringLiteral("11"), dir.filePath("none.pdf"));
  EXPECT_EQ(shown, (std::pair<QString, QString>{"2", "10"}));
  EXPECT_EQ(asker.asked.back().caption, designers::kInsufficientCaption);
  EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));

  const QString pdf = dir.filePath("seven.pdf");
  print(QStringLiteral("7"), pdf);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);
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

  // The next print goes on with the boards left. Five copies need ten boards where six
  // remain: the user prints the three copies they allow, none of the first fourteen again.
  print(QStringLiteral("5"), dir.filePath("three.pdf"), {}, {gui::Yes});
  EXPECT_EQ(shown.second, "3");
  ASSERT_TRUE(wasAsked(QStringLiteral("Board pool short")));
  EXPECT_EQ(asker.asked.back().buttons, gui::Buttons::YesNoCancel);
  EXPECT_TRUE(asker.asked.back().text.contains(QStringLiteral("\"bboards.dbf\"")))
      << qPrintable(asker.asked.back().text);
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("three.pdf"))), range(14, 20));
  EXPECT_EQ(deletedFlags(), std::vector<bool>(20, true));

  // A spent pool is never replaced unasked: No prints nothing and leaves it spent ...
  const size_t before = asker.asked.size();
  print(QStringLiteral("1"), dir.filePath("none.pdf"), {}, {gui::No});
  EXPECT_EQ(shown.second, "0");
  ASSERT_GT(asker.asked.size(), before + 1);
  EXPECT_EQ(asker.asked[before + 1].caption, "Board pool used up");
  EXPECT_TRUE(asker.asked[before + 1].text.contains(QStringLiteral("may then repeat")));
  EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
  EXPECT_EQ(deletedFlags(), std::vector<bool>(20, true));
  // ... and Yes starts a fresh pool from the installed one: board 1 again, as chosen.
  print(QStringLiteral("1"), dir.filePath("one.pdf"), {}, {gui::Yes});
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("one.pdf"))), range(0, 2));
}

// Every question and message about the pool names the files it speaks of; where it offers
// no fresh pool, it says why.
TEST_F(BingoPrint, EveryPoolMessageNamesItsFileAndWhyAChoiceIsMissing) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  // More than even a fresh pool gives: the installed pool and its count are named.
  print(QStringLiteral("11"), dir.filePath("none.pdf"));
  EXPECT_EQ(asker.asked.back().caption, designers::kInsufficientCaption);
  EXPECT_TRUE(asker.asked.back().text.startsWith(QLatin1String(designers::kInsufficientText)));
  EXPECT_TRUE(asker.asked.back().text.contains(QStringLiteral("\"bboards.dbf\", 20 boards, gives only 10 copies")))
      << qPrintable(asker.asked.back().text);

  print(QStringLiteral("7"), dir.filePath("seven.pdf"));  // 6 boards left: 3 copies
  struct Case {
    const char* what;
    const char* reason;  // what the messages say of the installed pool
  };
  const Case cases[] = {{"missing", "the installed board pool \"bboards.dbf\" is missing from the data folder"},
                        {"damaged", "the installed board pool \"bboards.dbf\" cannot be read: board 1"}};
  auto spoil = [this](const Case& k) {
    QFile::remove(dir.filePath("bboards.dbf"));
    if (QLatin1String(k.what) == QLatin1String("damaged")) {
      auto bad = board(0);
      bad[0] = 20;
      bingofix::writePool(dir.filePath("bboards.dbf"), {bad, board(1)});
    }
  };
  // Short: only the copies the pool allows are offered, and the question says why.
  for (const Case& k : cases) {
    spoil(k);
    print(QStringLiteral("5"), dir.filePath("short.pdf"), {}, {gui::No});
    const auto& q = asker.asked.back();
    EXPECT_EQ(q.caption, "Board pool short") << k.what;
    EXPECT_EQ(q.buttons, gui::Buttons::YesNo) << k.what;
    EXPECT_TRUE(q.text.startsWith(QStringLiteral("Only 6 boards are left in the board pool \"boards.dbf\"")))
        << qPrintable(q.text);
    EXPECT_TRUE(q.text.contains(QStringLiteral("A fresh pool cannot be started: ") + QLatin1String(k.reason)))
        << qPrintable(q.text);
    EXPECT_TRUE(q.text.endsWith(QStringLiteral("Print the 3 copies they allow?"))) << qPrintable(q.text);
    EXPECT_FALSE(QFile::exists(dir.filePath("short.pdf"))) << k.what;
  }
  print(QStringLiteral("3"), dir.filePath("last.pdf"));
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("last.pdf"))), range(14, 20));
  // Used up: nothing to offer, and the message says what ran out and why no fresh pool.
  for (const Case& k : cases) {
    spoil(k);
    print(QStringLiteral("1"), dir.filePath("none.pdf"));
    const auto& m = asker.asked.back();
    EXPECT_EQ(m.buttons, gui::Buttons::Ok) << k.what;
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("The board pool \"boards.dbf\" has no boards left, and a fresh "
                                                 "pool cannot be started: ") +
                                  QLatin1String(k.reason)))
        << qPrintable(m.text);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf"))) << k.what;
  }
}

TEST_F(BingoPrint, ADamagedWorkingPoolIsNeverReplacedWithoutAsking) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  print(QStringLiteral("3"), dir.filePath("first.pdf"));
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("first.pdf"))), range(0, 6));

  // The working pool loses its last three records.
  const QString working = dir.filePath("boards.dbf");
  {
    db::Table probe;
    ASSERT_TRUE(probe.open(working, true, true));
    const int length = probe.recordLength();
    probe.close();
    QFile f(working);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() - 3 * length - 1));
  }
  QFile f(working);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray damaged = f.readAll();
  f.close();

  // No: nothing prints and the damaged pool stays for whoever can mend it.
  print(QStringLiteral("2"), dir.filePath("refused.pdf"), {}, {gui::No});
  EXPECT_TRUE(shown.second.isEmpty());
  ASSERT_TRUE(wasAsked(QStringLiteral("Board pool damaged")));
  const auto& q = asker.asked.back();
  EXPECT_EQ(q.buttons, gui::Buttons::YesNo);
  EXPECT_TRUE(q.text.contains(QStringLiteral("\"boards.dbf\"")) && q.text.contains(QStringLiteral("may then repeat")))
      << qPrintable(q.text);
  EXPECT_FALSE(QFile::exists(dir.filePath("refused.pdf")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), damaged);
  f.close();

  // Yes: a fresh pool, and the user knows its cards may repeat the first print's.
  print(QStringLiteral("2"), dir.filePath("fresh.pdf"), {}, {gui::Yes});
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("fresh.pdf"))), range(0, 4));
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

TEST_F(BingoPrint, AMissingOrDamagedInstalledPoolOrAPrinterThatCannotStartPrintsNothingAndSaysSo) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  // The printer cannot start: the run ends with a message and no board is spent.
  print(QStringLiteral("2"), QString());
  EXPECT_TRUE(wasAsked(printing::kNoPrinterCaption));
  EXPECT_FALSE(QFile::exists(dir.filePath("boards.dbf")));

  // The installed pool is missing, then holds a number outside its column: each is named.
  struct Case {
    const char* what;
    const char* caption;
  };
  for (const Case& k : {Case{"missing", "Board pool missing"}, Case{"damaged", "Board pool damaged"}}) {
    QFile::remove(dir.filePath("bboards.dbf"));
    if (QLatin1String(k.what) == QLatin1String("damaged")) {
      auto bad = board(0);
      bad[0] = 20;
      bingofix::writePool(dir.filePath("bboards.dbf"), {bad, board(1)});
    }
    print(QStringLiteral("1"), dir.filePath("bad.pdf"));
    EXPECT_EQ(asker.asked.back().caption, k.caption) << k.what;
    EXPECT_TRUE(asker.asked.back().text.contains(QStringLiteral("\"bboards.dbf\"")))
      << qPrintable(asker.asked.back().text);
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("boards.dbf")));
  }
}

TEST_F(BingoPrint, AnUnreadableSetIsShownAsSuchAndNeverPrintsBlankCards) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> spoil;
  };
  const Case cases[] = {
      {"missing table", [](const QString& folder) { QFile::remove(folder + "/bsets.dbf"); }},
      {"memo cut short",
       [](const QString& folder) {
         QFile memo(folder + "/bsets.dbt");
         ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
         ASSERT_TRUE(memo.resize(memo.size() / 3));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const QString name = QString::fromLatin1(k.what);
    storeLayout("BI03", name, "Standard", {{Descriptor::newBingoCard(20, 2), "freespot.bmp\r\n" + cardFont()}});
    k.spoil(dir.path());
    asker.asked.clear();
    asker.answer(gui::Ignore);  // the engine's report, or the designer's own word
    BINGO* d = openFromMenu("BI03", "PUSHBUTTON1", name);
    ASSERT_NE(d, nullptr);
    bool said = false;
    for (const auto& q : asker.asked)
      said = said || q.text.contains(QStringLiteral("bsets.dbf")) || q.text.contains(QStringLiteral("bsets.dbt"));
    EXPECT_TRUE(said);

    // The card says so on the canvas instead of showing an empty grid.
    const QImage shown = cardOf(d, 1)->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) red += qRed(shown.pixel(x, y)) > 140 && qGreen(shown.pixel(x, y)) < 60;
    EXPECT_GT(red, 20);

    print(QStringLiteral("1"), dir.filePath("blank.pdf"));
    EXPECT_EQ(asker.asked.back().caption, "Bingo set unreadable");
    EXPECT_TRUE(asker.asked.back().text.contains(QStringLiteral("\"bsets.dbf\"")))
        << qPrintable(asker.asked.back().text);
    EXPECT_FALSE(QFile::exists(dir.filePath("blank.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("boards.dbf")));  // no board spent

    closeAndSettle(d);
    std::vector<bingofix::ColumnRecord> sets;
    for (int c = 1; c <= 5; ++c) sets.push_back(bingofix::numbered(QStringLiteral("Standard"), c));
    bingofix::writeSets(dir.path(), sets);
  }
}

TEST_F(BingoPrint, LongSetTextsShrinkToStayInsideTheirCells) {
  storeLayout("BI03", "Hall", "Hall", {{Descriptor::newBingoCard(20, 2), "freespot.bmp\r\n" + cardFont()}});
  BINGO* d = openFromMenu("BI03", "PUSHBUTTON1", "Hall");
  ASSERT_NE(d, nullptr);
  const QString pdf = dir.filePath("hall.pdf");
  print(QStringLiteral("1"), pdf);
  const auto pages = testutil::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // The card's columns on paper: the copy's 576 points show the canvas's 768 pixels, and
  // the card's frame of five 65-unit columns spans its 277 pixels.
  const double left = copyPoints(0).x() + 20 * 0.75, column = 277 * 0.75 * 65 / 326;
  int words = 0;
  for (const auto& w : pages[0].words) {
    if (!w.text.startsWith(QLatin1Char('H'))) continue;
    ++words;
    const int c = int(((w.xMin + w.xMax) / 2 - left) / column);
    ASSERT_GE(c, 0);
    ASSERT_LT(c, 5);
    EXPECT_GE(w.xMin, left + c * column) << qPrintable(w.text);
    EXPECT_LE(w.xMax, left + (c + 1) * column) << qPrintable(w.text);
  }
  EXPECT_EQ(words, 24 + 5);  // every number and header, each inside its own cell
}

// The second workstation of the test below: prints four copies into the data folder it is
// given and holds its print until the first workstation has found the pool in use.
class BingoPrintChild : public BingoPrint {};
TEST_F(BingoPrintChild, SecondWorkstationPrints) {
  const QString shared = qEnvironmentVariable("STN_SECOND_WORKSTATION");
  if (shared.isEmpty()) GTEST_SKIP() << "run by APoolInUseByAnotherPrintIsReportedWithRetry";
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  files::setDataFolder(shared + QLatin1Char('/'));
  print(QStringLiteral("4"), shared + QStringLiteral("/second.pdf"), [shared] {
    QFile started(shared + QStringLiteral("/started"));
    started.open(QIODevice::WriteOnly);
    started.close();
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(shared + QStringLiteral("/go")) && t.elapsed() < 60000) QThread::msleep(20);
  });
  files::setDataFolder(dir.path() + QLatin1Char('/'));
  EXPECT_EQ(d->NLEFT, 0);
}

TEST_F(BingoPrint, APoolInUseByAnotherPrintIsReportedWithRetry) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("STN_SECOND_WORKSTATION"), dir.path());
  second.setProcessEnvironment(env);
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=BingoPrintChild.SecondWorkstationPrints")});
  ASSERT_TRUE(second.waitForStarted());
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(dir.filePath("started")) && t.elapsed() < 60000 && second.state() != QProcess::NotRunning)
    QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(dir.filePath("started"))) << second.readAll().constData();

  // Asked while the other print runs; Retry once it has finished.
  HookedAsker hooked;
  answering = &hooked;
  int inUse = 0;
  hooked.before = [&](const gui::Message& m) {
    if (m.caption != QLatin1String("Board pool in use") || inUse++) return;
    QFile go(dir.filePath("go"));
    go.open(QIODevice::WriteOnly);
    go.close();
    second.waitForFinished(120000);
  };
  print(QStringLiteral("3"), dir.filePath("first.pdf"), {}, {gui::Retry});
  EXPECT_EQ(second.exitCode(), 0) << second.readAll().constData();
  EXPECT_EQ(inUse, 1);
  for (const auto& q : hooked.asked)
    if (q.caption == QLatin1String("Board pool in use")) {
      EXPECT_EQ(q.buttons, gui::Buttons::RetryCancel);
      EXPECT_TRUE(q.text.contains(QStringLiteral("\"boards.dbf\"")));
    }
  EXPECT_FALSE(wasAsked(designers::kInsufficientCaption));

  // The other workstation's eight cards, then this one's six: no board twice.
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("second.pdf"))), range(0, 8));
  EXPECT_EQ(boardsOf(cardsIn(dir.filePath("first.pdf"))), range(8, 14));
  answering = &asker;
  QFile go(dir.filePath("go"));
  go.open(QIODevice::WriteOnly);
  go.close();
  second.waitForFinished(120000);
}

// The print of the test below that is killed part way: seven copies of the two-card layout
// (three sheets of up to three copies) into the data folder it is given, killed where
// STN_KILLED_PRINT says.
TEST_F(BingoPrintChild, KilledPrint) {
  const QString when = qEnvironmentVariable("STN_KILLED_PRINT");
  const QString shared = qEnvironmentVariable("STN_SHARED_FOLDER");
  if (when.isEmpty()) GTEST_SKIP() << "run by AKilledPrintLeavesSpentExactlyTheBoardsOfTheSheetsItFinished";
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  files::setDataFolder(shared + QLatin1Char('/'));
  static const auto die = [] { std::raise(SIGKILL); };
  int flushes = 0;
  const auto pool = [](const db::WriteAttempt& w) { return w.file.endsWith(QStringLiteral("boards.dbf")); };
  if (when == QLatin1String("while the second sheet is drawn")) {
    // Events come in after every copy here, so the kill lands inside the second sheet
    // however quickly its copies are drawn.
    print::PRINTER::setEventInterval(0);
    db::setWriteFault([&](const db::WriteAttempt& w) {
      // At the second pause for events once the first sheet's boards are on disk: the first
      // comes as that sheet ends, the second once the next sheet's first copy is drawn.
      if (pool(w) && w.kind == db::WriteKind::Sync && ++flushes == 1)
        QTimer::singleShot(0, [] { QTimer::singleShot(0, die); });
      return false;
    });
  }
  if (when == QLatin1String("as the second sheet's boards are written"))
    db::setWriteFault([&](const db::WriteAttempt& w) {
      if (pool(w) && w.kind == db::WriteKind::Record && flushes == 1) die();
      if (pool(w) && w.kind == db::WriteKind::Sync) ++flushes;
      return false;
    });
  print(QStringLiteral("7"), shared + QStringLiteral("/killed.pdf"),
        when == QLatin1String("while the first sheet is drawn") ? std::function<void()>(die) : std::function<void()>());
  ADD_FAILURE() << "the print was not killed";
}

// A print killed part way leaves spent exactly the boards of the sheets it finished: none
// that did not print, and the pool whole and readable for the next print.
TEST_F(BingoPrint, AKilledPrintLeavesSpentExactlyTheBoardsOfTheSheetsItFinished) {
  struct Case {
    const char* when;
    int spent;
  };
  for (const Case& c : {Case{"while the first sheet is drawn", 0}, Case{"while the second sheet is drawn", 6},
                        Case{"as the second sheet's boards are written", 6}}) {
    SCOPED_TRACE(c.when);
    ASSERT_TRUE(bingo::BoardPool::REFRESH().ready());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STN_KILLED_PRINT"), QString::fromLatin1(c.when));
    env.insert(QStringLiteral("STN_SHARED_FOLDER"), dir.path());
    // The child's own folder is left behind when it is killed: inside this test's.
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BingoPrintChild.KilledPrint")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().constData();
    std::vector<bool> spent(20, false);
    for (int i = 0; i < c.spent; ++i) spent[size_t(i)] = true;
    EXPECT_EQ(deletedFlags(), spent);
    EXPECT_EQ(bingo::BoardPool::WORKING().boards, 20 - c.spent);
  }
}

// On a data folder that cannot be written, the first print as well as a later one says that
// the folder cannot be written, naming it: the pool is not damaged, and no fresh pool is
// offered that could not be made. Nothing prints and nothing changes. The program runs in a
// child of the test, on its own read-only view of the folder.
TEST_F(BingoPrint, OnAFolderThatCannotBeWrittenAPrintSaysSoAndChangesNothing) {
  BINGO* d = openTwoCards();
  ASSERT_NE(d, nullptr);
  const QString said = "Board pool cannot be written / The board pool \"boards.dbf\" cannot be written: the folder " +
                       QDir::toNativeSeparators(dir.path()) + " cannot be written (" +
                       QString::fromLocal8Bit(std::strerror(EROFS)) +
                       "). Each board a print uses is marked spent there, so that no card repeats. Nothing is printed.";
  for (const bool earlierPrint : {false, true}) {
    SCOPED_TRACE(earlierPrint ? "after a print" : "the first print");
    if (earlierPrint) {
      print(QStringLiteral("1"), dir.filePath("first.pdf"));
      ASSERT_EQ(bingo::BoardPool::WORKING().boards, 18);
    }
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      before.insert(name, testutil::readFile(dir.filePath(name)));
    const testutil::ChildRun run = testutil::runInChild([&] {
      if (!testutil::mountReadOnlyHere(dir.path())) ::_exit(testutil::kNoReadOnlyMount);
      print(QStringLiteral("2"), dir.filePath("refused.pdf"));
    });
    if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
    EXPECT_TRUE(run.returned);
    const QStringList messages = run.asked.filter(QRegularExpression("^(?!dialog / )"));
    EXPECT_EQ(messages, QStringList({said})) << qPrintable(messages.join('\n'));
    QMap<QString, QByteArray> after;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      after.insert(name, testutil::readFile(dir.filePath(name)));
    EXPECT_EQ(after, before);
  }
}
