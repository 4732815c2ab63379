#pragma once
// BCPRINTER: the business card printer. Cards go on perforated stock, so each sheet is
// printed whole and every card sits a quarter inch left of and below the form's position
// for it (the printer's own margin), at its full size.

#include <QRect>
#include <vector>

#include "designers/common/designerprinter.h"

namespace designers {

// The card slots of a sheet in device pixels, y downward from the top of the printable
// area of height `vertres`: card i's bottom-left corner at (X_i + h - 1/4 inch,
// Y_i + v - 1/4 inch), every product truncated on its own; the card SUBW x SUBH inches
// times the scale, which keeps the bottom-left corner in place.
std::vector<QRect> cardSlots(const printing::SLOTFORM& form, const printing::ADJUSTMENT& adj, draw::Dpi dpi,
                             int vertres);

class BCPRINTER : public DESIGNERPRINTER {
 public:
  // `setup.copies` cards, rounded up to whole sheets.
  BCPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder);

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
