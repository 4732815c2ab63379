// The bingo print dialog over the board pool: the maximum it shows and the counts it refuses.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bingo/boardpool.h"
#include "db/table.h"
#include "designers/bingo/biprintdlg.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "printing/testowner.h"

using namespace designers;
using testing_printing::TestDevice;
using testing_printing::TestOwner;

namespace {
template <class D>
int run(D& d, std::function<void(D&)> act, gui::ScriptedAsker& asker) {
  asker.answerDialog([&d, act](QDialog&) {
    act(d);
    return d.result();
  });
  return gui::asker().dialog(d);
}
}  // namespace

namespace {
// A board pool of `boards` records in the data folder, written through the engine.
class BingoPool : public ::testing::Test {
 protected:
  void SetUp() override { files::setDataFolder(dir.path()); }
  void writePool(int boards, const QString& name = QStringLiteral("bboards.dbf")) {
    ASSERT_TRUE(db::Table::create(dir.filePath(name), bingo::boardStructure()));
    db::Table t;
    ASSERT_TRUE(t.open(dir.filePath(name), false));
    for (int i = 0; i < boards; ++i) {
      ASSERT_TRUE(t.append());
      for (int k = 1; k <= 25; ++k)
        ASSERT_TRUE(t.put(QStringLiteral("B%1").arg(k), k == 13 ? 0 : 15 * ((k - 1) / 5) + 1 + (i + k) % 15));
    }
    t.close();
  }
  qint64 workingRecords() {
    db::Table t;
    if (!t.open(dir.filePath("boards.dbf"), true, true)) return -1;
    return t.recCount();
  }
  QTemporaryDir dir;
  gui::ScriptedAsker asker;
};
}  // namespace

TEST_F(BingoPool, OpeningCopiesThePoolAndShowsTheMaximum) {
  writePool(1296);
  TestOwner owner;
  owner.a[26 - 1] = 1;
  owner.NCARDS = 12;
  TestDevice device;
  // Before the first print the installed pool is what a print would use; looking makes no
  // working pool.
  BIPRINTDLG d(owner, &device, 4);
  EXPECT_EQ(workingRecords(), -1);
  EXPECT_EQ(d.windowTitle(), "Print Bingo sheets");
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "   12");
  EXPECT_EQ(d.SINGLELINEEDIT2->text(), "4");
  EXPECT_EQ(d.SINGLELINEEDIT3->text(), "324");
  EXPECT_EQ(d.FIXEDTEXT10->text(), "1,296.");
  EXPECT_TRUE(d.FIXEDTEXT6->font().bold());
  EXPECT_EQ(d.BOARDSPERFORM(), 4);

  device.COPIES(9);
  EXPECT_NE(run<BIPRINTDLG>(d, [](BIPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("325");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, kInsufficientCaption);
  EXPECT_EQ(asker.asked[1].text, kInsufficientText);
  EXPECT_EQ(device.COPIES(), 9);
  EXPECT_EQ(run<BIPRINTDLG>(d, [](BIPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("324");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(d.NCARDS, 324);
  EXPECT_EQ(device.COPIES(), 1);
  EXPECT_EQ(d.NFORM, 0);
}

// The notice of the most unique cards one print gives counts the boards of the larger pool a
// print may use: the working pool as it stands, or a fresh one from the installed pool.
TEST_F(BingoPool, TheUniqueCardsNoticeCountsThePool) {
  struct Case {
    int installed, working;  // boards; -1: no such file
    const char* shown;
  } cases[] = {{1365, -1, "1,365."}, {20, 30, "30."}, {40, 10, "40."}, {-1, 12, "12."}, {-1, -1, "0."}};
  for (const Case& c : cases) {
    QFile::remove(dir.filePath("bboards.dbf"));
    QFile::remove(dir.filePath("boards.dbf"));
    if (c.installed >= 0) writePool(c.installed);
    if (c.working >= 0) writePool(c.working, QStringLiteral("boards.dbf"));
    TestOwner owner;
    TestDevice device;
    BIPRINTDLG d(owner, &device, 4);
    EXPECT_EQ(d.FIXEDTEXT10->text(), c.shown);
    EXPECT_GE(d.FIXEDTEXT10->width(), d.FIXEDTEXT10->sizeHint().width()) << c.shown;
  }
}

TEST_F(BingoPool, MaximumDividesByTheCardsOfACopyNeverByZero) {
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 4, 1), 324);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 5, 1), 259);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 1, 1), 1296);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 4, 2), 324);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 1, 4), 1296);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 0, 4), 4);

  writePool(20);
  TestOwner owner;
  TestDevice device;
  BIPRINTDLG d(owner, &device, 0);
  EXPECT_EQ(d.SINGLELINEEDIT2->text(), "0");
  EXPECT_EQ(d.SINGLELINEEDIT3->text(), "1");
}

TEST_F(BingoPool, AMissingPoolLeavesTheBoxesEmptyAndRefusesEveryCount) {
  TestOwner owner;
  TestDevice device;
  BIPRINTDLG d(owner, &device, 4);
  EXPECT_TRUE(d.SINGLELINEEDIT2->text().isEmpty());
  EXPECT_TRUE(d.SINGLELINEEDIT3->text().isEmpty());
  EXPECT_NE(run<BIPRINTDLG>(d, [](BIPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("1");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, kInsufficientCaption);
}
