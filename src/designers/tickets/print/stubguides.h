#pragma once
// The stub guides of a raffle ticket: where the stub is torn off, shown on the canvas
// only (never saved, never printed).
//
// The stub takes the same share of the ticket on every form that has one: 1.875 inches
// of a 5.5-inch ticket. On a ticket wider than high it lies at the left or right end
// and OLO marks the tear across the ticket; on a ticket higher than wide it lies at the
// bottom ("L") or top ("R") and OLO1 marks the tear. OSTUBRECT outlines the stub itself
// after a reversal, until the canvas objects are rebuilt. Coordinates are canvas pixels
// from the bottom-left corner, y upward.

#include <QLine>
#include <QRect>
#include <QString>
#include <optional>

namespace designers::tickets {

struct StubGuides {
  std::optional<QLine> OLO;
  std::optional<QLine> OLO1;
  std::optional<QRect> OSTUBRECT;
  bool operator==(const StubGuides&) const = default;
};

// The stub side a saved layout brings in XTRA: "B" or "R" when XTRA, trimmed, is that
// letter, "L" for anything else.
QString stubSideOf(const QString& xtra);
// The side after "Re&verse stub": "L" and "R" swap; "B" stays.
QString reversedSide(const QString& side);

// The stub's depth in pixels along a ticket edge of `length` pixels: Int(length x
// (1.875 / 5.5)), the quotient taken first.
int stubDepth(int length);

// TRUE for the forms whose stub guides "Re&verse stub" redraws.
bool hasStubGuides(const QString& form);

// The guide that loading a layout shows: on form "T881" only, the tear line at
// x = depth ("L", "B") or NENDX - depth ("R") across the whole canvas.
StubGuides loadedGuides(const QString& form, const QString& side, int nendx, int ntopy);

// The guides after "Re&verse stub" to `side` (the side it has just set): the tear line
// and the stub's outline for a form with stub guides; `current` unchanged otherwise.
StubGuides reversedGuides(const QString& form, const QString& side, int nendx, int ntopy, const StubGuides& current);

}  // namespace designers::tickets
