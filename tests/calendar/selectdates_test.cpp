/*
 * Exercises the SELECTDATES dialog directly. It covers the captions and dialog-unit layout, the
 * range the picker allows for a start month and year, the hundred-date cap on Add, duplicate and
 * delete handling, and what OK and Cancel leave in AHDATES. The constructor takes a parent, start
 * month, start year and the dates to list. Buttons are pressed with QPushButton::click, so their
 * slots run at once without the dialog being executed.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "calendar/selectdates.h"
#include "gui/dialogunits.h"

using calendar::SELECTDATES;

namespace {

// Consecutive days from first; from 1 January 2024, 99 days end on 8 April (31 + 29 + 31 = 91,
// then 8 more).
QList<QDate> daysFrom(QDate first, int count) {
  QList<QDate> dates;
  for (int i = 0; i < count; ++i) dates.append(first.addDays(i));
  return dates;
}

void click(QPushButton* b) { b->click(); }

// Item texts in the list's current order, as displayed.
QStringList listed(const SELECTDATES& d) {
  QStringList texts;
  for (int i = 0; i < d.LISTBOX1->count(); ++i) texts << d.LISTBOX1->item(i)->text();
  return texts;
}

}  // namespace

TEST(SelectDates, FormWordsAndLayout) {
  SELECTDATES d(nullptr, 1, 2024, {});
  EXPECT_EQ(d.windowTitle(), "Select dates to highlight on calendar");
  EXPECT_EQ(d.PUSHBUTTON1->text(), "&Add calendar selection to list");
  EXPECT_EQ(d.PUSHBUTTON2->text(), "&Delete selected list item");
  EXPECT_EQ(d.FIXEDTEXT1->text(), "Select a calendar date");
  EXPECT_EQ(d.FIXEDTEXT2->text(), "Dates to highlight");
  EXPECT_EQ(d.PUSHBUTTON3->text(), "&OK");
  EXPECT_EQ(d.PUSHBUTTON4->text(), "&Cancel");
  const gui::DialogUnits du;
  // DialogUnits turns dialog units into pixels for the current font, so the expected sizes follow
  // the font in use.
  EXPECT_EQ(d.size(), du.size(271, 172));
  EXPECT_EQ(d.DATETIMEPICKER1->geometry(), du.rect(120, 23, 136, 13));
  EXPECT_EQ(d.LISTBOX1->geometry(), du.rect(9, 23, 103, 138));
  // No text is cut: every label and button holds its text.
  for (QWidget* w : {static_cast<QWidget*>(d.PUSHBUTTON1), static_cast<QWidget*>(d.PUSHBUTTON2),
                     static_cast<QWidget*>(d.FIXEDTEXT1), static_cast<QWidget*>(d.FIXEDTEXT2)})
    EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(w->property("text").toString().remove('&')))
        << w->objectName().toStdString();
  // The longest date of the year fits the picker.
  SELECTDATES late(nullptr, 9, 2024, {});
  // Shown so that the picker's inner line edit is laid out and its width is final.
  late.show();
  late.DATETIMEPICKER1->setDate(QDate(2024, 9, 25));
  const QLineEdit* shown = late.DATETIMEPICKER1->findChild<QLineEdit*>();
  ASSERT_NE(shown, nullptr);
  // The picker displays the long date format of the default locale.
  EXPECT_EQ(shown->text(), QLocale().toString(QDate(2024, 9, 25), QLocale::LongFormat));
  EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text()));
}

TEST(SelectDates, PickerCoversTheTwelveMonthsFromTheStart) {
  struct Row {
    int month, year;
    QDate first, last;
  } rows[] = {{1, 2024, {2024, 1, 1}, {2024, 12, 31}},
              {2, 2024, {2024, 2, 1}, {2025, 1, 31}},
              {7, 2024, {2024, 7, 1}, {2025, 6, 30}},
              {3, 2023, {2023, 3, 1}, {2024, 2, 29}}};
  for (const Row& r : rows) {
    SELECTDATES d(nullptr, r.month, r.year, {});
    EXPECT_EQ(d.DATETIMEPICKER1->minimumDate(), r.first);
    // The maximum is the last day of the eleventh month after the start, so a March 2023 start
    // ends on 29 February 2024.
    EXPECT_EQ(d.DATETIMEPICKER1->maximumDate(), r.last);
    EXPECT_EQ(d.DATETIMEPICKER1->date(), r.first);
  }
}

TEST(SelectDates, AddTakesAHundredDatesEachOnce) {
  struct Row {
    int given;
    bool addEnabled;
  } rows[] = {{14, true}, {15, true}, {99, true}, {100, false}, {120, false}};
  for (const Row& r : rows) {
    SELECTDATES d(nullptr, 1, 2024, daysFrom(QDate(2024, 1, 1), r.given));
    EXPECT_EQ(d.LISTBOX1->count(), r.given);
    // Add is on below 100 listed dates and off at 100 or more; a given list over the cap is still
    // listed whole, as the 120 row shows.
    EXPECT_EQ(d.PUSHBUTTON1->isEnabled(), r.addEnabled) << r.given;
  }

  // The add that makes a hundred takes place, then Add is off; a Delete brings it back.
  SELECTDATES d(nullptr, 1, 2024, daysFrom(QDate(2024, 1, 1), 99));
  d.DATETIMEPICKER1->setDate(QDate(2024, 12, 31));
  // 31 December is not among the 99 days from 1 January, so this add makes the hundredth.
  click(d.PUSHBUTTON1);
  EXPECT_EQ(d.LISTBOX1->count(), 100);
  EXPECT_FALSE(d.PUSHBUTTON1->isEnabled());
  click(d.PUSHBUTTON2);  // nothing selected: nothing removed, Add still off
  EXPECT_EQ(d.LISTBOX1->count(), 100);
  EXPECT_FALSE(d.PUSHBUTTON1->isEnabled());
  d.LISTBOX1->setCurrentRow(3);
  click(d.PUSHBUTTON2);
  EXPECT_EQ(d.LISTBOX1->count(), 99);
  EXPECT_TRUE(d.PUSHBUTTON1->isEnabled());

  // A date already listed adds nothing.
  d.DATETIMEPICKER1->setDate(QDate(2024, 12, 31));
  // 31 December is still listed after row 3 went, so the count stays 99.
  click(d.PUSHBUTTON1);
  EXPECT_EQ(d.LISTBOX1->count(), 99);
}

TEST(SelectDates, DatesGivenStayAsGivenAndOkReturnsThemInOrder) {
  const QLocale old;
  // The locale is set only while the dialog is built; the listed texts formed then keep the
  // day-first order after it is restored.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  const QDate outside(2019, 5, 6), twice(2024, 12, 25);
  // Duplicates and a date outside the picker's range are all listed as given.
  SELECTDATES d(nullptr, 1, 2024, {twice, outside, twice});
  // Shown in the user's date order, sorted by their text.
  EXPECT_EQ(listed(d), QStringList({"06/05/2019", "25/12/2024", "25/12/2024"}));
  QLocale::setDefault(old);

  // Delete on either copy removes the first of the two.
  d.LISTBOX1->setCurrentRow(2);
  click(d.PUSHBUTTON2);
  d.DATETIMEPICKER1->setDate(QDate(2024, 2, 29));
  click(d.PUSHBUTTON1);
  click(d.PUSHBUTTON3);
  EXPECT_EQ(d.result(), 1);
  // OK fills AHDATES with the dates left in the list, with the newly added one last, and sets
  // result 1.
  EXPECT_EQ(d.AHDATES, QList<QDate>({outside, twice, QDate(2024, 2, 29)}));

  // OK on an empty list gives no dates; Cancel gives no result.
  SELECTDATES empty(nullptr, 1, 2024, {twice});
  empty.LISTBOX1->setCurrentRow(0);
  click(empty.PUSHBUTTON2);
  click(empty.PUSHBUTTON3);
  EXPECT_EQ(empty.result(), 1);
  EXPECT_TRUE(empty.AHDATES.isEmpty());
  SELECTDATES cancelled(nullptr, 1, 2024, {twice});
  // Cancel discards even an Add made before it: AHDATES is filled only by OK.
  click(cancelled.PUSHBUTTON1);
  click(cancelled.PUSHBUTTON4);
  EXPECT_EQ(cancelled.result(), 0);
  EXPECT_TRUE(cancelled.AHDATES.isEmpty());
}
