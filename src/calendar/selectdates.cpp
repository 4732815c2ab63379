/*
 * Dialog that edits a list of dates. entries_ holds text and date pairs in the order they were
 * given and added, and fill() rebuilds the list widget from it after each change. All four buttons
 * go through BUTTONCLICK, and OK copies entries_ into AHDATES before closing with result 1.
 */
#include "calendar/selectdates.h"

#include <algorithm>

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include "layoutdialogs/dialogframe.h"
#include "layouts/descriptor.h"

namespace calendar {

namespace {
// Each list item keeps its QDate under this role, so remove() finds its entry by date, not by the
// displayed text.
constexpr int kDateRole = Qt::UserRole;
}

QString dateText(const QDate& date) {
  const QLocale locale;
  // Uses the user's locale, with the year in four digits as layouts::fourDigitDateFormat makes it.
  return locale.toString(date, layouts::fourDigitDateFormat(locale));
}

SELECTDATES::SELECTDATES(QWidget* owner, int startMonth, int startYear, const QList<QDate>& dates)
    : gui::DIALOGWINDOW(owner) {
  using namespace layoutdialogs;
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setObjectName(QStringLiteral("SELECTDATES"));
  makeFrame(*this, du, 271, 172, QStringLiteral("Select dates to highlight on calendar"));

  LISTBOX1 = listBox(*this, du, "LISTBOX1", 9, 23, 103, 138);
  // Sorting touches only the widget. entries_ keeps its own order, and that order is what AHDATES
  // returns.
  LISTBOX1->setSortingEnabled(true);  // in the order of the date texts
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Add calendar selection to list"), 136, 51, 105, 12);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Delete selected list item"), 136, 74, 105, 12);
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Select a calendar date"), 173, 9, 83, 13);
  FIXEDTEXT2 = fixedText(*this, du, "FIXEDTEXT2", QStringLiteral("Dates to highlight"), 10, 10, 129, 12);
  PUSHBUTTON3 = pushButton(*this, du, "PUSHBUTTON3", QStringLiteral("&OK"), 160, 112, 54, 12);
  PUSHBUTTON4 = pushButton(*this, du, "PUSHBUTTON4", QStringLiteral("&Cancel"), 161, 136, 53, 12);
  DATETIMEPICKER1 = new QDateEdit(this);
  DATETIMEPICKER1->setObjectName(QStringLiteral("DATETIMEPICKER1"));
  DATETIMEPICKER1->setCalendarPopup(true);
  DATETIMEPICKER1->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
  du.place(DATETIMEPICKER1, 120, 23, 136, 13);

  // Capturing the button lets one handler tell the four apart.
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4})
    connect(b, &QPushButton::clicked, this, [this, b] { BUTTONCLICK(b); });

  for (const QDate& d : dates)
    if (d.isValid()) entries_.append({dateText(d), d});
  fill();
  PUSHBUTTON1->setEnabled(entries_.size() < kMostDates);

  // Only the twelve months the calendar shows: up to the day before the same month a year on.
  const QDate first(startYear, startMonth, 1);
  // Month 9 of year Y allows the first of September of Y through the last of August of Y+1.
  DATETIMEPICKER1->setDateRange(first, first.addYears(1).addDays(-1));
  DATETIMEPICKER1->setDate(first);
}

void SELECTDATES::BUTTONCLICK(QPushButton* b) {
  if (b == PUSHBUTTON1) {
    add();
  } else if (b == PUSHBUTTON2) {
    remove();
  } else if (b == PUSHBUTTON3) {
    // AHDATES is filled only here; Cancel leaves it as it was.
    AHDATES.clear();
    for (const Entry& e : entries_) AHDATES.append(e.date);
    done(1);
  } else if (b == PUSHBUTTON4) {
    done(0);
  }
}

void SELECTDATES::add() {
  const QDate d = DATETIMEPICKER1->date();
  // A date already listed is not added again, though the list is still rebuilt.
  const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.date == d; });
  if (!listed && entries_.size() < kMostDates) entries_.append({dateText(d), d});
  fill();
  if (entries_.size() >= kMostDates) PUSHBUTTON1->setEnabled(false);
}

void SELECTDATES::remove() {
  // The current item alone may stay after its selection is cleared, so it must also be selected.
  if (const QListWidgetItem* item = LISTBOX1->currentItem(); item && item->isSelected()) {
    const QDate d = item->data(kDateRole).toDate();
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.date == d; });
    if (it != entries_.end()) {
      entries_.erase(it);
      fill();
    }
  }
  // Runs even when nothing was removed, so Add comes back whenever the list is under the cap.
  if (entries_.size() < kMostDates) PUSHBUTTON1->setEnabled(true);
}

void SELECTDATES::fill() {
  // clear() deletes the old items before the new ones are built from entries_.
  LISTBOX1->clear();
  for (const Entry& e : entries_) {
    auto* item = new QListWidgetItem(e.text);
    item->setData(kDateRole, e.date);
    LISTBOX1->addItem(item);
  }
}

}  // namespace calendar
