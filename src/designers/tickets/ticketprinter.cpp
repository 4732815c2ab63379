#include "designers/tickets/ticketprinter.h"

#include "designers/tickets/ticketslots.h"

namespace designers {

TICKETPRINTER::TICKETPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, int perSheet,
                             CopyRecorder recorder)
    : DESIGNERPRINTER(device, setup, std::move(recorder)), perSheet_(perSheet) {}

std::vector<QRect> TICKETPRINTER::SLOTS() {
  return tickets::shiftedSlots(form(), perSheet_, adjustment(), resolution(), VERTRES());
}

}  // namespace designers
