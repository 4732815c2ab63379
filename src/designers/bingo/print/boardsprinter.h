#pragma once
// BoardsPrinter: the printer of a layout with bingo cards. Its copies sit where the form
// puts them, a quarter inch further left and lower, at the full copy size, as merged copies
// do, and the sheets hold just the copies asked for: the merge printer's rule. Each copy's
// boards come with it from the run's copy source.

#include "printrun/mergeprinter.h"

namespace designers {

using BoardsPrinter = MergePrinter;

}  // namespace designers
