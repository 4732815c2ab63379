/*
 * Lays out merged labels on the top-row-first grid, cut to the form's count a sheet.
 */
#include "designers/labels/print/lmprinter.h"

#include "designers/labels/print/laprinter.h"

namespace designers {

std::vector<QRect> LMPRINTER::SLOTS() {
  std::vector<QPointF> grid = labelGrid(LabelOrder::TopRowFirst);
  const double nsub = form().NSUB;
  // Example: NSUB 12 keeps the first twelve positions, the top four rows.
  const int perSheet = nsub >= 1 && nsub <= kLabelsPerSheet ? int(nsub) : 1;
  grid.resize(size_t(perSheet));
  return labelSlots(grid, form(), adjustment(), resolution(), VERTRES());
}

}  // namespace designers
