#pragma once
// How bingo cards print, with no window: the boards printer (the merge printer's rule), the
// set a saved layout's cards show, and the cards drawn from their slots with each copy's
// boards. A run takes its boards through a BoardRun and its BoardCopies.

#include "printrun/kindprint.h"

namespace designers {

KindPrint bingoPrint();

}  // namespace designers
