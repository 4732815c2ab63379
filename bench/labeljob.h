#pragma once
// The address-label job the labels benchmark prints, and its check: the form, the invented
// addresses, where the label printer puts each label and where the address field puts each
// line. The benchmark and the test of its check share it.

#include <QList>
#include <QRect>
#include <QStringList>

#include <algorithm>

#include "benchkit.h"
#include "db/table.h"
#include "merge/addressrecord.h"

namespace labeljob {

inline const benchkit::FormRow kLabelForm{{"FOID", "LA01"}, {"FODE", "Address labels 2.625 x 1 in"},
                                          {"FORI", "P"},    {"FSID", "S"},
                                          {"FHIG", 11},     {"FWID", 8.5},
                                          {"SUBH", 1.0},    {"SUBW", 2.625},
                                          {"NSUB", 30},     {"SCAL", 2.34},
                                          {"SHIG", 128},    {"SWID", 336},
                                          {"X1UP", 0.188},  {"Y1UP", 0.5}};

inline const char* const kFirst[] = {"Ann", "Bo", "Carla", "Dev", "Edith", "Farid", "Greta", "Hugo"};
inline const char* const kLast[] = {"Adams", "Baker", "Castillo", "Dubois", "Eriksen", "Fischer", "Garcia", "Huang"};
inline const char* const kCity[] = {"Dover", "Albany", "Salem", "Austin", "Boise", "Helena"};

// Invented address `i`: every fourth without a company, every third with a second line.
struct Address {
  QString first, last, company, street, second, city, zip;
};

inline Address address(int i) {
  Address a;
  a.first = QLatin1String(kFirst[i % 8]);
  a.last = QStringLiteral("%1 %2").arg(QLatin1String(kLast[(i / 8) % 8])).arg(i);
  if (i % 4 != 0) a.company = QStringLiteral("Company %1").arg(i % 97);
  a.street = QStringLiteral("%1 Main Street").arg(100 + i);
  if (i % 3 == 0) a.second = QStringLiteral("Suite %1").arg(i % 50);
  a.city = QLatin1String(kCity[i % 6]);
  a.zip = QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0'));
  return a;
}

// The lines of a label as the address field lays them out, blank lines left out.
inline QStringList labelLines(const Address& a) {
  QStringList lines{a.first + QLatin1Char(' ') + a.last};
  if (!a.company.isEmpty()) lines << a.company;
  lines << a.street;
  if (!a.second.isEmpty()) lines << a.second;
  lines << QStringLiteral("%1, NY  %2").arg(a.city, a.zip);
  return lines;
}

// The addresses in the merge selection's last-name order: copy n is address order[n].
inline QList<int> lastNameOrder(int count) {
  QList<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  QStringList names(count);
  for (int i = 0; i < count; ++i) names[i] = address(i).last;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names[a] < names[b]; });
  return order;
}

inline bool writeAddresses(const QString& path, int count) {
  if (!db::Table::create(path, merge::ADDRESSSTRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false, false)) return false;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const Address a = address(i);
    ok = t.append() && t.put("TYPE", "A") && t.put("FIRSTNAME", a.first) && t.put("LASTNAME", a.last) &&
         t.put("ADDRESS1", a.street) && t.put("CITY", a.city) && t.put("STATE", "NY") && t.put("ZIP", a.zip);
    if (ok && !a.company.isEmpty()) ok = t.put("COMPANY", a.company);
    if (ok && !a.second.isEmpty()) ok = t.put("ADDRESS2", a.second);
  }
  return t.commit() && ok;
}

// Thirty labels a sheet, 2.625 x 1 in, three across, as the form places them.
inline benchkit::Sheets labelSheets(int count) {
  benchkit::Sheets sheets;
  sheets.copies = count;
  sheets.perPage = 30;
  sheets.slot = [](int n) { return QRectF(0.188 + (n % 3) * 2.75, 0.5 + (n / 3) * 1.0, 2.625, 1.0); };
  return sheets;
}

// Where the designer puts the address field for a right press at (10, 110) of the 336 x 128
// label: 300 x 100 pixels, kept 6 clear of the top edge it would pass.
inline const QRect kAddressField(10, 22, 300, 100);

// A label's canvas in its slot. The label printer stands merged labels in a grid of its own,
// 2.75 in across and 1 in down, the top row's bottom edge 9 in up the printable area (which
// starts a quarter inch in from the sheet's edges and is 10.5 in high) and lifted 0.35 in:
// the top-left label's canvas at (0.25, 0.4) in, so (0.062, -0.1) in from the form's slot.
// The 336 x 128 canvas fills the 2.625 x 1 in label.
inline const benchkit::Canvas kLabelCanvas{QPointF(0.062 * 72, -0.1 * 72), 2.625 * 72 / 336, 128};

// Every label shows the words of its own address, each line starting where the layout puts
// it: inside the field's 3-pixel border, a line of the field's 10 pt default font (Arial)
// below the one before.
inline benchkit::CopyCheck labelCheck(const QList<int>& order) {
  const QPointF first = kLabelCanvas.in(kLabelCanvas.frame(kAddressField), QPointF(3, 3));
  const double line = benchkit::fontMeasures(QStringLiteral("Arial"), kLabelCanvas.fontPoints(10)).lineSpacing;
  return benchkit::wantPlaced(
      [order](int copy) {
        return labelLines(address(order[copy])).join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      },
      [order, first, line](int copy) {
        QList<benchkit::Placed> placed;
        const QStringList lines = labelLines(address(order[copy]));
        for (int n = 0; n < lines.size(); ++n)
          placed.append({{lines[n].section(QLatin1Char(' '), 0, 0)}, first + QPointF(0, n * line)});
        return placed;
      });
}

}  // namespace labeljob
