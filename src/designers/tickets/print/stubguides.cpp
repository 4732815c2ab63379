/*
 * Works out where a raffle ticket's stub is torn off, from the stub side and the canvas size.
 * stubSideOf and reversedSide give the side, and stubDepth gives the stub's fixed share of an
 * edge. guidesFor puts the tear line across the longer edge and can add the stub's outline.
 * loadedGuides asks for the line alone and only on form "T881". reversedGuides asks for line and
 * outline on the listed forms and otherwise returns the guides it was given.
 */
#include "designers/tickets/print/stubguides.h"

#include <QStringList>
#include <cmath>

namespace designers::tickets {

QString stubSideOf(const QString& xtra) {
  const QString t = xtra.trimmed();
  // Only an exact "B" or "R" survives; an empty or unknown XTRA, after trimming, falls back to
  // "L".
  if (t == QLatin1String("B") || t == QLatin1String("R")) return t;
  return QStringLiteral("L");
}

QString reversedSide(const QString& side) {
  if (side == QLatin1String("B")) return side;
  // Any side other than "B" and "L", "R" included, becomes "L".
  return side == QLatin1String("L") ? QStringLiteral("R") : QStringLiteral("L");
}

int stubDepth(int length) {
  const double share = 1.875 / 5.5;
  // The share is about 0.3409, and trunc drops the fraction: a 550-pixel edge gives 550 × 0.3409 =
  // 187.5, so the depth is 187.
  return int(std::trunc(double(length) * share));
}

bool hasStubGuides(const QString& form) {
  static const QStringList forms{"T101", "T102", "T103", "T301", "T302", "T501", "T502", "T601",
                                 "T602", "T603", "T604", "T661", "T662", "T808", "T881"};
  return forms.contains(form);
}

namespace {
// The stub at the right end (or the top, for a tall ticket) on "R", else at the other.
StubGuides guidesFor(const QString& side, int nendx, int ntopy, bool outline) {
  StubGuides g;
  const bool far = side == QLatin1String("R");
  // A square canvas counts as wide. Example: NENDX 550, NTOPY 200, side "R" gives s 187 and x 363,
  // so the line runs from (363,0) to (363,200) and the outline is QRect(363,0,187,200).
  if (nendx >= ntopy) {
    const int s = stubDepth(nendx);
    const int x = far ? nendx - s : s;
    g.OLO = QLine(x, 0, x, ntopy);
    if (outline) g.OSTUBRECT = far ? QRect(x, 0, nendx - x, ntopy) : QRect(0, 0, x, ntopy);
  } else {
    const int s = stubDepth(ntopy);
    const int y = far ? ntopy - s : s;
    g.OLO1 = QLine(0, y, nendx, y);
    if (outline) g.OSTUBRECT = far ? QRect(0, y, nendx, ntopy - y) : QRect(0, 0, nendx, y);
  }
  return g;
}
}  // namespace

StubGuides loadedGuides(const QString& form, const QString& side, int nendx, int ntopy) {
  // A zero or negative width gives empty guides.
  if (form != QLatin1String("T881") || nendx <= 0) return {};
  return guidesFor(side, nendx, ntopy, false);
}

StubGuides reversedGuides(const QString& form, const QString& side, int nendx, int ntopy, const StubGuides& current) {
  if (!hasStubGuides(form) || nendx <= 0 || ntopy <= 0) return current;
  return guidesFor(side, nendx, ntopy, true);
}

}  // namespace designers::tickets
