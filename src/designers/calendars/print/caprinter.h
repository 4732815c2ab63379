#pragma once
// CAPRINTER: the wallet calendar's printer. Its copies sit where the form puts them,
// a quarter inch further left and lower, at the full copy size; sheets are always
// printed whole, so a last sheet is filled with copies rather than left part blank.

#include <QRect>
#include <vector>

#include "printrun/designerprinter.h"
#include "draw/units.h"
#include "printrun/placement.h"

namespace designers {

// The slot rectangles of a calendar sheet: the shifted rule.
inline std::vector<QRect> calendarSlots(const printing::SlotForm& form, const printing::PrintAdjustment& adj,
                                        draw::Dpi dpi, int vertres) {
  return printing::shiftedSlots(form, adj, dpi, vertres);
}

// The copies a job prints for `asked` calendars: every sheet full.
int wholeSheetCopies(int asked, double nsub);

class CAPRINTER : public DesignerPrinter {
 public:
  using DesignerPrinter::DesignerPrinter;

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
