/*
 * Puts together how the numbered kinds print: their words, the job name, the ticket printer
 * factory and the drawing for 'N' fields.
 */
#include "designers/tickets/print/ticketsprint.h"

#include "designers/tickets/print/numberdraw.h"
#include "designers/tickets/print/ticketprinter.h"

namespace designers {

KindPrint ticketsPrint() {
  return {.words = ticketsWords,
          .rule = {.jobName = QStringLiteral("Print Tickets"),
                   .printer = ticketPrinter},
          .draws = {{'N', numberFieldDraw()}}};
}

}  // namespace designers
