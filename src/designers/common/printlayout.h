#pragma once
// The print command every designer window runs: the print dialog, the adjustments with
// the paper corrections for stationery smaller than the printer's sheet, and one print
// job with "Printing . . ." on screen.

#include "printrun/printcommand.h"

namespace print {
class PRINTINGDEVICE;
}

namespace designers {

// The print command: asks the kind's print dialog for the count and the adjustments,
// then prints the owner's layout with the kind's printer under the kind's job name, in
// Preview Mode. Without `device` the command makes a fresh device for the run. TRUE when
// a job printed to its end; `left` (when given) takes the copies not printed.
bool printLayout(printing::PrintOwner& owner, PrintHooks& hooks, print::PRINTINGDEVICE* device = nullptr,
                 int* left = nullptr);

}  // namespace designers
