/*
 * Places a sheet's door hanger copies in device pixels: each is the form's copy size times the
 * scale, at its stored position plus the adjustment's shift less a quarter inch, flipped so
 * rectangles run down from the printable area's top. SLOTS passes the printer's own form,
 * adjustment, side choice, resolution and height.
 */
#include "designers/hangers/haprinter.h"

namespace designers {

namespace {
// Matches the dialog's NFORM: any other value, such as 1 for both sides, keeps every slot.
enum Side { Single = 2, LeftSide = 3, RightSide = 4 };
}  // namespace

std::vector<QRect> HAPRINTER::slotsFor(const printing::SLOTFORM& form, const printing::ADJUSTMENT& adjustment,
                                       int side, draw::Dpi dpi, int vertres) {
  const int n = side == Single ? 1 : printing::copiesPerSheet(form.NSUB);
  const int width = (draw::Inches(form.SUBW) * adjustment.scale).pixelsTruncated(dpi.x);
  const int height = (draw::Inches(form.SUBH) * adjustment.scale).pixelsTruncated(dpi.y);
  const draw::Inches shift(0.25);
  std::vector<QRect> rects;
  for (int i = 1; i <= n; ++i) {
    // With Single, n is 1, so only slot 1 is ever considered.
    if ((side == LeftSide && i == 2) || (side == RightSide && i == 1)) continue;
    // Across at the horizontal resolution, up at the vertical one.
    const int x = draw::Inches(form.X[size_t(i - 1)]).pixelsTruncated(dpi.x) + adjustment.h.pixelsTruncated(dpi.x) -
                  shift.pixelsTruncated(dpi.x);
    const int y = draw::Inches(form.Y[size_t(i - 1)]).pixelsTruncated(dpi.y) + adjustment.v.pixelsTruncated(dpi.y) -
                  shift.pixelsTruncated(dpi.y);
    // Example: vertres 3300, y 300, height 1500 puts the top at 1500.
    rects.push_back(QRect(QPoint(x, vertres - (y + height)), QSize(width, height)));
  }
  return rects;
}

std::vector<QRect> HAPRINTER::SLOTS() { return slotsFor(form(), adjustment(), NFORM(), resolution(), VERTRES()); }

}  // namespace designers
