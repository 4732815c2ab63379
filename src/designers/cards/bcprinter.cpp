/*
 * Implements the business card printer on top of DESIGNERPRINTER. The constructor rounds the asked
 * copies up to whole sheets before the base class sees the setup. SLOTS then lays out every card
 * of a sheet through cardSlots. Positions truncate each term on its own, but sizes scale the pixel
 * measure before truncating.
 */
#include "designers/cards/bcprinter.h"

namespace designers {

namespace {

// Every slot of every sheet the quantity begins.
PrintSetup wholeSheets(PrintSetup setup) {
  const int perSheet = printing::copiesPerSheet(setup.form.NSUB);
  // The count becomes the sheets that sheetsFor gives times the cards per sheet.
  setup.copies = printing::sheetsFor(setup.copies, perSheet) * perSheet;
  return setup;
}

}  // namespace

std::vector<QRect> cardSlots(const printing::SLOTFORM& form, const printing::ADJUSTMENT& adj, draw::Dpi dpi,
                             int vertres) {
  const int n = printing::copiesPerSheet(form.NSUB);
  const draw::Inches margin(0.25);
  // Here the scale multiplies the exact pixel width, and only the product is truncated; for
  // example, 3.5 inches at 300 dpi and scale 1.0 gives 1050.
  const int width = draw::truncated(draw::Inches(form.SUBW).pixels(dpi.x) * adj.scale);
  const int height = draw::truncated(draw::Inches(form.SUBH).pixels(dpi.y) * adj.scale);
  std::vector<QRect> rects;
  for (int i = 0; i < n; ++i) {
    const int x = draw::Inches(form.X[size_t(i)]).pixelsTruncated(dpi.x) + adj.h.pixelsTruncated(dpi.x) -
                  margin.pixelsTruncated(dpi.x);
    const int y = draw::Inches(form.Y[size_t(i)]).pixelsTruncated(dpi.y) + adj.v.pixelsTruncated(dpi.y) -
                  margin.pixelsTruncated(dpi.y);
    // left x, right x + width, bottom VERTRES - y, top VERTRES - (y + height)
    rects.push_back(QRect(QPoint(x, vertres - (y + height)), QSize(width, height)));
  }
  return rects;
}

BCPRINTER::BCPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder)
    : DESIGNERPRINTER(device, wholeSheets(setup), std::move(recorder)) {}

std::vector<QRect> BCPRINTER::SLOTS() { return cardSlots(form(), adjustment(), resolution(), VERTRES()); }

}  // namespace designers
