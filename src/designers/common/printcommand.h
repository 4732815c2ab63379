#pragma once
// The print command every designer window runs: the print dialog, the adjustments with
// the paper corrections for stationery smaller than the printer's sheet, and one print
// job with "Printing . . ." on screen.

#include <functional>

#include "printing/placement.h"

namespace print {
class PRINTINGDEVICE;
}
namespace printing {
class PRINTOWNER;
}

namespace designers {

class LAYOUTRECORDER;

// The sheet a form prints on and the preferences that say how it is fed.
struct PAPERFEED {
  bool landscape = false;
  double FWID = 0;         // sheet width, inches
  double FHIG = 0;         // sheet height, inches
  bool LPSETSIZ = false;   // set the printer's paper to the sheet
  bool LRITEDGE = true;    // landscape: the right edge exits first
  bool LPMFEDGE = true;    // manual feed: edge justified (else centred)
};

// What the paper corrections do: a shift added to the print adjustment, or the printer's
// paper set to the sheet (lengths in tenths of a millimetre, portrait measures).
struct PAPERCORRECTION {
  double h = 0;  // inches, right
  double v = 0;  // inches, up
  bool setPaper = false;
  int length = 0;
  int width = 0;
};
PAPERCORRECTION paperCorrection(const PAPERFEED& feed);

// The owner's sheet (format-array entries 21-23) and the current preferences.
PAPERFEED paperFeedOf(const printing::PRINTOWNER& owner);

// The bookmark print command: asks BKPRINTDLG for the count and the adjustments, then
// prints the owner's layout with BKPRINTER ("Bookmarks"). `formView` puts the window into
// Preview Mode before the job starts. Without `device` the command makes a fresh device
// for the run. TRUE when a job printed to its end.
bool printLayout(printing::PRINTOWNER& owner, LAYOUTRECORDER& layout, const std::function<void()>& formView,
             print::PRINTINGDEVICE* device = nullptr);

}  // namespace designers
