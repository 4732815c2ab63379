/*
 * Works out where each ticket prints on a sheet. ticketsPerSheet picks the count: 16 for the form
 * named "T808", otherwise what printing::copiesPerSheet gives. shiftedSlots turns the form's
 * per-position inches into pixel rectangles, applying the adjustment's scale and offsets.
 */
#include "designers/tickets/ticketslots.h"

namespace designers::tickets {

int ticketsPerSheet(const QString& form, double nsub) {
  if (form.trimmed() == QLatin1String("T808")) return 16;
  return printing::copiesPerSheet(nsub);
}

std::vector<QRect> shiftedSlots(const printing::SLOTFORM& form, int perSheet, const printing::ADJUSTMENT& adj,
                                draw::Dpi dpi, int vertres) {
  using draw::Inches;
  const int width = (Inches(form.SUBW) * adj.scale).pixelsTruncated(dpi.x);
  const int height = (Inches(form.SUBH) * adj.scale).pixelsTruncated(dpi.y);
  const int quarterX = Inches(0.25).pixelsTruncated(dpi.x);
  const int quarterY = Inches(0.25).pixelsTruncated(dpi.y);
  std::vector<QRect> rects;
  for (int i = 0; i < perSheet; ++i) {
    // Positions 1-10 of the form; the upper half of a 16-copy sheet repeats 1-8.
    const bool upper = i >= 8 && perSheet == 16;
    const size_t p = size_t(upper ? i - 8 : i);
    // When the form lists fewer positions than requested, the loop stops early and fewer
    // rectangles come back.
    if (p >= form.X.size()) break;
    int x = Inches(form.X[p]).pixelsTruncated(dpi.x) + adj.h.pixelsTruncated(dpi.x);
    int y = Inches(form.Y[p]).pixelsTruncated(dpi.y) + adj.v.pixelsTruncated(dpi.y);
    if (upper) {
      y += Inches(8.5).pixelsTruncated(dpi.y);
    } else {
      x -= quarterX;
      y -= quarterY;
    }
    // Y is counted from the page bottom: with vertres 3300, y 300 and height 600, the rectangle's
    // top is 3300 - 900 = 2400.
    rects.push_back(QRect(QPoint(x, vertres - (y + height)), QSize(width, height)));
  }
  return rects;
}

}  // namespace designers::tickets
