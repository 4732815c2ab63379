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

KindPrint labelsPrint();

}  // namespace designers
