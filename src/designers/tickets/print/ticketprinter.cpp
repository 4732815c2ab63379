/*
 * Builds the printer for one job of ticket copies. The factory sets the copies per sheet from the
 * form id and the form's NSUB. SLOTS then lays out that many slots by the shifted slot rule, at
 * the device's resolution and printable height.
 */
#include "designers/tickets/print/ticketprinter.h"

#include "designers/tickets/print/ticketslots.h"

namespace designers {

TicketPrinter::TicketPrinter(print::PageDevice& device, const PrintSetup& setup, int perSheet,
                             CopyRecorder recorder)
    : DesignerPrinter(device, setup, std::move(recorder)), perSheet_(perSheet) {}

std::unique_ptr<printing::NupPrinter> ticketPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString& formatId, CopyRecorder recorder) {
  // "T808" gives 16 copies per sheet; any other form gives the form's own count.
  return std::make_unique<TicketPrinter>(device, setup, tickets::ticketsPerSheet(formatId, setup.form.NSUB),
                                         std::move(recorder));
}

std::vector<QRect> TicketPrinter::SLOTS() {
  return tickets::shiftedSlots(form(), perSheet_, adjustment(), resolution(), VERTRES());
}

}  // namespace designers
