/*
 * Builds the bookmark N-up printer: the form and copy count come from the print owner, the scale
 * and inch offsets become one adjustment, and each copy comes from the layout recorder.
 */
#include "designers/common/bkprinter.h"

#include "printing/owner.h"

namespace designers {

namespace {
printing::ADJUSTMENT adjustmentIn(double scale, double h, double v) {
  printing::ADJUSTMENT a;
  a.scale = scale;
  a.h = draw::Inches(h);
  a.v = draw::Inches(v);
  return a;
}
}  // namespace

BKPRINTER::BKPRINTER(const QString& jobName, print::PRINTINGDEVICE& device, printing::PRINTOWNER& owner,
                     LAYOUTRECORDER& layout, double scale, int nform, double h, double v)
    : NUPPRINTER(jobName, device, printing::slotFormOf(owner), owner.NCARDS, adjustmentIn(scale, h, v), nform),
      layout_(layout) {}

// The recorder is asked anew for each copy, and a null recording is passed straight on.
std::unique_ptr<draw::RECORDING> BKPRINTER::METAGET() { return layout_.METAGET(); }

}  // namespace designers
