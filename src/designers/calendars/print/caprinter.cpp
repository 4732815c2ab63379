/*
 * Gives the calendar printer its whole-sheet copy count and its shifted-rule slots.
 */
#include "designers/calendars/print/caprinter.h"

namespace designers {

int wholeSheetCopies(int asked, double nsub) {
  const int perSheet = printing::copiesPerSheet(nsub);
  return printing::sheetsFor(asked, perSheet) * perSheet;
}

std::vector<QRect> CAPRINTER::SLOTS() { return calendarSlots(form(), adjustment(), resolution(), VERTRES()); }

}  // namespace designers
