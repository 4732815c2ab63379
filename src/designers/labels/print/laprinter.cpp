/*
 * Lays out label sheets: labelGrid gives thirty inch positions in fill order, and labelSlots turns
 * them into device-pixel rectangles. LAPRINTER uses the bottom-row-first grid with its copy count
 * rounded up to whole sheets.
 */
#include "designers/labels/print/laprinter.h"

namespace designers {

namespace {

PrintSetup wholeSheets(PrintSetup setup) {
  // Example: 31 copies make 2 sheets, so 60 labels print.
  setup.copies = printing::sheetsFor(setup.copies, kLabelsPerSheet) * kLabelsPerSheet;
  return setup;
}

}  // namespace

std::vector<QPointF> labelGrid(LabelOrder order) {
  std::vector<QPointF> grid;
  for (int r = 0; r < 10; ++r) {
    // BottomRowFirst puts row r at r inches up; TopRowFirst starts with row 9, nine inches up.
    const int row = order == LabelOrder::BottomRowFirst ? r : 9 - r;
    for (int column = 0; column < 3; ++column) grid.push_back(QPointF(2.75 * column, 1.0 * row));
  }
  return grid;
}

std::vector<QRect> labelSlots(const std::vector<QPointF>& grid, const printing::SlotForm& form,
                              const printing::PrintAdjustment& adj, draw::Dpi dpi, int vertres) {
  // The size is truncated once from the whole product, while positions truncate the grid and the
  // shift separately: at 300 dpi a 2.625-inch label at scale 1 is 787 pixels wide.
  const int width = draw::truncated(form.SUBW * dpi.x * adj.scale);
  const int height = draw::truncated(form.SUBH * dpi.y * adj.scale);
  std::vector<QRect> rects;
  for (const QPointF& at : grid) {
    const int x = draw::Inches(at.x()).pixelsTruncated(dpi.x) + adj.h.pixelsTruncated(dpi.x);
    const int y = draw::Inches(at.y()).pixelsTruncated(dpi.y) + adj.v.pixelsTruncated(dpi.y);
    // The y axis is flipped: the rectangle's top is vertres minus the height of the label's top
    // edge above the bottom.
    rects.push_back(QRect(QPoint(x, vertres - (y + height)), QSize(width, height)));
  }
  return rects;
}

LAPRINTER::LAPRINTER(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder)
    : DesignerPrinter(device, wholeSheets(setup), std::move(recorder)) {}

std::vector<QRect> LAPRINTER::SLOTS() {
  return labelSlots(labelGrid(LabelOrder::BottomRowFirst), form(), adjustment(), resolution(), VERTRES());
}

}  // namespace designers
