#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bingo/boardpool.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "print/printingdevice.h"
#include "printing/bingodlg.h"
#include "printing/hangerdlg.h"
#include "printing/otherdlgs.h"
#include "printing/printadjust.h"
#include "testowner.h"

using namespace printing;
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

// ---- door hangers -----------------------------------------------------------------------

TEST(DoorHangerDialog, OpensOnBothSidesWithTheNotesHidden) {
  TestOwner owner;
  owner.format = "HA01";
  owner.NCARDS = 2;
  owner.a[26 - 1] = 2;
  TestDevice device;
  HAPRINTDLG d(owner, &device);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Print Door Hangers");
  EXPECT_TRUE(d.RADIOBUTTON1->isVisible());
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "  2");
  EXPECT_TRUE(d.RADIOBUTTON3->isChecked());
  EXPECT_EQ(d.RADIOBUTTON3->text(), "Print both sides (2 up format)");
  EXPECT_TRUE(d.GROUPBOX1->isVisible());
  EXPECT_FALSE(d.FIXEDTEXT2->isVisible());
  EXPECT_FALSE(d.FIXEDTEXT3->isVisible());
  EXPECT_EQ(d.NFORM, 1);

  owner.format = "HA02";
  HAPRINTDLG h(owner, &device);
  h.show();
  EXPECT_FALSE(h.GROUPBOX1->isVisible());
  EXPECT_FALSE(h.RADIOBUTTON1->isVisible());
  EXPECT_TRUE(h.FIXEDTEXT2->isVisible());
  EXPECT_EQ(h.FIXEDTEXT3->text(), "print exactly as they appear while printing (WYSIWYG).");
  // The note's two parts each have room for their wrapped lines, one under the other, above
  // the quantity line.
  for (QLabel* l : {h.FIXEDTEXT2, h.FIXEDTEXT3})
    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
  EXPECT_LE(h.FIXEDTEXT2->geometry().bottom(), h.FIXEDTEXT3->y());
  EXPECT_LE(h.FIXEDTEXT3->geometry().bottom(), h.FIXEDTEXT1->y());
  EXPECT_GE(h.FIXEDTEXT2->y(), 0);

  // One copy a sheet: both and single close up at the top of their frame.
  owner.format = "HA04";
  owner.a[26 - 1] = 1;
  HAPRINTDLG one(owner, &device);
  one.show();
  EXPECT_FALSE(one.RADIOBUTTON1->isVisible());
  const QRect frame = one.GROUPBOX1->geometry();
  EXPECT_EQ(one.RADIOBUTTON3->pos(), one.RADIOBUTTON1->pos());
  EXPECT_LT(one.RADIOBUTTON3->geometry().bottom(), one.RADIOBUTTON4->y());
  EXPECT_TRUE(frame.contains(one.RADIOBUTTON4->geometry())) << frame.height();
  EXPECT_LT(frame.height(), d.GROUPBOX1->height());
}

TEST(DoorHangerDialog, SideChoiceGivesNformAndSheets) {
  struct Case {
    QRadioButton* HAPRINTDLG::*side;  // nullptr: leave the opening choice
    double nsub;
    const char* typed;
    const char* proposed;
    int nform;
    int copies;
  };
  const std::vector<Case> cases{
      {nullptr, 2, "10", "  2", 1, 5},
      {&HAPRINTDLG::RADIOBUTTON1, 2, "10", "  1", 3, 10},
      {&HAPRINTDLG::RADIOBUTTON2, 2, "7", "  1", 4, 7},
      {&HAPRINTDLG::RADIOBUTTON4, 2, "3", "  1", 2, 3},
      {&HAPRINTDLG::RADIOBUTTON4, 0, "4", "  1", 2, 4},
      // Both sides honour the typed count also on a form that does not say how many it holds.
      {nullptr, 0, "6", "  2", 1, 6},
      {&HAPRINTDLG::RADIOBUTTON3, 12, "6", "  2", 1, 6},
  };
  gui::ScriptedAsker asker;
  for (const Case& c : cases) {
    TestOwner owner;
    owner.format = "HA01";
    owner.NCARDS = 2;
    owner.a[26 - 1] = c.nsub;
    TestDevice device;
    device.COPIES(99);
    HAPRINTDLG d(owner, &device);
    QString proposed = d.SINGLELINEEDIT1->text();
    EXPECT_EQ(run<HAPRINTDLG>(d, [&](HAPRINTDLG& q) {
      if (c.side) {
        (q.*c.side)->click();
        proposed = q.SINGLELINEEDIT1->text();
      }
      q.SINGLELINEEDIT1->setText(c.typed);
      q.PUSHBUTTON1->click();
    }, asker), 1);
    EXPECT_EQ(proposed, c.proposed) << c.typed;
    EXPECT_EQ(d.NFORM, c.nform) << c.typed;
    EXPECT_EQ(d.NCARDS, QString(c.typed).toInt());
    EXPECT_EQ(device.COPIES(), c.copies) << c.typed << " nsub " << c.nsub;
  }
}

TEST(DoorHangerDialog, LeftThenBothChoosesBoth) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.a[26 - 1] = 2;
  TestDevice device;
  HAPRINTDLG d(owner, &device);
  EXPECT_EQ(run<HAPRINTDLG>(d, [](HAPRINTDLG& q) {
    q.RADIOBUTTON1->click();
    q.RADIOBUTTON3->click();
    EXPECT_FALSE(q.RADIOBUTTON1->isChecked());
    EXPECT_EQ(q.SINGLELINEEDIT1->text(), "  2");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(d.NFORM, 1);
  EXPECT_EQ(device.COPIES(), 1);
}

// ---- bingo --------------------------------------------------------------------------------

namespace {
// A board pool of `boards` records in the data folder, written through the engine.
class BingoPool : public ::testing::Test {
 protected:
  void SetUp() override { files::setDataFolder(dir.path()); }
  void writePool(int boards) {
    ASSERT_TRUE(db::Table::create(dir.filePath("bboards.dbf"), bingo::boardStructure()));
    db::Table t;
    ASSERT_TRUE(t.open(dir.filePath("bboards.dbf"), false));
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
  owner.boards = 4;
  owner.a[26 - 1] = 1;
  owner.NCARDS = 12;
  TestDevice device;
  // Before the first print the installed pool is what a print would use; looking makes no
  // working pool.
  BIPRINTDLG d(owner, &device);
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

TEST_F(BingoPool, MaximumDividesByTheCardsOfACopyNeverByZero) {
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 4, 1), 324);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 5, 1), 259);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 1, 1), 1296);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 4, 2), 324);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 1, 4), 1296);
  EXPECT_EQ(BIPRINTDLG::maximumCopies(1296, 0, 4), 4);

  writePool(20);
  TestOwner owner;
  owner.boards = 0;
  TestDevice device;
  BIPRINTDLG d(owner, &device);
  EXPECT_EQ(d.SINGLELINEEDIT2->text(), "0");
  EXPECT_EQ(d.SINGLELINEEDIT3->text(), "1");
}

TEST_F(BingoPool, AMissingPoolLeavesTheBoxesEmptyAndRefusesEveryCount) {
  TestOwner owner;
  owner.boards = 4;
  TestDevice device;
  BIPRINTDLG d(owner, &device);
  EXPECT_TRUE(d.SINGLELINEEDIT2->text().isEmpty());
  EXPECT_TRUE(d.SINGLELINEEDIT3->text().isEmpty());
  EXPECT_NE(run<BIPRINTDLG>(d, [](BIPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("1");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, kInsufficientCaption);
}

// ---- dialogs no designer opens ------------------------------------------------------------

TEST(PrayerCardDialog, FormDecidesChoiceAndSheets) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.format = "PC04";
  TestDevice device;
  PCPRINTDLG d(owner, &device);
  EXPECT_EQ(d.windowTitle(), "Print prayer cards");
  EXPECT_TRUE(d.RADIOBUTTON1->isChecked());
  EXPECT_FALSE(d.RADIOBUTTON2->isEnabled());
  EXPECT_TRUE(d.FIXEDTEXT1->font().underline());
  EXPECT_EQ(run<PCPRINTDLG>(d, [](PCPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("17");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(device.COPIES(), 3);
  EXPECT_EQ(d.NFORM, 1);

  owner.format = "PC03";
  PCPRINTDLG e(owner, &device);
  EXPECT_TRUE(e.RADIOBUTTON2->isChecked());
  EXPECT_EQ(run<PCPRINTDLG>(e, [](PCPRINTDLG& q) {
    q.RADIOBUTTON3->click();
    q.SINGLELINEEDIT1->setText("17");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(device.COPIES(), 5);
  EXPECT_EQ(e.NFORM, 3);
}

TEST(SignDialog, ChoiceOnlyOnSI01) {
  gui::ScriptedAsker asker;
  TestOwner owner;
  owner.format = "SI02";
  owner.a[26 - 1] = 2;
  TestDevice device;
  SIPRINTDLG d(owner, &device);
  d.show();
  EXPECT_FALSE(d.GROUPBOX1->isVisible());
  EXPECT_EQ(d.NFORM, 1);
  EXPECT_EQ(run<SIPRINTDLG>(d, [](SIPRINTDLG& q) {
    q.SINGLELINEEDIT1->setText("5");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(device.COPIES(), 3);

  owner.format = "SI01";
  SIPRINTDLG e(owner, &device);
  EXPECT_TRUE(e.RADIOBUTTON3->isChecked());
  EXPECT_EQ(e.NFORM, 2);
  EXPECT_EQ(run<SIPRINTDLG>(e, [](SIPRINTDLG& q) {
    q.RADIOBUTTON2->click();
    EXPECT_EQ(q.SINGLELINEEDIT1->text(), "  1");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(e.NFORM, 3);
  EXPECT_TRUE(e.LLAND);
}

TEST(ListDialog, PrintAndCancel) {
  gui::ScriptedAsker asker;
  TestDevice device;
  RPRINTDLG d(nullptr, &device);
  EXPECT_EQ(d.windowTitle(), "Print list");
  EXPECT_EQ(d.FIXEDTEXT1->text(), "Print a list of the numbers drawn:");
  EXPECT_EQ(run<RPRINTDLG>(d, [](RPRINTDLG& q) { q.PUSHBUTTON1->click(); }, asker), 1);
  RPRINTDLG e(nullptr, &device);
  EXPECT_NE(run<RPRINTDLG>(e, [](RPRINTDLG& q) { q.PUSHBUTTON3->click(); }, asker), 1);
}
