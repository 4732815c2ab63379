// The door hanger designer through the shell: opening and its captions, the die-cut guides
// on the canvas, Text Mode, saving, dragging and the mode's help.

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QImage>
#include <QMdiArea>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "designers/common/quickhelpcheck.h"
#include "designers/common/rebuildcheck.h"
#include "hangershell.h"

#include "canvas/mouseedit.h"
#include "designers/common/canvasmouse.h"
#include "richedit/richedit20.h"
#include "shell/fontbox.h"
#include "shell/helpcommands.h"
#include "shell/mytoolbar.h"
#include "shell/shellmenu.h"
#include "support/testutil.h"

#include "support/qstringprint.h"

using namespace designers;
using layouts::Descriptor;

namespace {

const QColor kGrey(242, 242, 242);

class Hangers : public HangerShell {
 protected:
  // Canvas pixel (x, y), y up from the canvas's bottom, of the canvas as it paints itself.
  static QColor pixel(const QImage& image, const HANGERS* d, int x, int y) {
    return image.pixelColor(d->frame().toWidget(QPoint(x, y)));
  }
  static QImage grab(HANGERS* d) { return d->canvasWidget()->grab().toImage(); }
  // Whether a dark pixel lies on row y (y up) between x0 and x1, or on column x.
  static int darkOnRow(const QImage& image, const HANGERS* d, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += pixel(image, d, x, y).value() < 100;
    return n;
  }
  static int darkOnColumn(const QImage& image, const HANGERS* d, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += pixel(image, d, x, y).value() < 100;
    return n;
  }
  static Descriptor block(int x, int y) {
    Descriptor b = Descriptor::newTextBlock(0, 0);
    b.setGeometry(x, y, 150, 60);
    return b;
  }
  static QString rtf(const char* word) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 %1\\par}").arg(QLatin1String(word));
  }
};

}  // namespace

TEST_F(Hangers, TheMenuItemOpensTheSelectionOfDoorHangersAndTheCaptionFollowsTheForm) {
  // The menu is built anew when the recent selections change: the item is looked up each time.
  auto item = [this] { return shell->MENU()->item(kHangersItem); };
  ASSERT_NE(item(), nullptr);
  EXPECT_TRUE(item()->isEnabled());

  // From the menu: form HA01, the door hanger forms to choose from.
  QStringList forms;
  QString current;
  asker.answerDialog([&](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    for (int i = 0; i < s.LISTBOX2->count(); ++i) forms << s.LISTBOX2->item(i)->text();
    current = s.CFOR;
    s.findChild<QPushButton*>("PUSHBUTTON5")->click();
    return s.result();
  });
  item()->trigger();
  HANGERS* d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(asker.asked.at(0).caption, "Select a door hanger");
  EXPECT_EQ(current, "HA01");
  EXPECT_EQ(forms.size(), 6);
  EXPECT_EQ(d->CFORMAT, "HA01");
  EXPECT_EQ(d->canvasWidget()->size(), QSize(400, 1000));
  EXPECT_FALSE(item()->isEnabled());

  // Saved as "Front": the form's description and the name.
  d->ADDRTEXTFIELD();
  saveAs(QStringLiteral("Front"));
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->windowTitle(), "Door Hanger, Hanger 4 x 10  -  Front");
  EXPECT_FALSE(item()->isEnabled());  // the menu rebuilt by the save keeps it disabled

  // Closing a window opened from the menu opens the selection again on its layout.
  QString preselected;
  asker.answerDialog([&](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    preselected = s.LISTBOX1->currentItem() ? s.LISTBOX1->currentItem()->text() : QString();
    s.findChild<QPushButton*>("PUSHBUTTON1")->click();
    return s.result();
  });
  const QPointer<HANGERS> closed(d);
  closeWindow(d);
  settle();
  EXPECT_EQ(preselected.trimmed(), "Front");
  // The closed window is gone, not shown again: the one window open is a new one.
  EXPECT_TRUE(closed.isNull());
  HANGERS* again = newest();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(shell->ACHILDWINDOWS().size(), 1);
  ASSERT_EQ(shell->mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(shell->mdiArea()->subWindowList().first()->widget(), again);
  EXPECT_EQ(again->windowTitle(), "Door Hanger, Hanger 4 x 10  -  Front");
  EXPECT_EQ(again->NMODE, Designer::PreviewMode);
  closeWindow(again);
  choose("PUSHBUTTON4");  // the selection that opens again: cancelled
  settle();
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(item()->isEnabled());

  // Another kind's parameter opens the two-up design, which keeps the opening caption.
  HANGERS* two = openNew(QStringLiteral("BK010"));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->CFORMAT, "HA02");
  EXPECT_EQ(two->windowTitle(), "Door Hanger - ");
  two->ADDRTEXTFIELD();
  saveAs(QStringLiteral("Pair"));
  ASSERT_TRUE(two->SAVE());
  EXPECT_EQ(two->windowTitle(), "Door Hanger - ");
  two->OSELEDIT = two->slotControl(1);
  two->MOVETOBACK();  // a rebuild
  EXPECT_EQ(two->windowTitle(), "Door Hanger - ");
  choose("PUSHBUTTON1", QStringLiteral("Pair"));  // the selection again: open "Pair"
  closeUnsaved(two);
  HANGERS* pair = newest();
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->DOC.CLAYOUT, "Pair");
  EXPECT_EQ(pair->windowTitle(), "Door Hanger - ");
  choose("PUSHBUTTON4");
  closeUnsaved(pair);
  HANGERS* wide = openNew(QStringLiteral("HA040"));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->CFORMAT, "HA04");
  EXPECT_EQ(wide->windowTitle(), "Door Hanger - ");
}

TEST_F(Hangers, ACanvasLargerThanTheShellScrollsOneWayAndShowsAllOfItTheOther) {
  struct Case {
    const char* parameter;
    QSize shellSize;
    bool across, upDown;  // the scroll bars the window needs
  } cases[] = {
      {"HA010", {1400, 800}, false, true},    // 400 x 1000 in a shell too low for it
      {"HA020", {700, 1250}, true, false},    // 800 x 1000 in a shell too narrow for it
      {"HA010", {1400, 1250}, false, false},  // room enough
  };
  for (const Case& c : cases) {
    shell->resize(c.shellSize);
    settle();
    HANGERS* d = openNew(QString::fromLatin1(c.parameter));
    ASSERT_NE(d, nullptr) << c.parameter;
    settle();
    QScrollArea* area = d->scrollArea();
    EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.across) << c.parameter << " " << c.shellSize.width();
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.upDown) << c.parameter << " " << c.shellSize.width();
    if (!c.across) { EXPECT_GE(area->viewport()->width(), d->NENDX()) << c.parameter; }
    if (!c.upDown) { EXPECT_GE(area->viewport()->height(), d->NTOPY()) << c.parameter; }
    closeWindow(d);
    choose("PUSHBUTTON4");
    settle();
  }
}

TEST_F(Hangers, AWindowFromARecentSelectionDoesNotReopenTheSelection) {
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"),
                                        {{"HA01", "Oldest", "20250101", "10:00:00", "", {}},
                                         {"HA03", "Middle", "20250102", "10:00:00", "", {}},
                                         {"HA01", "Newer", "20250103", "10:00:00", "", {}},
                                         {"HA01", "Newest", "20250104", "10:00:00", "", {}}}));
  shell->GETLAST5();
  const size_t before = asker.asked.size();
  shell->openDesigner(QStringLiteral("HANGERS"), QStringLiteral("HA033"));
  HANGERS* d = newest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(asker.asked.size(), before);  // no selection
  EXPECT_EQ(d->CFORMAT, "HA03");
  EXPECT_EQ(d->DOC.CLAYOUT, "Middle");
  EXPECT_EQ(d->windowTitle(), "Door Hanger, Hanger 4.25 x 11  -  Middle");
  closeWindow(d);
  settle();
  EXPECT_EQ(asker.asked.size(), before);
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
}

TEST_F(Hangers, TheGuidesOfTheOneHangerFormStandWhereTheFormPutsThemInEveryMode) {
  HANGERS* d = openNew();
  ASSERT_NE(d, nullptr);
  d->ADDRTEXTFIELD();  // a block covers nothing it should not: placed in the middle
  for (const char* mode : {"EDITLAYOUT", "EDITFORM", "FORMVIEW", "EDITLAYOUT"}) {
    d->perform(QString::fromLatin1(mode));
    const QImage image = grab(d);
    ASSERT_EQ(image.size(), QSize(400, 1000));
    // The band: 25 pixels wide, centred 12 pixels inside each edge.
    EXPECT_EQ(pixel(image, d, 388, 500), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 376, 500), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 399, 500), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 374, 500), QColor(Qt::white)) << mode;
    EXPECT_EQ(pixel(image, d, 200, 988), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 200, 974), QColor(Qt::white)) << mode;
    EXPECT_EQ(pixel(image, d, 200, 12), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 200, 26), QColor(Qt::white)) << mode;
    EXPECT_EQ(pixel(image, d, 12, 500), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 26, 500), QColor(Qt::white)) << mode;
    // The hole: lower-left corner (138, 813), 125 across.
    EXPECT_EQ(pixel(image, d, 200, 875), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 141, 875), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 259, 875), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 200, 936), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 200, 816), kGrey) << mode;
    EXPECT_EQ(pixel(image, d, 200, 808), QColor(Qt::white)) << mode;
    EXPECT_EQ(pixel(image, d, 132, 875), QColor(Qt::white)) << mode;
    // The slit, from (138, 875) down to (0, 813): grey halfway along.
    const QColor slit = pixel(image, d, 69, 844);
    EXPECT_LT(slit.value(), 250) << mode;
    // The dashed cross line 2.5 inches up, and nothing dark elsewhere.
    EXPECT_GT(darkOnRow(image, d, 250, 30, 370), 100) << mode;
    EXPECT_EQ(darkOnRow(image, d, 260, 30, 370), 0) << mode;
    EXPECT_EQ(darkOnColumn(image, d, 200, 30, 240), 0) << mode;
  }
}

TEST_F(Hangers, TheTwoUpDesignHasTwoHolesAndACentreLineAndAnUnmeasuredFormPaintsNoGuide) {
  HANGERS* d = openNew(QStringLiteral("HA040"));
  ASSERT_NE(d, nullptr);
  const QImage image = grab(d);
  ASSERT_EQ(image.size(), QSize(802, 1000));
  // P 100 (802 / 8 = 100.25); holes centred on 200 and on 3 x (802 div 4) = 600, not 601.
  EXPECT_EQ(pixel(image, d, 200, 875), kGrey);
  EXPECT_EQ(pixel(image, d, 539, 875), kGrey);   // the right hole's left edge at 538
  EXPECT_EQ(pixel(image, d, 535, 875), QColor(Qt::white));
  EXPECT_EQ(pixel(image, d, 661, 875), kGrey);
  EXPECT_EQ(pixel(image, d, 666, 875), QColor(Qt::white));
  EXPECT_LT(pixel(image, d, 732, 844).value(), 250);  // the right slit towards (802, 813)
  EXPECT_GT(darkOnColumn(image, d, 401, 30, 700), 200);  // the centre line at 802 div 2
  EXPECT_EQ(darkOnColumn(image, d, 400, 30, 700), 0);
  EXPECT_GT(darkOnRow(image, d, 225, 30, 380), 100);      // the cross line 2.25 inches up
  EXPECT_EQ(darkOnRow(image, d, 250, 30, 380), 0);
  closeWindow(d);
  choose("PUSHBUTTON4");
  settle();

  // A form without a copy width: no band, no hole, no line, and no division by nothing.
  HANGERS* bare = openNew(QStringLiteral("HA050"));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->CFORMAT, "HA05");
  for (const char* mode : {"EDITLAYOUT", "FORMVIEW"}) {
    bare->perform(QString::fromLatin1(mode));
    const QImage empty = grab(bare);
    int painted = 0;
    for (int y = 0; y < empty.height(); y += 3)
      for (int x = 0; x < empty.width(); x += 3) painted += empty.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(painted, 0) << mode;
  }
  // Nor is a design painted on it: a block's words stay off the preview.
  bare->DOC.ALAYOUT[1].descriptor = block(50, 500);
  bare->DOC.ALAYOUT[1].text = rtf("Hidden");
  bare->RELOAD_();
  bare->FORMVIEW();
  const QImage preview = grab(bare);
  int dark = 0;
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) dark += preview.pixelColor(x, y).value() < 200;
  EXPECT_EQ(dark, 0);
}

TEST_F(Hangers, TextModeSelectsTheFirstBlockOrNothingWhenThereIsNone) {
  HANGERS* d = openNew();
  ASSERT_NE(d, nullptr);
  settle();  // the shown window becomes the active designer
  auto* bar = shell->shellToolBar();
  // Without blocks: the text items are there, nothing has the focus or is selected.
  d->OADPOINT = QPoint(100, 100);
  ASSERT_TRUE(d->ADDIMAGE());
  d->OSELEDIT = nullptr;
  bar->button(13122)->click();
  EXPECT_EQ(d->NMODE, Designer::TextMode);
  for (int id : {13111, 13114, 13130, 13133}) EXPECT_TRUE(bar->ISENABLED(id)) << id;
  EXPECT_EQ(d->OSELEDIT, nullptr);
  EXPECT_EQ(qobject_cast<richedit::RICHEDIT20*>(QApplication::focusWidget()), nullptr);

  // Blocks in slots 3 and 7, the picture selected in Select Mode: Text Mode takes slot 3.
  d->DOC.ALAYOUT[3].descriptor = block(50, 600);
  d->DOC.ALAYOUT[3].text = rtf("Three");
  d->DOC.ALAYOUT[7].descriptor = block(50, 300);
  d->DOC.ALAYOUT[7].text = rtf("Seven");
  d->RELOAD_();
  ASSERT_NE(qobject_cast<richedit::RICHEDIT20*>(d->slotControl(3)), nullptr);
  ASSERT_NE(qobject_cast<richedit::RICHEDIT20*>(d->slotControl(7)), nullptr);
  d->SETRECT(d->slotControl(1));
  ASSERT_EQ(d->OSELEDIT, d->slotControl(1));
  bar->button(13122)->click();
  EXPECT_EQ(d->OSELEDIT, d->slotControl(3));
  EXPECT_TRUE(d->slotControl(3)->hasFocus());
  EXPECT_TRUE(d->slotControl(3)->isEnabled());
  EXPECT_FALSE(d->slotControl(1)->isEnabled());
  // Typing into the second block, then coming back to the window: the first again.
  d->slotControl(7)->setFocus();
  EXPECT_EQ(d->OSELEDIT, d->slotControl(7));
  d->ACTIVATE();
  EXPECT_EQ(d->OSELEDIT, d->slotControl(3));
}

// Text Mode on a new block: the face box shows the block's face, and its list shows each
// face whole however narrow the band makes the box.
TEST_F(Hangers, TextModeShowsTheNewBlocksFaceInTheFaceBoxWithWholeEntries) {
  HANGERS* d = openNew();
  ASSERT_NE(d, nullptr);
  settle();
  d->OADPOINT = QPoint(100, 100);
  d->ADDRTEXTFIELD();
  shell->shellToolBar()->button(13122)->click();
  settle();
  ASSERT_EQ(d->NMODE, Designer::TextMode);
  ASSERT_NE(shell->O_FACECB, nullptr);
  EXPECT_EQ(shell->O_FACECB->currentText().trimmed(), "Arial");
  EXPECT_EQ(shell->O_SIZECB->currentText().trimmed(), "10");
  // Typing on keeps it.
  QTest::keyClicks(QApplication::focusWidget(), "Open");
  settle();
  EXPECT_EQ(shell->O_FACECB->currentText().trimmed(), "Arial");

  shell->O_FACECB->showPopup();
  QAbstractItemView* list = shell->O_FACECB->view();
  const QFontMetrics metrics(list->font());
  int widest = 0;
  for (int i = 0; i < shell->O_FACECB->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(shell->O_FACECB->itemText(i).trimmed()));
  EXPECT_GE(list->viewport()->width(), widest);
  shell->O_FACECB->hidePopup();
}

TEST_F(Hangers, SavingCompactsTheSlotsIntoTheRecordAndRefusesWhatItCannotWrite) {
  HANGERS* d = openNew();
  ASSERT_NE(d, nullptr);
  for (int slot : {2, 5, 9}) {
    d->DOC.ALAYOUT[slot].descriptor = block(10 * slot, 100 + 10 * slot);
    d->DOC.ALAYOUT[slot].text = rtf("Slot");
  }
  d->RELOAD_();
  saveAs(QStringLiteral("Compact"));
  ASSERT_TRUE(d->SAVE());
  EXPECT_FALSE(d->DOC.LCHANGE);
  {
    db::Table t;
    ASSERT_TRUE(t.open(dir.filePath("layout.dbf"), true));
    ASSERT_EQ(t.recCount(), 1);
    ASSERT_TRUE(t.goTo(1));
    EXPECT_EQ(t.text("FOID").trimmed(), "HA01");
    EXPECT_EQ(t.text("LODE").trimmed(), "Compact");
    const int used[3] = {2, 5, 9};
    for (int n = 1; n <= 3; ++n) {
      const QByteArray ob = t.raw(QStringLiteral("OB%1").arg(n)).toLatin1();
      const int s = used[n - 1];
      EXPECT_EQ(Descriptor(ob).geometry(), QRect(10 * s, 100 + 10 * s, 150, 60)) << n;
      EXPECT_TRUE(t.text(QStringLiteral("OT%1").arg(n)).contains("Slot")) << n;
    }
    for (int n = 4; n <= 42; ++n) {
      EXPECT_EQ(t.raw(QStringLiteral("OB%1").arg(n)), QString(80, QLatin1Char(' '))) << n;
      EXPECT_TRUE(t.text(QStringLiteral("OT%1").arg(n)).trimmed().isEmpty()) << n;
    }
    t.close();
  }
  for (int n = 1; n <= 3; ++n) EXPECT_NE(d->slotControl(n), nullptr) << n;
  EXPECT_EQ(d->slotControl(4), nullptr);

  // A name longer than the field is stored cut to its 40 characters.
  saveAs(QString(45, QLatin1Char('N')));
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->DOC.CLAYOUT, QString(40, QLatin1Char('N')));

  // Writing over a layout another workstation holds waits for its lock; Cancel writes nothing.
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{"HA01", "Held", "20250101", "10:00:00", "", {}}}));
  layouts::LAYOUTS other;
  ASSERT_TRUE(other.FINDLAYOUT("HA01", "Held"));
  ASSERT_TRUE(other.RLOCK());
  d->DOC.LCHANGE = true;
  asker.answerDialog([](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(dlg);
    s.SINGLELINEEDIT1->setText(QStringLiteral("Held"));
    s.PUSHBUTTON1->click();  // "Name already exists.": OK
    return s.result();
  });
  asker.answer(gui::Ok);
  asker.answer(gui::Cancel);  // "Network lock unattainable"
  EXPECT_FALSE(d->SAVE());
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(asker.asked.back().caption, "Network lock unattainable");
  other.CLOSE();

  // A table that refuses the append: a failed save, reported, the changes kept.
  d->OLSV().CLOSE();
  saveAs(QStringLiteral("Lost"));
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.back().kind, "message");
  EXPECT_EQ(asker.asked.back().caption, "Save this Door Hanger layout");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.CLAYOUT, QString(40, QLatin1Char('N')));

  // A view-only layout never saves: no dialog.
  d->DOC.LVIEWONLY = true;
  const size_t before = asker.asked.size();
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.size(), before);
  d->DOC.LVIEWONLY = false;
}

TEST_F(Hangers, ADraggedHandleNeverLeavesAnObjectSmallerThanFourPixels) {
  HANGERS* d = openNew();
  ASSERT_NE(d, nullptr);
  d->OADPOINT = QPoint(100, 400);
  ASSERT_TRUE(d->ADDIMAGE());  // 50 x 50 at (100, 400)
  QWidget* c = d->canvasWidget();
  auto at = [d](int x, int y) { return d->frame().toWidget(QPoint(x, y)); };
  auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(c, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, c->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &move);
    QTest::mouseRelease(c, Qt::LeftButton, {}, to);
  };
  QTest::mouseClick(c, Qt::LeftButton, {}, at(125, 425));
  ASSERT_EQ(d->OSELEDIT, d->slotControl(1));
  drag(at(126, 397), at(126, 480));  // the bottom handle past the top
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.geometry(), QRect(100, 446, 50, 4));  // the top edge stays
}

TEST_F(Hangers, QuickHelpOpensTheManualAtTheModesHeadingOfTheDoorHangerSection) {
  HANGERS* d = openNew();
  settle();
  quickhelpcheck::expectEachModesHeading(d, shell.data(), dir.path(), QStringLiteral("Designing a door hanger"));
}


// Every edit the object menus offer lives in the layout: no rebuild undoes one, and each
// save writes them all.
TEST_F(Hangers, EveryObjectEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString picture = dir.filePath("red.bmp");
  ASSERT_TRUE(red.save(picture, "BMP"));
  const rebuildcheck::Shell<HANGERS> kind{
      dir.filePath("layout.dbf"),
      [&]() -> HANGERS* {
        HANGERS* w = openNew();
        if (w) rebuildcheck::makeEveryObjectEdit(w, asker, picture);
        return w;
      },
      [this](const QString& n) { saveAs(n); },
      [](HANGERS* w) { closeWindow(w); settle(); },
      [this](const QString& name) {
        choose("PUSHBUTTON1", name, QStringLiteral("HA01"));
        shell->openDesigner(QStringLiteral("HANGERS"), QStringLiteral("HA010"));
        return newest();
      }};
  // The block's typed text is among what every save wrote.
  EXPECT_TRUE(rebuildcheck::anyTextHolds(rebuildcheck::expectEveryRebuildKeepsTheEdits(kind), "Chapter one"));
}
