#pragma once
// HAPRINTER: the door hanger printer. Each copy fills the form's whole copy size, a quarter
// inch left of and below its stored position, and the side choice of the print request
// leaves slots out: a single hanger prints in slot 1 alone, at the left edge of its paper
// (as wide as one copy), the left side leaves out slot 2, the right side slot 1. Every sheet
// begun is printed whole.

#include "printrun/designerprinter.h"

namespace designers {

class HAPRINTER : public DesignerPrinter {
 public:
  // `setup.copies` hangers, rounded up to whole sheets of the side choice `setup.nform`.
  HAPRINTER(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder);
  // The hangers a sheet holds for the side choice `side`.
  static int slotsPerSheet(const printing::SlotForm& form, int side);

  // The slots of a sheet in device pixels at `dpi` on a printable area `vertres` pixels tall.
  static std::vector<QRect> slotsFor(const printing::SlotForm& form, const printing::PrintAdjustment& adjustment,
                                     int side, draw::Dpi dpi, int vertres);

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
