/*
 * Builds the twelve month grids from the start month and year, and keeps the highlighted dates as
 * entries that hold either a date or a stored line that read as no date. SETHDATES fills the
 * entries from stored text and GETHDATES writes them back in the same order. RECALC asks
 * INDATELIST for each day, so it must run after the dates or start fields change.
 */
#include "calendar/calendarmodel.h"

#include <QRegularExpression>

#include "layouts/descriptor.h"

namespace calendar {

CalendarModel::CalendarModel() : NSTARTYR(QDate::currentDate().year()) { RECALC(); }

void CalendarModel::RECALC() {
  int m = NSTARTMO;
  int y = NSTARTYR;
  for (int i = 0; i < Months; ++i) {
    // The month rolls past December into the next year: a start of 11 gives months 11 and 12, then
    // 1 and 2 of the following year.
    if (m > 12) {
      m -= 12;
      ++y;
    }
    // Built as a date, never through text, so the date order plays no part.
    QDate d(y, m, 1);
    ARAMO[i] = d;
    // Column of the first day: 1 Sunday to 7 Saturday (Qt counts Monday 1 to Sunday 7).
    const int w = d.isValid() ? d.dayOfWeek() % 7 + 1 : Cells + 1;
    for (int j = 1; j <= Cells; ++j) {
      QString& cell = ARA[i][j - 1];
      // Once addDays passes the month's last day, d.month() no longer equals m, so the remaining
      // cells are blank.
      if (j < w || !d.isValid() || d.month() != m) {
        cell = QStringLiteral(" ");
        continue;
      }
      cell = QStringLiteral("%1").arg(d.day(), 2);
      if (INDATELIST(d)) cell.prepend(QLatin1Char('B'));
      d = d.addDays(1);
    }
    ++m;
  }
}

QList<QDate> CalendarModel::AHIDATES() const {
  QList<QDate> dates;
  for (const Entry& e : entries_)
    if (e.date.isValid()) dates.append(e.date);
  return dates;
}

void CalendarModel::setHighlightedDates(const QList<QDate>& dates) {
  QList<Entry> next;
  for (const QDate& d : dates)
    if (d.isValid()) next.append({d, {}});
  // Kept lines go after the new dates, losing their old position but not their text.
  for (const Entry& e : entries_)
    if (!e.date.isValid()) next.append(e);
  entries_ = next;
}

bool CalendarModel::INDATELIST(const QDate& date) const {
  for (const Entry& e : entries_)
    if (e.date.isValid() && e.date == date) return true;
  return false;
}

void CalendarModel::SETHDATES(const QString& text, const QLocale& locale) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  entries_.clear();
  for (const QString& line : text.split(lineBreak)) {
    if (line.trimmed().isEmpty()) continue;
    const QDate d = layouts::readHighlightedDate(line, locale);
    entries_.append(d.isValid() ? Entry{d, {}} : Entry{{}, line});
  }
}

QString CalendarModel::GETHDATES() const {
  QString out;
  for (const Entry& e : entries_)
    out += (e.date.isValid() ? layouts::writeHighlightedDates({e.date}) : e.kept + QLatin1String("\r\n"));
  return out;
}

QString CalendarModel::title() const {
  const QString year = QStringLiteral("%1").arg(NSTARTYR, 4, 10, QLatin1Char('0'));
  if (NSTARTMO <= 1) return year;
  return year + QStringLiteral(" / ") + QStringLiteral("%1").arg(NSTARTYR + 1, 4, 10, QLatin1Char('0'));
}

}  // namespace calendar
