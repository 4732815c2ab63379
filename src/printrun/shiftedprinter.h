#pragma once
// ShiftedPrinter: the printer of stock whose copies are cut or torn from whole sheets
// (cards on perforations, post cards). Every sheet is printed full, and each copy sits a
// quarter inch left of and below its form position, at its full size (the shifted rule).

#include <QRect>
#include <vector>

#include "printrun/designerprinter.h"

namespace designers {

class ShiftedPrinter : public DesignerPrinter {
 public:
  // `setup.copies` copies, rounded up to whole sheets.
  ShiftedPrinter(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder);
};

}  // namespace designers
