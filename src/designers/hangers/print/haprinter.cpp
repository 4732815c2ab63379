#include "designers/hangers/print/haprinter.h"

namespace designers {

namespace {
enum Side { Single = 2, LeftSide = 3, RightSide = 4 };
}  // namespace

std::vector<QRect> HAPRINTER::slotsFor(const printing::SlotForm& form, const printing::PrintAdjustment& adjustment,
                                       int side, draw::Dpi dpi, int vertres) {
  const int n = side == Single ? 1 : printing::copiesPerSheet(form.NSUB);
  std::vector<QRect> rects;
  for (int i = 1; i <= n; ++i) {
    if ((side == LeftSide && i == 2) || (side == RightSide && i == 1)) continue;
    // A single hanger is fed on paper as wide as one copy, so it stands at that paper's left
    // edge: at slot 1's place on the sheet it would run off the paper's right edge.
    const double x = side == Single ? 0.0 : form.X[size_t(i - 1)];
    rects.push_back(printing::shiftedSlot(x, form.Y[size_t(i - 1)], form, adjustment, dpi, vertres));
  }
  return rects;
}

int HAPRINTER::slotsPerSheet(const printing::SlotForm& form, int side) {
  return int(slotsFor(form, {}, side, {1, 1}, 0).size());
}

namespace {
// Every sheet begun is printed whole, as on every other kind.
PrintSetup wholeSheets(PrintSetup setup) {
  const int perSheet = HAPRINTER::slotsPerSheet(setup.form, setup.nform);
  setup.copies = printing::sheetsFor(setup.copies, perSheet) * perSheet;
  return setup;
}
}  // namespace

HAPRINTER::HAPRINTER(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder)
    : DesignerPrinter(device, wholeSheets(setup), std::move(recorder)) {}

std::vector<QRect> HAPRINTER::SLOTS() { return slotsFor(form(), adjustment(), NFORM(), resolution(), VERTRES()); }

}  // namespace designers
