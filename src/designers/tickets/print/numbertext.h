#pragma once
// The printed text of a ticket number field: prefix, leading zeros taken from the
// start number as the user typed it, Arabic or Roman figures, random numbering.

#include <QString>
#include "designers/tickets/print/numberstyle.h"
#include "designers/tickets/print/numberrun.h"

namespace designers::tickets {

class RandomList;

// The width a number is zero-padded to: for a start that, trimmed, begins with "0", its
// length when that is 2 to 6, else 6; 0 (no padding) for any other start. The start edit's
// checks share it with the printed figures.
int zeroPaddedWidth(const QString& start);

// Roman figures of `n` for 1..3999 ("MMMCMXCIX"); the empty text outside.
QString NUMROMAN(int n);

// The figures of ticket `n`: Roman figures of n itself (also for a random field), or
// the Arabic digits of n - or of its random-list entry for a random field - zero-padded
// to the start's width.
QString figures(int n, const NumberStyle& style, const NumberRun& run);

// The whole text a number field prints for ticket `n`: the prefix unless noPrefix, then
// the figures.
QString numberText(int n, const NumberStyle& style, const NumberRun& run);

// The sample a number field shows in Preview Mode: "No. MM" for Roman figures, else
// "No. 999999" for random numbering, else "No. 000001".
QString previewSample(const NumberStyle& style);

}  // namespace designers::tickets
