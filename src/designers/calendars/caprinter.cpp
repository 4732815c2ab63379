/*
 * Computes where the wallet calendar's copies go on a sheet, and how many copies a job prints.
 */
#include "designers/calendars/caprinter.h"

namespace designers {

std::vector<QRect> calendarSlots(const printing::SLOTFORM& form, const printing::ADJUSTMENT& adj, draw::Dpi dpi,
                                 int vertres) {
  const int n = printing::copiesPerSheet(form.NSUB);
  const draw::Inches edge(0.25);
  const int width = (draw::Inches(form.SUBW) * adj.scale).pixelsTruncated(dpi.x);
  const int height = (draw::Inches(form.SUBH) * adj.scale).pixelsTruncated(dpi.y);
  std::vector<QRect> rects;
  for (int i = 0; i < n; ++i) {
    const int x = draw::Inches(form.X[i]).pixelsTruncated(dpi.x) + adj.h.pixelsTruncated(dpi.x) -
                  edge.pixelsTruncated(dpi.x);
    const int y = draw::Inches(form.Y[i]).pixelsTruncated(dpi.y) + adj.v.pixelsTruncated(dpi.y) -
                  edge.pixelsTruncated(dpi.y);
    // y is measured up from the bottom, so the top is vertres - (y + height); for example, 3000 -
    // (600 + 900) = 1500.
    rects.push_back(QRect(QPoint(x, vertres - (y + height)), QSize(width, height)));
  }
  return rects;
}

// The asked count becomes sheetsFor(asked, perSheet) sheets times perSheet, filling every sheet.
int wholeSheetCopies(int asked, double nsub) {
  const int perSheet = printing::copiesPerSheet(nsub);
  return printing::sheetsFor(asked, perSheet) * perSheet;
}

std::vector<QRect> CAPRINTER::SLOTS() { return calendarSlots(form(), adjustment(), resolution(), VERTRES()); }

}  // namespace designers
