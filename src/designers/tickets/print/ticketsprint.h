#pragma once
// How raffle tickets, coupons and numbered pages print, with no window: each copy in its slot
// of the sheet by the ticket sheet rule (TicketPrinter), the number fields with the copy's
// number as the run's numbering writes it (TicketCopies gives a numbered run its copies).

#include "printrun/kindprint.h"

namespace designers {

// The numbered kinds' words: their designer's and their print's (each of their Selection rows
// names its own code). Every form beginning with "T" is theirs and opens as it is: raffle
// tickets, the page numberer, coupons, and such as "T808", offered with the raffle tickets.
// The changes question keeps its own title.
inline constexpr KindWords ticketsWords = kindWords({
    .designerClass = u"TICKETS",
    .kindCode = u"T",
    .defaultFormat = u"T881",
    .windowCaption = u"DataWindow Caption",
    .captionWord = u"Ticket",
    .selectTitle = u"Select a layout",
    .saveTitle = u"Save this layout",
    .changesTitle = {}});

KindPrint ticketsPrint();

}  // namespace designers
