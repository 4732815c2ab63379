/*
 * Builds the printer for one ticket job. The factory sets the copies per sheet from the form id
 * and the form's NSUB, and SLOTS lays out that many slots by the shifted slot rule, at the
 * device's resolution and printable height.
 */
#include "designers/tickets/ticketprinter.h"

#include "designers/tickets/ticketslots.h"

namespace designers {

TICKETPRINTER::TICKETPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, int perSheet,
                             CopyRecorder recorder)
    : DESIGNERPRINTER(device, setup, std::move(recorder)), perSheet_(perSheet) {}

std::unique_ptr<printing::NUPPRINTER> ticketPrinter(print::PRINTINGDEVICE& device, const PrintSetup& setup,
                                                    const QString& formatId, CopyRecorder recorder) {
  // "T808" gives 16 copies per sheet; other forms give the count from NSUB.
  return std::make_unique<TICKETPRINTER>(device, setup, tickets::ticketsPerSheet(formatId, setup.form.NSUB),
                                         std::move(recorder));
}

std::vector<QRect> TICKETPRINTER::SLOTS() {
  return tickets::shiftedSlots(form(), perSheet_, adjustment(), resolution(), VERTRES());
}

}  // namespace designers
