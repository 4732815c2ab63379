#pragma once

namespace designers {

// What the paper corrections do: a shift added to the print adjustment, or the printer's
// paper set to the sheet (lengths in tenths of a millimetre, portrait measures).
struct PaperCorrection {
  double h = 0;  // inches, right
  double v = 0;  // inches, up
  bool setPaper = false;
  int length = 0;
  int width = 0;
};

}  // namespace designers
