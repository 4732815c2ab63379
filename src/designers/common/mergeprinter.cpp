/*
 * Places the copies by the shifted rule, using the form, the adjustment, the resolution and
 * VERTRES.
 */
#include "designers/common/mergeprinter.h"

namespace designers {

std::vector<QRect> MERGEPRINTER::SLOTS() {
  return printing::shiftedSlots(form(), adjustment(), resolution(), VERTRES());
}

}  // namespace designers
