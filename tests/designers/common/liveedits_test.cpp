// Every edit made in a kind's designer is in its layout document the moment it is made: no
// save, no paint and no rebuild has to fetch it from the window.

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "canvas/mouseedit.h"
#include "canvas/multirich.h"
#include "designers/calendars/calendarobject.h"
#include "designers/common/designer.h"
#include "everykindshell.h"
#include "layouts/descriptor.h"

using namespace designers;
using layouts::Descriptor;

namespace {

class LiveEdits : public EveryKindShell {
 protected:
  void SetUp() override { showShellWithEveryKind(); }

  // A press, a drag and a release of the left button on `d`'s canvas, canvas points.
  static void drag(Designer* d, QPoint from, QPoint to) {
    QWidget* canvas = d->canvasWidget();
    QTest::mousePress(canvas, Qt::LeftButton, {}, d->frame().toWidget(from));
    const QPoint at = d->frame().toWidget(to);
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
  }

  static QRect place(const Designer* d, int n) {
    const Descriptor& desc = d->DOC.ALAYOUT[n].descriptor;
    return {desc.x(), desc.y(), desc.w(), desc.h()};
  }
};

}  // namespace

TEST_F(LiveEdits, EveryKindsEditorsWriteEachEditIntoTheDocumentAsItIsMade) {
  const QString pictureFile = dir.filePath("live.bmp");
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(pictureFile, "BMP"));

  for (const KindForm& kind : kEveryKindForm) {
    SCOPED_TRACE(kind.foid);
    Designer* d = openNewLayout(kind.foid, kind.designer);
    ASSERT_NE(d, nullptr);
    d->EDITLAYOUT();

    // Typed into a text block in Text Mode: in the slot at each key.
    QWidget* blockControl = d->ADDOBJECT(Descriptor::newTextBlock(10, 10));
    ASSERT_NE(blockControl, nullptr);
    const int block = d->GETLAYOUTBYOBJECT_(blockControl);
    d->EDITFORM();
    canvas::MULTIRICH* typed = d->textBlockOf(d->slotControl(block));
    ASSERT_NE(typed, nullptr);
    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("Zebra"));
    EXPECT_TRUE(d->DOC.ALAYOUT[block].text.contains(QStringLiteral("Zebra"))) << d->DOC.ALAYOUT[block].text.toStdString();
    QTest::keyClick(typed, Qt::Key_Backspace);
    EXPECT_TRUE(d->DOC.ALAYOUT[block].text.contains(QStringLiteral("Zebr")));
    EXPECT_FALSE(d->DOC.ALAYOUT[block].text.contains(QStringLiteral("Zebra")));

    // A picture, moved to the front so that a press finds it over anything the kind put there.
    d->EDITLAYOUT();
    d->OADPOINT = QPoint(40, 40);
    ASSERT_TRUE(d->ADDIMAGE());
    d->OSELEDIT = d->slotControl(d->GETOPENLAYOUTNO_() - 1);
    d->MOVETOFRONT();
    ASSERT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), 'I');
    const QRect was = place(d, 1);

    // Moved and sized with the mouse.
    drag(d, was.center(), was.center() + QPoint(12, 7));
    EXPECT_EQ(place(d, 1), was.translated(12, 7));
    const QRect framed = d->frame().toCanvas(*d->ORECT());
    const QPoint corner = canvas::handleRect(framed, canvas::Grip::Corner).center();
    drag(d, corner, corner + QPoint(10, 0));
    EXPECT_EQ(place(d, 1).width(), was.width() + 10);

    // Its file and its turn.
    EXPECT_TRUE(d->replacePicture(1, pictureFile));
    EXPECT_EQ(d->DOC.ALAYOUT[1].text, pictureFile);
    d->OSELEDIT = d->slotControl(1);
    d->perform(QStringLiteral("IMAGEROTATE"));
    EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.rotation(), 90);

    // The kinds' own state.
    if (auto* tickets = dynamic_cast<TICKETS*>(d)) {
      const QString before = d->DOC.XTRA.value_or(QString());
      tickets->perform(QStringLiteral("REVERSESTUB"));
      EXPECT_NE(d->DOC.XTRA.value_or(QString()), before);
      EXPECT_EQ(d->DOC.XTRA, tickets->stubSide());
    }
    if (auto* bingo = dynamic_cast<BINGO*>(d)) {
      EXPECT_EQ(d->DOC.XTRA, bingo->CSETN());
    }
    if (dynamic_cast<CALENDARS*>(d)) {
      int n = 0;
      for (int k = 1; k <= 42 && n == 0; ++k)
        if (d->DOC.ALAYOUT[k].descriptor.kindLetter() == 'Y') n = k;
      ASSERT_GT(n, 0);
      asker.answerDialog([](QDialog& dlg) {
        dlg.findChild<QCalendarWidget*>("MONTHCALENDAR1")->setSelectedDate(QDate(2031, 9, 5));
        dlg.findChild<QPushButton*>("PUSHBUTTON1")->click();
        return dlg.result();
      });
      auto* calendar = dynamic_cast<CalendarObject*>(d->slotObject(n));
      ASSERT_NE(calendar, nullptr);
      calendar->calendar()->perform(QStringLiteral("MONTHSELECT"));
      EXPECT_EQ(d->DOC.ALAYOUT[n].descriptor.calendarStart(), QDate(2031, 9, 1));
    }
    closeUnsaved(d);
  }
}
