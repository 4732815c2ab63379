#include "designers/common/mergeprinter.h"

namespace designers {

MERGEPRINTER::MERGEPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder, bool spool)
    : DESIGNERPRINTER(device, setup, std::move(recorder)), spool_(spool) {}

std::vector<QRect> MERGEPRINTER::SLOTS() {
  return printing::shiftedSlots(form(), adjustment(), resolution(), VERTRES());
}

bool MERGEPRINTER::PRINTEREXPOSE(int page) { return NUPPRINTER::PRINTEREXPOSE(page) && spool_; }

}  // namespace designers
