/*
 * Turns a ticket number into the text a field prints. numberText puts the run's prefix before the
 * figures. figures chooses Roman figures, the random-list entry or the number itself, and
 * zero-pads Arabic figures to the width zeroPaddedWidth takes from the typed start. previewSample
 * gives a fixed sample for each style.
 */
#include "designers/tickets/print/numbertext.h"

#include "designers/tickets/print/randomlist.h"

namespace designers::tickets {

int zeroPaddedWidth(const QString& start) {
  const QString t = start.trimmed();
  if (!t.startsWith(QLatin1Char('0'))) return 0;
  // Examples: "007" gives 3, while "0" (length 1) and "0001234567" (length 10) both give 6.
  return t.size() >= 2 && t.size() <= 6 ? int(t.size()) : 6;
}

QString NUMROMAN(int n) {
  if (n < 1 || n > 3999) return {};
  static const char* const thousands[] = {"", "M", "MM", "MMM"};
  static const char* const hundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
  static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static const char* const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  // Each place is looked up separately. For example, 1994 gives "M" + "CM" + "XC" + "IV".
  return QString::fromLatin1(thousands[n / 1000]) + QString::fromLatin1(hundreds[n / 100 % 10]) +
         QString::fromLatin1(tens[n / 10 % 10]) + QString::fromLatin1(units[n % 10]);
}

QString figures(int n, const NumberStyle& style, const NumberRun& run) {
  if (style.roman) return NUMROMAN(n);
  // A random field whose run has no list prints 0.
  const int m = style.random ? (run.randomList ? run.randomList->NUMRANDOM(n) : 0) : n;
  const int z = zeroPaddedWidth(run.start);
  // Negative values are not padded. With start "0001", 12 prints "0012", and a number longer than
  // the width is kept whole.
  if (z > 0 && m >= 0) return QString::number(m).rightJustified(z, QLatin1Char('0'));
  return QString::number(m);
}

QString numberText(int n, const NumberStyle& style, const NumberRun& run) {
  const QString f = figures(n, style, run);
  return run.noPrefix ? f : run.prefix + f;
}

QString previewSample(const NumberStyle& style) {
  if (style.roman) return QStringLiteral("No. MM");
  if (style.random) return QStringLiteral("No. 999999");
  return QStringLiteral("No. 000001");
}

}  // namespace designers::tickets
