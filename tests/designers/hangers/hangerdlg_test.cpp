// The door-hanger print dialog: its sides, the counts they propose and the sheets they print.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "designers/hangers/haprintdlg.h"
#include "gui/ask.h"
#include "printing/testowner.h"

using designers::HAPRINTDLG;
using testing_printing::TestDevice;
using testing_printing::TestOwner;

namespace {
// The reply is queued before the dialog runs, so the scripted asker uses it when `d` is shown. It
// runs `act` and returns `d`'s result, which `run` passes back.
template <class D>
int run(D& d, std::function<void(D&)> act, gui::ScriptedAsker& asker) {
  asker.answerDialog([&d, act](QDialog&) {
    act(d);
    return d.result();
  });
  return gui::asker().dialog(d);
}
}  // namespace

TEST(DoorHangerDialog, OpensOnBothSidesWithTheNotesHidden) {
  TestOwner owner;
  owner.format = "HA01";
  owner.NCARDS = 2;
  // Element 25 carries the per-sheet count that the cases below call nsub.
  owner.a[26 - 1] = 2;
  TestDevice device;
  HAPRINTDLG d(owner, &device);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Print Door Hangers");
  EXPECT_TRUE(d.RADIOBUTTON1->isVisible());
  // The proposed quantity is right-aligned in three characters.
  EXPECT_EQ(d.SINGLELINEEDIT1->text(), "  2");
  EXPECT_TRUE(d.RADIOBUTTON3->isChecked());
  EXPECT_EQ(d.RADIOBUTTON3->text().remove(QLatin1Char('&')), "Print both sides (2 up format)");
  EXPECT_TRUE(d.GROUPBOX1->isVisible());
  EXPECT_FALSE(d.FIXEDTEXT2->isVisible());
  EXPECT_FALSE(d.FIXEDTEXT3->isVisible());
  EXPECT_EQ(d.NFORM, 1);

  // HA02 hides the side choice and shows the two-part note instead.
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
  // The checks below keep the note's parts stacked inside the dialog, with both above the quantity
  // line.
  EXPECT_LE(h.FIXEDTEXT2->geometry().bottom(), h.FIXEDTEXT3->y());
  EXPECT_LE(h.FIXEDTEXT3->geometry().bottom(), h.FIXEDTEXT1->y());
  EXPECT_GE(h.FIXEDTEXT2->y(), 0);

  // One copy a sheet: both and single close up at the top of their frame.
  owner.format = "HA04";
  // With one copy a sheet, the side frame shrinks and "both" moves up into the hidden left
  // button's place.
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
  // With both sides and nsub 2, typing 10 gives 10 / 2 = 5 sheets. A single side prints the typed
  // count, and so does "both" when nsub is 0.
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
    // The device starts at 99 copies, so each check shows that the dialog set the count itself.
    device.COPIES(99);
    HAPRINTDLG d(owner, &device);
    // The quantity as the dialog opened; it is read again after a side is clicked.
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
    // NCARDS always takes the typed count, whatever the side.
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
    // Left then back to both restores the proposal of 2, and typing nothing more prints 2 / 2 = 1
    // sheet.
    q.RADIOBUTTON1->click();
    q.RADIOBUTTON3->click();
    EXPECT_FALSE(q.RADIOBUTTON1->isChecked());
    EXPECT_EQ(q.SINGLELINEEDIT1->text(), "  2");
    q.PUSHBUTTON1->click();
  }, asker), 1);
  EXPECT_EQ(d.NFORM, 1);
  EXPECT_EQ(device.COPIES(), 1);
}
