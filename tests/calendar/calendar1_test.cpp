/*
 * Drives a CALENDAR1 placed on a canvas through its layout slot, its right-click menu and its two
 * dialogs. It checks what the calendar reads from the slot, what it writes back, and when it
 * reports a change. Each test builds a Canvas, which creates the calendar on a 600 x 500 widget
 * and sets LCHANGE when the calendar emits changed. No dialog waits for a user: a
 * gui::ScriptedAsker answers each one with the lambda given to answerDialog, which may click the
 * dialog's own buttons and returns its result. In model().ARA each cell holds a day number as
 * text, with a leading B on a highlighted day.
 */
#include <QCalendarWidget>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "calendar/calendar1.h"
#include "calendar/selectdates.h"
#include "canvas/contextmenu.h"
#include "render/canvasframe.h"
#include "canvas/editdialogs.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"

using calendar::CALENDAR1;

namespace {

// A designer's canvas with one calendar of a layout slot, and the designer's LCHANGE.
struct Canvas {
  QWidget widget;
  // Height 500 matches the widget's height. The first test expects the calendar's top at 500 - 60
  // - 315, so a slot's y is counted up from this bottom edge.
  canvas::CanvasFrame frame{500};
  CALENDAR1* cal = nullptr;
  // Set only by the changed signal and never cleared, so it reads as any change since the calendar
  // was built.
  bool LCHANGE = false;
  explicit Canvas(const layouts::Descriptor& d, const QString& text = {}) {
    widget.resize(600, 500);
    cal = new CALENDAR1(&widget, frame, d, text);
    // The lambda captures this, so the Canvas must stay where it was built for as long as the
    // calendar lives.
    QObject::connect(cal, &CALENDAR1::changed, [this] { LCHANGE = true; });
    widget.show();
    cal->show();
  }
};

// Returns null when the dialog has no button of that object name, so a misspelt name fails at the
// click.
QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }

}  // namespace

TEST(Calendar1, MadeFromItsSlotAndWritesItsStartBack) {
  layouts::Descriptor d = layouts::Descriptor::newCalendar(40, 60, 2024);
  d.setCalendarStart(7, 2023);
  // Highlighted dates are stored one per line, month first, each line ending in CRLF.
  Canvas c(d, "12/25/2023\r\n");
  EXPECT_EQ(c.cal->geometry(), QRect(40, 500 - 60 - 315, 266, 315));
  EXPECT_EQ(c.cal->NSTARTMO(), 7);
  EXPECT_EQ(c.cal->NSTARTYR(), 2023);
  EXPECT_TRUE(c.cal->INDATELIST(QDate(2023, 12, 25)));
  // ARA[5] is the sixth month counted from the July start, which is December. With 1 December in
  // cell 5, day 25 lands in cell 29.
  EXPECT_EQ(c.cal->model().ARA[5][29], "B25");  // 1 December 2023 is a Friday

  c.cal->NSTARTMO(11);
  c.cal->NSTARTYR(2030);
  layouts::Descriptor saved = d;
  // Only the ten characters from position 1 change, to the start as MM/01/YYYY; the 70 characters
  // that follow stay as they were.
  c.cal->updateDescriptor(saved);
  EXPECT_EQ(saved.mid(1, 10), "11/01/2030");
  EXPECT_EQ(saved.mid(11, 70), d.mid(11, 70));

  // A start that is no date leaves January of this year; a new calendar has its own size.
  d.put(1, 10, "13/01/2024");
  Canvas bad(d);
  EXPECT_EQ(bad.cal->NSTARTMO(), 1);
  EXPECT_EQ(bad.cal->NSTARTYR(), QDate::currentDate().year());
  // Built without a parent, slot or text, it takes its own default size and has no highlighted
  // dates.
  CALENDAR1 fresh(nullptr);
  EXPECT_EQ(fresh.size(), QSize(271, 301));
  EXPECT_TRUE(fresh.AHIDATES().isEmpty());
}

TEST(Calendar1, RightPressOpensItsMenuWhoseItemsReachItsCommands) {
  Canvas c(layouts::Descriptor::newCalendar(0, 0, 2024));
  QTest::mouseClick(c.cal, Qt::RightButton, {}, QPoint(50, 50));
  canvas::ContextMenu* menu = c.cal->CMENU();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->className(), "CMENU");
  EXPECT_EQ(menu->popupId(), 28082);
  EXPECT_EQ(menu->item(28083)->text(), "&Select Starting Month");
  EXPECT_EQ(menu->item(28084)->text(), "Select dates to &highlight");
  menu->hide();

  gui::ScriptedAsker asker;
  // Cancels only the highlight dialog (result 0); any other dialog gets -1.
  asker.answerDialog([](QDialog& d) { return qobject_cast<calendar::SELECTDATES*>(&d) ? 0 : -1; });
  // choose reports that the command was delivered, not that anything changed.
  EXPECT_TRUE(menu->choose(28084));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Select dates to highlight on calendar");
  EXPECT_FALSE(c.LCHANGE);  // cancelled: nothing changed
}

TEST(Calendar1, StartMonthChosenCountsAsAChange) {
  Canvas c(layouts::Descriptor::newCalendar(0, 0, 2024));
  gui::ScriptedAsker asker;
  // Closed without OK: nothing changes.
  asker.answerDialog([](QDialog&) { return 0; });
  c.cal->MONTHSELECT();
  EXPECT_EQ(c.cal->NSTARTMO(), 1);
  EXPECT_FALSE(c.LCHANGE);

  asker.answerDialog([](QDialog& d) {
    d.findChild<QCalendarWidget*>("MONTHCALENDAR1")->setSelectedDate(QDate(2025, 9, 17));
    button(d, "PUSHBUTTON1")->click();
    return d.result();
  });
  // The same command as MONTHSELECT, reached by its name in lower case.
  c.cal->perform("monthselect");
  EXPECT_EQ(c.cal->NSTARTMO(), 9);
  EXPECT_EQ(c.cal->NSTARTYR(), 2025);
  EXPECT_EQ(c.cal->model().ARAMO[0], QDate(2025, 9, 1));
  EXPECT_TRUE(c.LCHANGE);
}

TEST(Calendar1, HighlightDialogEditsTheDatesItShows) {
  layouts::Descriptor d = layouts::Descriptor::newCalendar(0, 0, 2024);
  Canvas c(d);
  gui::ScriptedAsker asker;
  int listedAfterTwoAdds = -1, listedAfterDelete = -1;
  asker.answerDialog([&](QDialog& dlg) {
    dlg.show();
    auto* picker = dlg.findChild<QDateEdit*>("DATETIMEPICKER1");
    auto* list = dlg.findChild<QListWidget*>("LISTBOX1");
    picker->setDate(QDate(2024, 3, 4));
    // Adding the same date twice lists it once.
    QTest::mouseClick(button(dlg, "PUSHBUTTON1"), Qt::LeftButton);
    QTest::mouseClick(button(dlg, "PUSHBUTTON1"), Qt::LeftButton);
    listedAfterTwoAdds = list->count();
    list->setCurrentRow(0);
    QTest::mouseClick(button(dlg, "PUSHBUTTON2"), Qt::LeftButton);
    listedAfterDelete = list->count();
    picker->setDate(QDate(2024, 7, 1));
    QTest::mouseClick(button(dlg, "PUSHBUTTON1"), Qt::LeftButton);
    QTest::mouseClick(button(dlg, "PUSHBUTTON3"), Qt::LeftButton);
    return dlg.result();
  });
  c.cal->HIGHLIGHTDATES();
  EXPECT_EQ(listedAfterTwoAdds, 1);
  EXPECT_EQ(listedAfterDelete, 0);
  EXPECT_EQ(c.cal->AHIDATES(), QList<QDate>({QDate(2024, 7, 1)}));
  EXPECT_EQ(c.cal->GETHDATES(), "07/01/2024\r\n");
  EXPECT_TRUE(c.LCHANGE);
  // 1 July 2024 is a Monday: the second cell of July, and the only mark.
  EXPECT_EQ(c.cal->model().ARA[6][1], "B 1");
  int marked = 0;
  for (const auto& month : c.cal->model().ARA)
    for (const QString& cell : month) marked += cell.startsWith('B');
  EXPECT_EQ(marked, 1);
}
