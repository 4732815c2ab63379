#pragma once
// POPRINTER: the post card printer of a layout without merge tokens. Post cards are cut
// from whole sheets: every sheet is printed full, each card a quarter inch left of and
// below its form position at its full size - the shifted printer itself, which the kind's
// print rule names.

#include "printrun/shiftedprinter.h"

namespace designers {

using POPRINTER = ShiftedPrinter;

}  // namespace designers
