#include "printrun/shiftedprinter.h"

namespace designers {

namespace {

// Every slot of every sheet the quantity begins.
PrintSetup wholeSheets(PrintSetup setup) {
  const int perSheet = printing::copiesPerSheet(setup.form.NSUB);
  setup.copies = printing::sheetsFor(setup.copies, perSheet) * perSheet;
  return setup;
}

}  // namespace

ShiftedPrinter::ShiftedPrinter(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder)
    : DesignerPrinter(device, wholeSheets(setup), std::move(recorder), SlotRule::Shifted) {}

}  // namespace designers
