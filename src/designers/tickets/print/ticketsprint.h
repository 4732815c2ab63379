#pragma once
// How raffle tickets, coupons and numbered pages print, with no window: each copy in its slot
// of the sheet by the ticket sheet rule (TicketPrinter), the number fields with the copy's
// number as the run's numbering writes it (TicketCopies gives a numbered run its copies).

#include "printrun/kindprint.h"

namespace designers {

KindPrint ticketsPrint();

}  // namespace designers
