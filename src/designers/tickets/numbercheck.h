#pragma once
// The checks a numbered run passes before it prints: a start number the run can begin
// from, numbers that fit the digits printed, and Roman figures that exist.

#include <QString>

#include "designers/tickets/print/numbertext.h"

class QWidget;

namespace designers::tickets {

// The number a run from `start` must stay below: 10 to the power of the digits that print
// (the padded width, or the start edit's six digits when there is no padding).
qint64 overflowLimit(const QString& start);

// A start number is a whole number from 0, in digits (blanks around it allowed); an
// empty start is 0.
bool validStartNumber(const QString& start);
// TRUE, after telling the user, when `start` is no such number: the dialog stays open.
bool refuseStartNumber(QWidget* parent, const QString& start);
inline constexpr const char* kStartCaption = "Starting number";
inline constexpr const char* kStartText = "Please enter a starting number of 0 or more, in digits only.";

// Roman figures exist for 1 to 3,999: TRUE when a run of `count` from `start` holds a
// number outside that range (it would print without its figures).
bool romanOutOfRange(qint64 start, int count);
// The question before such a run: TRUE when the user goes on.
bool askRomanRange(QWidget* parent);
inline constexpr const char* kRomanCaption = "Warning! Roman numerals out of range";
inline constexpr const char* kRomanText =
    "Roman numerals go from 1 to 3999 only: numbers outside that range will print without figures. Continue "
    "print?";

}  // namespace designers::tickets
