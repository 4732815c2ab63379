#pragma once
// BCPRINTER: the business card printer. Cards go on perforated stock, so each sheet is
// printed whole and every card sits a quarter inch left of and below the form's position
// for it (the printer's own margin), at its full size - the shifted printer itself, which
// the kind's print rule names.

#include "printrun/shiftedprinter.h"

namespace designers {

using BCPRINTER = ShiftedPrinter;

}  // namespace designers
