// The address label designer through the shell: the Selection menu's item, the selection
// and captions, editing through the canvas menu and the mouse, and saving.

#include <QDesktopServices>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "designers/common/quickhelpcheck.h"
#include "designers/common/rebuildcheck.h"
#include "labelshell.h"

#include "canvas/tcontrol.h"
#include "imaging/acontrol.h"
#include "layouts/layouts.h"
#include "support/testtables.h"
#include "shell/helpcommands.h"
#include "shell/mytoolbar.h"
#include "shell/shellmenu.h"
#include "support/testutil.h"

#include "support/qstringprint.h"

using namespace designers;
using layouts::Descriptor;

namespace {

class Labels : public LabelShell {
 protected:
  // The stored descriptors OB1..OB42 of layout `name`.
  QStringList storedDescriptors(const QString& name) {
    QStringList out;
    db::Table t;
    if (!t.open(dir.filePath("layout.dbf"), true)) return out;
    for (int r = 1; r <= t.recCount(); ++r) {
      if (!t.goTo(r) || t.text("LODE").trimmed() != name) continue;
      for (int n = 1; n <= 42; ++n) out << t.raw(QStringLiteral("OB%1").arg(n));
    }
    t.close();
    return out;
  }
};

}  // namespace

TEST_F(Labels, TheMenuItemOpensTheLabelSelectionAndClosingReopensItOnTheLayout) {
  auto item = [this] { return shell->MENU()->item(kLabelsItem); };
  ASSERT_NE(item(), nullptr);
  EXPECT_TRUE(item()->isEnabled());
  EXPECT_EQ(item()->text(), "&Address Labels");

  LABELS* d = openNew();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(asker.asked.at(0).caption, "Select an Address Label");
  EXPECT_EQ(d->CFORMAT, "LA01");
  EXPECT_EQ(d->canvasWidget()->size(), QSize(336, 128));
  EXPECT_EQ(d->NMODE, Designer::SelectMode);
  EXPECT_FALSE(item()->isEnabled());

  d->ADDRTEXTFIELD();
  saveAs(QStringLiteral("T1"));
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->windowTitle(), "Address Labels Address labels 2.625 x 1 in  -  T1");
  EXPECT_EQ(asker.asked.back().caption, "Save this Address Label layout");
  EXPECT_FALSE(item()->isEnabled());  // the menu a save rebuilds keeps it disabled

  // Unsaved changes are asked about under the label's title; Cancel keeps the window.
  d->DOC.LCHANGE = true;
  asker.answer(gui::Cancel);
  closeWindow(d);
  settle();
  EXPECT_EQ(asker.asked.back().caption, "Changes to Address Labels");
  ASSERT_EQ(newest(), d);

  // Closing opens the selection again with "T1" preselected; opening it shows it in Preview.
  QString preselected;
  choose("PUSHBUTTON1", {}, {}, &preselected);
  // The closed window is gone; the new one may take its freed memory, so its address tells nothing.
  const QPointer<LABELS> closed(d);
  closeUnsaved(d);
  EXPECT_EQ(preselected, "T1");
  LABELS* again = newest();
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(closed.isNull());
  EXPECT_EQ(again->windowTitle(), "Address Labels  -  T1");
  EXPECT_EQ(again->NMODE, Designer::PreviewMode);
  EXPECT_FALSE(shell->shellToolBar()->button(13123)->isEnabled());
  EXPECT_FALSE(item()->isEnabled());
  closeWindow(again);
  choose("PUSHBUTTON4");
  settle();
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(item()->isEnabled());

  // Another kind's parameter opens the label's own default form.
  choose("PUSHBUTTON5");
  shell->openDesigner(QStringLiteral("LABELS"), QStringLiteral("BK010"));
  ASSERT_NE(newest(), nullptr);
  EXPECT_EQ(newest()->CFORMAT, "LA01");
}

TEST_F(Labels, ObjectsAddedThroughTheCanvasMenuAndDraggedAreSavedAsTheyStand) {
  LABELS* d = openNew();
  ASSERT_NE(d, nullptr);
  canvas::ContextMenu* menu = canvasMenuAt(d, {20, 60});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  menu->item(24580)->trigger();  // "Add &image"
  menu->close();
  menu = canvasMenuAt(d, {120, 60});
  ASSERT_NE(menu, nullptr);
  menu->item(24581)->trigger();  // "Add &text field"
  menu->close();
  menu = canvasMenuAt(d, {300, 20});
  ASSERT_NE(menu, nullptr);
  menu->item(24583)->trigger();  // turned right
  menu->close();
  ASSERT_NE(d->slotControl(1), nullptr);
  ASSERT_NE(d->slotControl(2), nullptr);
  ASSERT_NE(d->slotControl(3), nullptr);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'I');
  EXPECT_EQ(d->DOC.ALAYOUT[2].descriptor.kindLetter(), 'R');
  EXPECT_EQ(d->DOC.ALAYOUT[3].descriptor.kindLetter(), 'D');

  // A picture file dropped on the picture: taken, and its turn reset to upright.
  QImage red(20, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir.filePath("red.bmp"), "BMP"));
  QByteArray turned = d->DOC.ALAYOUT[1].descriptor.text().toLatin1();
  turned.replace(76, 3, "090");
  d->DOC.ALAYOUT[1].descriptor = Descriptor(turned);
  ASSERT_TRUE(d->DROP(dir.filePath("red.bmp"), d->slotControl(1)->geometry().center()));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.text().mid(76, 3), "000");

  // The picture dragged 30 pixels right and 10 down with the mouse.
  QWidget* c = d->canvasWidget();
  const QRect before = d->DOC.ALAYOUT[1].descriptor.geometry();
  const QPoint from = d->slotControl(1)->geometry().center();
  QTest::mouseClick(c, Qt::LeftButton, {}, from);
  ASSERT_EQ(d->OSELEDIT, d->slotControl(1));
  QTest::mousePress(c, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 10), c->mapToGlobal(from + QPoint(30, 10)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(c, &move);
  QTest::mouseRelease(c, Qt::LeftButton, {}, from + QPoint(30, 10));
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.geometry(), before.translated(30, -10));

  QStringList expected;
  for (int n = 1; n <= 3; ++n) expected << d->DOC.ALAYOUT[n].descriptor.text();
  saveAs(QStringLiteral("T2"));
  ASSERT_TRUE(d->SAVE());
  const QStringList stored = storedDescriptors(QStringLiteral("T2"));
  ASSERT_EQ(stored.size(), 42);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Descriptor(stored[n].toLatin1()).geometry(), Descriptor(expected[n].toLatin1()).geometry()) << n;
    EXPECT_EQ(stored[n].right(1), expected[n].right(1)) << n;
  }
  EXPECT_EQ(stored[0].mid(76, 3), "000");

  // Reopened: every object where it was saved, shown in Preview Mode. (The new window may
  // take the closed one's address: that it is gone tells them apart.)
  QPointer<LABELS> closed = d;
  closeWindow(d);
  choose("PUSHBUTTON1", QStringLiteral("T2"));
  settle();
  LABELS* again = newest();
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(closed.isNull());
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(again->DOC.ALAYOUT[n].descriptor.geometry(), Descriptor(expected[n - 1].toLatin1()).geometry()) << n;
  const QImage shown = again->canvasWidget()->grab().toImage();
  const QRect g = again->DOC.ALAYOUT[1].descriptor.geometry();
  const QRect picture = again->frame().toWidget(g.x(), g.y(), g.width(), g.height());
  // The 20-pixel picture fitted into its box, never enlarged: at the box's top-left.
  EXPECT_EQ(shown.pixelColor(picture.topLeft() + QPoint(6, 6)), QColor(Qt::red));
  EXPECT_NE(shown.pixelColor(picture.topLeft() + QPoint(30, 30)), QColor(Qt::red));
}

TEST_F(Labels, ADraggedHandleNeverLeavesAnObjectSmallerThanFourPixels) {
  LABELS* d = openNew();
  ASSERT_NE(d, nullptr);
  d->OADPOINT = QPoint(100, 40);
  ASSERT_TRUE(d->ADDIMAGE());  // 50 x 50 at (100, 40)
  QWidget* c = d->canvasWidget();
  auto at = [d](int x, int y) { return d->frame().toWidget(QPoint(x, y)); };
  auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(c, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, c->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &move);
    QTest::mouseRelease(c, Qt::LeftButton, {}, to);
  };
  QTest::mouseClick(c, Qt::LeftButton, {}, at(125, 65));
  ASSERT_EQ(d->OSELEDIT, d->slotControl(1));
  drag(at(126, 37), at(126, 110));  // the bottom handle past the top
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.geometry(), QRect(100, 86, 50, 4));  // the top edge stays
}

TEST_F(Labels, SavingRefusesWhatItCannotWriteAndNeverWritesAViewOnlyLayout) {
  LABELS* d = openNew();
  ASSERT_NE(d, nullptr);
  d->ADDRTEXTFIELD();
  // A name longer than the field is stored cut to its 40 characters, and the window says so.
  saveAs(QString(45, QLatin1Char('L')));
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(d->DOC.CLAYOUT, QString(40, QLatin1Char('L')));
  EXPECT_EQ(storedDescriptors(QString(40, QLatin1Char('L'))).size(), 42);

  // Writing over a layout another workstation holds: Cancel at the lock writes nothing.
  ASSERT_TRUE(testtables::appendLayouts(dir.filePath("layout.dbf"), {{"LA01", "Held", "20250101", "10:00:00", "", {}}}));
  layouts::LAYOUTS other;
  ASSERT_TRUE(other.FINDLAYOUT("LA01", "Held"));
  ASSERT_TRUE(other.RLOCK());
  d->DOC.LCHANGE = true;
  saveAs(QStringLiteral("Held"));
  asker.answer(gui::Ok);      // "Name already exists."
  asker.answer(gui::Cancel);  // "Network lock unattainable"
  EXPECT_FALSE(d->SAVE());
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(asker.asked.back().caption, "Network lock unattainable");
  EXPECT_EQ(storedDescriptors(QStringLiteral("Held")).value(0).trimmed(), "");
  other.CLOSE();

  // A table that refuses the append: a failed save, reported, the changes kept.
  d->OLSV().CLOSE();
  saveAs(QStringLiteral("Lost"));
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.back().kind, "message");
  EXPECT_TRUE(d->DOC.LCHANGE);
  EXPECT_EQ(d->DOC.CLAYOUT, QString(40, QLatin1Char('L')));

  // A view-only layout never saves: no dialog at all.
  d->DOC.LVIEWONLY = true;
  const size_t before = asker.asked.size();
  EXPECT_FALSE(d->SAVE());
  EXPECT_EQ(asker.asked.size(), before);
  d->DOC.LVIEWONLY = false;
}

TEST_F(Labels, QuickHelpOpensTheManualAtTheModesHeadingOfTheLabelSection) {
  LABELS* d = openNew();
  settle();
  quickhelpcheck::expectEachModesHeading(d, shell.data(), dir.path(), QStringLiteral("Designing address labels"));
}


// Every edit the object menus offer lives in the layout: no rebuild undoes one, and each
// save writes them all.
TEST_F(Labels, EveryObjectEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString picture = dir.filePath("red.bmp");
  ASSERT_TRUE(red.save(picture, "BMP"));
  const rebuildcheck::Shell<LABELS> kind{
      dir.filePath("layout.dbf"),
      [&]() -> LABELS* {
        LABELS* w = openNew();
        if (w) rebuildcheck::makeEveryObjectEdit(w, asker, picture);
        return w;
      },
      [this](const QString& n) { saveAs(n); },
      [](LABELS* w) { closeWindow(w); settle(); },
      [this](const QString& name) {
        choose("PUSHBUTTON1", name, QStringLiteral("LA01"));
        shell->MENU()->item(kLabelsItem)->trigger();
        return newest();
      }};
  // The block's typed text is among what every save wrote.
  EXPECT_TRUE(rebuildcheck::anyTextHolds(rebuildcheck::expectEveryRebuildKeepsTheEdits(kind), "Chapter one"));
}
