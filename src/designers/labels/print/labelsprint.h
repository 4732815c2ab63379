#pragma once
// How address labels print, with no window: thirty to a sheet on the label grid (LAPRINTER),
// merged labels by LMPRINTER, lifted where the request gives no shift, their text blocks with
// each copy's address in place of the merge tokens.

#include "printrun/kindprint.h"

namespace designers {

// The vertical shift of every label when the print request's vertical adjustment is zero or
// out of range; a valid adjustment replaces it (it is not added): stored adjustments were
// calibrated under that rule.
constexpr double kLabelLift = 0.35;

// The address label's words: its designer's, its Selection row's and its print's.
inline constexpr KindWords labelsWords = kindWords({
    .designerClass = u"LABELS",
    .kindCode = u"LA",
    .defaultFormat = u"LA01",
    .windowCaption = u"Address Labels",
    .captionWord = u"Address Labels",
    .selectTitle = u"Select an Address Label",
    .saveTitle = u"Save this Address Label layout",
    .changesTitle = u"Changes to Address Labels"});

KindPrint labelsPrint();

}  // namespace designers
