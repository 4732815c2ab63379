/*
 * Free functions that turn dates, and short date or time texts, into other dates, counts and
 * display texts, plus one that blanks matching properties of a QObject. Each stands alone. The
 * only thing they share is the helper that reads a leading number from text, which JMONC and
 * YAHRDEL both use.
 */
#include "calendar/datefunctions.h"

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QVariant>

namespace calendar {

namespace {

// The number a text begins with, blanks first skipped; 0 when it begins with none.
double numericValue(const QString& text) {
  // Optional sign, then digits with an optional fraction, or a bare ".5" fraction; built once as a
  // static. "  12abc" gives 12, "abc" gives 0.
  static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
  const auto m = number.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Qt counts Monday 1 to Sunday 7.
constexpr int kSaturday = 6;

}  // namespace

int GETYEARS_(const QDate& start, const QDate& end) {
  // A null or reversed pair counts no years, rather than a negative number.
  if (start.isNull() || end.isNull() || end < start) return 0;
  int years = end.year() - start.year();
  // Takes one year off when the anniversary of `start` has not yet come by `end`: a start of 15
  // March and an end of 14 March ten years on give 10 - 1 = 9.
  if (end.month() < start.month() || (end.month() == start.month() && end.day() < start.day())) --years;
  return years;
}

QDate EOM(const QDate& date) {
  if (!date.isValid()) return {};
  return QDate(date.year(), date.month(), date.daysInMonth());
}

QDate EOW(const QDate& date) {
  if (!date.isValid()) return {};
  // Qt numbers a Wednesday 3, so it moves (6 - 3 + 7) % 7 = 3 days. A Sunday, 7, moves 6 days to
  // the next Saturday, and a Saturday moves 0.
  return date.addDays((kSaturday - date.dayOfWeek() + 7) % 7);
}

QString GETVTYPE(const QString& code) {
  static const QHash<QString, QString> branches{{QStringLiteral("AR"), QStringLiteral("Army")},
                                                {QStringLiteral("NA"), QStringLiteral("Navy")},
                                                {QStringLiteral("MC"), QStringLiteral("Marine Corps")},
                                                {QStringLiteral("AF"), QStringLiteral("Air Force")},
                                                {QStringLiteral("CG"), QStringLiteral("Coast Guard")}};
  // The lookup is case-sensitive, and a missing key yields a default QString.
  return branches.value(code);
}

QString JDAYC(const QString& text) {
  // The day begins after the first slash. "7/14/5770" has "/" at index 1, so reading starts at 2
  // and gives "14". "12/3/5770" starts at 3, reads "3/" and is cut to "3".
  const int from = text.mid(1, 1) == QLatin1String("/") ? 2 : 3;
  QString day = text.mid(from, 2);
  if (day.mid(1, 1) == QLatin1String("/")) day.truncate(1);
  return day;
}

QString JMONC(const QString& text) {
  static const char* const months[] = {"Tishri", "Heshvan", "Kislev", "Tevet", "Shevat", "Adar",   "Nisan",
                                       "Iyar",   "Sivan",   "Tammuz", "Av",    "Elul",   "Adar II"};
  // The month is the one or two characters before the first slash. A fraction, 0 or anything over
  // 13 gives a single blank.
  const double n = numericValue(text.mid(1, 1) == QLatin1String("/") ? text.left(1) : text.left(2));
  if (n < 1 || n > 13 || n != int(n)) return QStringLiteral(" ");
  return QString::fromLatin1(months[int(n) - 1]);
}

QString JYERC(const QString& text) { return text.trimmed().right(4); }

// "0000" at the start clears the text, so it fails the five-character test below and gives empty
// text.
QString SHOWTIMEA(const QString& given) {
  QString time = given;
  if (time.left(4) == QLatin1String("0000")) time.clear();
  qsizetype end = time.size();
  while (end > 0 && time.at(end - 1) == QLatin1Char(' ')) --end;
  time.truncate(end);
  // Only trailing blanks are dropped; what is left must be exactly HHMM plus a/p. "0930A" becomes
  // "09:30 am" and then "9:30 am".
  if (time.size() != 5) return {};
  time = time.toLower();
  const QChar half = time.at(4);
  if (half != QLatin1Char('a') && half != QLatin1Char('p')) return {};
  QString shown = time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(' ') + half + QLatin1Char('m');
  if (shown.startsWith(QLatin1Char('0'))) shown.remove(0, 1);
  return shown;
}

void YAHRDEL(QObject& object, int number) {
  for (const char* name : {"HDDFIELD", "AD10FIELD", "AD01FIELD", "AD20FIELD"}) {
    const QVariant value = object.property(name);
    // Unset properties are skipped. A text with no leading number reads as 0, so `number` 0 clears
    // it too.
    if (value.isValid() && numericValue(value.toString()) == number)
      object.setProperty(name, QStringLiteral("     "));
  }
}

}  // namespace calendar
