#pragma once
// CAPRINTER: the wallet calendar's printer. Its copies sit where the form puts them,
// a quarter inch further left and lower, at the full copy size; sheets are always
// printed whole, so a last sheet is filled with copies rather than left part blank.

#include <QRect>
#include <vector>

#include "designers/common/designerprinter.h"
#include "draw/units.h"
#include "printing/placement.h"

namespace designers {

// The slot rectangles of a calendar sheet in device pixels (y downward from the top of a
// printable area `vertres` high): copy i's bottom-left corner at X_i + h - 1/4 inch and
// Y_i + v - 1/4 inch, each term truncated on its own; width SUBW and height SUBH, scaled
// about that corner. Horizontal measures use the horizontal resolution, vertical ones the
// vertical.
std::vector<QRect> calendarSlots(const printing::SLOTFORM& form, const printing::ADJUSTMENT& adj, draw::Dpi dpi,
                                 int vertres);

// The copies a job prints for `asked` calendars: every sheet full.
int wholeSheetCopies(int asked, double nsub);

class CAPRINTER : public DESIGNERPRINTER {
 public:
  using DESIGNERPRINTER::DESIGNERPRINTER;

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
