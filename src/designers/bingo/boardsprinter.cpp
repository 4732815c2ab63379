/*
 * Lays out the copy slots from the form, shifted by the adjustment at the printer's resolution.
 */
#include "designers/bingo/boardsprinter.h"

namespace designers {

std::vector<QRect> BoardsPrinter::SLOTS() {
  return printing::shiftedSlots(form(), adjustment(), resolution(), VERTRES());
}

}  // namespace designers
