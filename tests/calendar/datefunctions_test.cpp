/*
 * Table tests for the free helpers in the calendar namespace. They cover whole years between two
 * dates, month and week ends, a branch name from a two-letter code, and the day, month and year
 * pieces of a month/day/year date text. They also cover a four-digit time with an a or p suffix,
 * and YAHRDEL, which blanks object properties holding a given number.
 */
#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

#include "calendar/datefunctions.h"

using namespace calendar;

TEST(DateFunctions, YearsMonthEndsAndWeekEnds) {
  struct Years {
    QDate start, end;
    int years;
  } years[] = {
      {{1950, 3, 15}, {2000, 3, 14}, 49}, {{1950, 3, 15}, {2000, 3, 15}, 50}, {{2000, 2, 29}, {2001, 2, 28}, 0},
      {{2000, 2, 29}, {2001, 3, 1}, 1},   {{2000, 5, 5}, {2000, 5, 5}, 0},     {{2000, 5, 5}, {1999, 5, 5}, 0},
      {{}, {2000, 5, 5}, 0},              {{2000, 5, 5}, {}, 0},               {{1990, 12, 31}, {2024, 1, 1}, 33},
  };
  // Only full anniversaries count: a 29 February start reaches its first on 1 March, not 28
  // February. An end before the start, or an invalid date on either side, gives 0.
  for (const Years& y : years) EXPECT_EQ(GETYEARS_(y.start, y.end), y.years) << y.start.toString().toStdString();

  struct Ends {
    QDate date, eom, eow;
  } ends[] = {
      {{2024, 2, 15}, {2024, 2, 29}, {2024, 2, 17}},
      {{2023, 2, 15}, {2023, 2, 28}, {2023, 2, 18}},
      {{2024, 12, 31}, {2024, 12, 31}, {2025, 1, 4}},
      {{2024, 12, 1}, {2024, 12, 31}, {2024, 12, 7}},    // a Sunday: the Saturday six days on
      {{2024, 12, 7}, {2024, 12, 31}, {2024, 12, 7}},    // a Saturday: itself
      {{}, {}, {}},
  };
  // EOW moves forward to the Saturday and stays on a Saturday. Both helpers give an invalid date
  // for an invalid one.
  for (const Ends& e : ends) {
    EXPECT_EQ(EOM(e.date), e.eom) << e.date.toString().toStdString();
    EXPECT_EQ(EOW(e.date), e.eow) << e.date.toString().toStdString();
  }
}

TEST(DateFunctions, TextPieces) {
  struct Row {
    const char* code;
    const char* branch;
  } branches[] = {{"AR", "Army"}, {"NA", "Navy"}, {"MC", "Marine Corps"}, {"AF", "Air Force"},
                  {"CG", "Coast Guard"}, {"ar", ""}, {"AR ", ""}, {"", ""}};
  // Codes must match exactly: lower case or a trailing blank gives an empty string.
  for (const Row& r : branches) EXPECT_EQ(GETVTYPE(r.code), r.branch) << r.code;

  struct Hebrew {
    const char* text;
    const char* day;
    const char* month;
    const char* year;
  } hebrew[] = {
      {"7/4/5770", "4", "Nisan", "5770"},    {"12/4/5770", "4", "Elul", "5770"},
      {"7/14/5770", "14", "Nisan", "5770"},  {"12/14/5770", "14", "Elul", "5770"},
      {"1/1/5771", "1", "Tishri", "5771"},   {"13/29/5771 ", "29", "Adar II", "5771"},
      {"14/1/5771", "1", " ", "5771"},       {"0/1/5771", "1", " ", "5771"},
      {"5/5/77", "5", "Shevat", "5/77"},
  };
  // Month 14 or 0 gives a single blank for the month. In 5/5/77 the year piece comes back as
  // everything after the first slash, and a trailing blank on the text is ignored.
  for (const Hebrew& h : hebrew) {
    EXPECT_EQ(JDAYC(h.text), h.day) << h.text;
    EXPECT_EQ(JMONC(h.text), h.month) << h.text;
    EXPECT_EQ(JYERC(h.text), h.year) << h.text;
  }

  struct Time {
    const char* given;
    const char* shown;
  } times[] = {{"0930a", "9:30 am"}, {"1245p", "12:45 pm"}, {"0930A", "9:30 am"}, {"0000a", ""},
               {"1200", ""},         {"1015x", ""},         {"1015p  ", "10:15 pm"}, {"", ""}};
  // Only an a or p, in either case, after four digits gives a time, and the hour loses its leading
  // zero. All zeros, no suffix or another letter give an empty string; trailing blanks are
  // ignored.
  for (const Time& t : times) EXPECT_EQ(SHOWTIMEA(t.given), t.shown) << t.given;
}

// Each listed property whose text, trimmed and read as a number, equals the given number becomes
// five blanks. So " 3 " and "03" are cleared, while "4", and every field under 7, stay as they
// were.
TEST(DateFunctions, YahrdelClearsTheFieldsHoldingTheNumber) {
  QObject o;
  o.setProperty("HDDFIELD", "3");
  o.setProperty("AD10FIELD", " 3 ");
  o.setProperty("AD01FIELD", "4");
  o.setProperty("AD20FIELD", "03");
  YAHRDEL(o, 7);
  EXPECT_EQ(o.property("HDDFIELD").toString(), "3");
  YAHRDEL(o, 3);
  EXPECT_EQ(o.property("HDDFIELD").toString(), "     ");
  EXPECT_EQ(o.property("AD10FIELD").toString(), "     ");
  EXPECT_EQ(o.property("AD01FIELD").toString(), "4");
  EXPECT_EQ(o.property("AD20FIELD").toString(), "     ");
}
