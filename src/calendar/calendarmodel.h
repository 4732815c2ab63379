#pragma once
// The state of a wallet calendar and its twelve month grids, apart from any window.
//
// A calendar shows twelve consecutive months from a start month, each as 42 cells (six
// weeks, Sunday first), with chosen dates highlighted. The highlighted dates are kept as
// the layout stores them: one per line, written month first (MM/DD/YYYY) whatever the
// workstation's date order, so a layout in a shared folder reads the same everywhere. A
// stored line that reads as no date is kept and written back in its place, so loading
// and saving never loses what another workstation wrote.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <array>

namespace calendar {

class CalendarModel {
 public:
  static constexpr int Months = 12;
  static constexpr int Cells = 42;

  // January of the current year, no highlighted dates, the grid computed.
  CalendarModel();

  // Start month (1 to 12) and its four-digit year. A caller that sets them calls RECALC.
  int NSTARTMO = 1;
  int NSTARTYR = 2000;

  // The grid, 0-based: ARA[i][j] is cell j of the i-th month shown, " " outside the month,
  // the day right-aligned in two characters, or "B" and those two characters when the day
  // is highlighted. ARAMO[i] is the first day of the i-th month.
  std::array<std::array<QString, Cells>, Months> ARA;
  std::array<QDate, Months> ARAMO;

  // Rebuilds ARA and ARAMO from the start month, the start year and the highlighted dates.
  void RECALC();

  // The highlighted dates, in the order given; duplicates are kept.
  QList<QDate> AHIDATES() const;
  // Replaces the highlighted dates; stored lines that read as no date stay, after them.
  void setHighlightedDates(const QList<QDate>& dates);
  // TRUE when `date` is one of the highlighted dates.
  bool INDATELIST(const QDate& date) const;

  // Reads the stored text: one date per line (CR LF), month first; a line in `locale`'s
  // order is read too (texts written on a workstation of that order). Empty lines are
  // skipped; other lines that read as no date are kept for GETHDATES. Nothing is
  // recomputed.
  void SETHDATES(const QString& text, const QLocale& locale = QLocale());
  // The stored text: each date as MM/DD/YYYY, each kept line as it came, each followed by
  // CR LF, in order; empty when there is nothing.
  QString GETHDATES() const;

  // "2024", or "2024 / 2025" when the months run into the next year.
  QString title() const;

 private:
  // A line of the stored text: a date, or (date invalid) a line kept as it was.
  struct Entry {
    QDate date;
    QString kept;
  };
  QList<Entry> entries_;
};

}  // namespace calendar
