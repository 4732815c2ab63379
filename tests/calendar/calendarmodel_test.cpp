#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

#include "calendar/calendarmodel.h"
#include "support/testutil.h"

using calendar::CalendarModel;

namespace {

CalendarModel startingWith(int month, int year, const QString& dates = {}) {
  CalendarModel m;
  m.NSTARTMO = month;
  m.NSTARTYR = year;
  m.SETHDATES(dates);
  m.RECALC();
  return m;
}

// Cell (0-based) of the first and last day of month i, read off the grid.
std::pair<int, int> firstAndLast(const CalendarModel& m, int i) {
  int first = -1, last = -1;
  for (int j = 0; j < CalendarModel::Cells; ++j) {
    if (m.ARA[i][j].trimmed().isEmpty()) continue;
    if (first < 0) first = j;
    last = j;
  }
  return {first, last};
}

// Sets the default locale for one test and puts the old one back.
struct LocaleScope {
  explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
  ~LocaleScope() { QLocale::setDefault(old); }
  QLocale old;
};

}  // namespace

TEST(CalendarGrid, MonthsCellsAndHighlightsOfKnownYears) {
  // January 2024 starts on a Monday and has 31 days.
  const CalendarModel jan = startingWith(1, 2024, "12/25/2024\r\n");
  EXPECT_EQ(jan.title(), "2024");
  EXPECT_EQ(jan.ARAMO[0], QDate(2024, 1, 1));
  EXPECT_EQ(jan.ARAMO[11], QDate(2024, 12, 1));
  EXPECT_EQ(jan.ARA[0][0], " ");
  EXPECT_EQ(jan.ARA[0][1], " 1");
  EXPECT_EQ(jan.ARA[0][31], "31");
  for (int j = 32; j < 42; ++j) EXPECT_EQ(jan.ARA[0][j], " ") << j;
  // 1 December 2024 is a Sunday, so the 25th is cell 25; no other cell is marked.
  EXPECT_EQ(jan.ARA[11][24], "B25");
  int marked = 0;
  for (const auto& month : jan.ARA)
    for (const QString& cell : month) marked += cell.startsWith('B');
  EXPECT_EQ(marked, 1);
  // March 2024 starts on a Friday and ends in the sixth row.
  EXPECT_EQ(jan.ARA[2][5], " 1");
  EXPECT_EQ(jan.ARA[2][35], "31");

  // March 2023 runs into February 2024, a leap month.
  const CalendarModel march = startingWith(3, 2023, "12/25/2024\r\n02/29/2024\r\n");
  EXPECT_EQ(march.title(), "2023 / 2024");
  EXPECT_EQ(march.ARAMO[9], QDate(2023, 12, 1));
  EXPECT_EQ(march.ARAMO[10], QDate(2024, 1, 1));
  EXPECT_EQ(march.ARAMO[11], QDate(2024, 2, 1));
  EXPECT_EQ(firstAndLast(march, 11), std::make_pair(4, 4 + 28));
  EXPECT_EQ(march.ARA[11][32], "B29");
  // The December date lies outside these months: kept, not marked.
  EXPECT_EQ(march.AHIDATES(), QList<QDate>({QDate(2024, 12, 25), QDate(2024, 2, 29)}));
  EXPECT_EQ(march.ARA[9][29], "25");  // 1 December 2023 is a Friday

  // February 2015 starts on a Sunday and fills four rows exactly.
  const CalendarModel feb = startingWith(2, 2015);
  EXPECT_EQ(firstAndLast(feb, 0), std::make_pair(0, 27));

  // December rolls into January to November of the next year.
  const CalendarModel dec = startingWith(12, 1999);
  EXPECT_EQ(dec.ARAMO[0], QDate(1999, 12, 1));
  EXPECT_EQ(dec.ARAMO[1], QDate(2000, 1, 1));
  EXPECT_EQ(dec.ARAMO[11], QDate(2000, 11, 1));
}

TEST(CalendarGrid, FirstWeekdayAndLengthOfEveryMonthAgreeWithPython) {
  // Python's calendar module is the independent source: weekday of the 1st (Monday 0) and
  // the number of days, for every month of each run.
  const QList<std::pair<int, int>> starts{{1, 2024}, {3, 2023}, {2, 2015}, {12, 1999}, {7, 2099}, {11, 1899}};
  QString script = QStringLiteral("import calendar\n");
  for (const auto& [m, y] : starts)
    script += QStringLiteral("for i in range(12):\n"
                             "    m, y = (%1 - 1 + i) %% 12 + 1, %2 + (%1 - 1 + i) // 12\n"
                             "    print(*calendar.monthrange(y, m))\n")
                  .arg(m)
                  .arg(y);
  script.replace("%%", "%");
  const auto r = testutil::run(testutil::debianPython(), {"-c", script});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromLatin1(r.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), starts.size() * 12);
  int n = 0;
  for (const auto& [m, y] : starts) {
    const CalendarModel grid = startingWith(m, y);
    for (int i = 0; i < 12; ++i, ++n) {
      const QStringList parts = lines[n].split(' ');
      const int sundayFirst = (parts[0].toInt() + 1) % 7;  // Sunday 0 .. Saturday 6
      const int days = parts[1].toInt();
      EXPECT_EQ(firstAndLast(grid, i), std::make_pair(sundayFirst, sundayFirst + days - 1))
          << "start " << m << "/" << y << " month " << i + 1;
      EXPECT_EQ(grid.ARA[i][sundayFirst + days - 1], QString::number(days));
    }
  }
}

TEST(HighlightedDates, StoredMonthFirstWhateverTheLocale) {
  const QString stored = "12/25/2024\r\n12/25/2024\r\n";
  for (const char* locale : {"en_US", "en_GB", "de_DE"}) {
    LocaleScope scope(locale);
    CalendarModel m;
    m.SETHDATES(stored);
    EXPECT_EQ(m.AHIDATES(), QList<QDate>({QDate(2024, 12, 25), QDate(2024, 12, 25)})) << locale;
    EXPECT_EQ(m.GETHDATES(), stored) << locale;
  }
}

TEST(HighlightedDates, LocalLinesAreReadAndUnreadableLinesKept) {
  LocaleScope scope("en_GB");
  CalendarModel m;
  // A day-first line from an older save reads by the local order and is written month first;
  // a line that reads as no date stays where it was; empty lines go.
  m.SETHDATES("25/12/2024\r\n\r\n31.02.2024 holiday\r\n03/04/2024\r\n");
  EXPECT_EQ(m.AHIDATES(), QList<QDate>({QDate(2024, 12, 25), QDate(2024, 3, 4)}));
  EXPECT_EQ(m.GETHDATES(), "12/25/2024\r\n31.02.2024 holiday\r\n03/04/2024\r\n");

  // New dates from the dialog replace the dates; the kept line follows them.
  m.setHighlightedDates({QDate(2024, 7, 1)});
  EXPECT_EQ(m.GETHDATES(), "07/01/2024\r\n31.02.2024 holiday\r\n");

  m.SETHDATES("");
  EXPECT_TRUE(m.AHIDATES().isEmpty());
  EXPECT_EQ(m.GETHDATES(), "");
  EXPECT_FALSE(m.INDATELIST(QDate(2024, 7, 1)));
}
