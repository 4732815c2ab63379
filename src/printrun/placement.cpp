/*
 * Turns a form's slot positions and the print adjustment into device-pixel rectangles, one per
 * copy on a sheet. copiesPerSheet fixes how many slots count, sheetsFor turns copies into sheets,
 * and adjustmentOf drops adjustment values out of range. The inset and shifted rules each convert
 * inches to pixels term by term, then flip y from bottom-up form measures to top-down pixels
 * against vertres.
 */
#include "printrun/placement.h"

#include <cmath>

namespace printing {

int copiesPerSheet(double nsub) {
  // Examples: 4 gives 4, while 2.5, 0 and 11 each give 1; a NaN fails every comparison and also
  // gives 1.
  if (nsub >= 1 && nsub <= 10 && nsub == std::floor(nsub)) return int(nsub);
  return 1;
}

int sheetsFor(int copies, int perSheet) {
  if (copies <= 0 || perSheet <= 0) return 0;
  // Ceiling division: 7 copies at 3 a sheet give (7 + 2) / 3 = 3 sheets.
  return (copies + perSheet - 1) / perSheet;
}

PrintAdjustment adjustmentOf(int nsadj, int nhadj, int nvadj, int shiftLimit) {
  PrintAdjustment a;
  // A value out of range keeps the default, so the scale stays 1 and a shift stays zero.
  if (nsadj != 0 && std::abs(nsadj) <= 20) a.scale = draw::Percent{nsadj}.factor();
  if (nhadj != 0 && std::abs(nhadj) <= shiftLimit) a.h = draw::Steps32{nhadj}.inches();
  if (nvadj != 0 && std::abs(nvadj) <= shiftLimit) a.v = draw::Steps32{nvadj}.inches();
  return a;
}

std::vector<QRect> insetSlots(const SlotForm& form, const PrintAdjustment& adj, draw::Dpi dpi, int vertres) {
  const int n = copiesPerSheet(form.NSUB);
  const draw::Inches inset(0.5);
  // The half inch comes off before scaling, so at scale 1 and 300 dpi a 4-inch copy is 3.5 * 300 =
  // 1050 pixels wide.
  const int width = ((draw::Inches(form.SUBW) - inset) * adj.scale).pixelsTruncated(dpi.x);
  const int height = ((draw::Inches(form.SUBH) - inset) * adj.scale).pixelsTruncated(dpi.y);
  std::vector<QRect> rects;
  for (int i = 0; i < n; ++i) {
    // The form position and the shift are truncated apart, so the sum can be a pixel off from
    // truncating their total.
    const int x = draw::Inches(form.X[i]).pixelsTruncated(dpi.x) + adj.h.pixelsTruncated(dpi.x);
    const int y = draw::Inches(form.Y[i]).pixelsTruncated(dpi.y) + adj.v.pixelsTruncated(dpi.y);
    // left x, top VERTRES - (y + height), right x + width, bottom VERTRES - y
    rects.push_back(QRect(QPoint(x, vertres - (y + height)), QSize(width, height)));
  }
  return rects;
}

QRect shiftedSlot(double x, double y, const SlotForm& form, const PrintAdjustment& adj, draw::Dpi dpi, int vertres) {
  const draw::Inches edge(0.25);
  const int width = (draw::Inches(form.SUBW) * adj.scale).pixelsTruncated(dpi.x);
  const int height = (draw::Inches(form.SUBH) * adj.scale).pixelsTruncated(dpi.y);
  // Example at 300 dpi with x = 1 inch and no shift: 300 + 0 - 75 = 225.
  const int left = draw::Inches(x).pixelsTruncated(dpi.x) + adj.h.pixelsTruncated(dpi.x) - edge.pixelsTruncated(dpi.x);
  const int bottom =
      draw::Inches(y).pixelsTruncated(dpi.y) + adj.v.pixelsTruncated(dpi.y) - edge.pixelsTruncated(dpi.y);
  return QRect(QPoint(left, vertres - (bottom + height)), QSize(width, height));
}

std::vector<QRect> shiftedSlots(const SlotForm& form, const PrintAdjustment& adj, draw::Dpi dpi, int vertres) {
  const int n = copiesPerSheet(form.NSUB);
  std::vector<QRect> rects;
  for (int i = 0; i < n; ++i) rects.push_back(shiftedSlot(form.X[i], form.Y[i], form, adj, dpi, vertres));
  return rects;
}

}  // namespace printing
