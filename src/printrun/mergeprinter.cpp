/*
 * Gives merged copies the shifted slot rule over the job's form, adjustment and resolution.
 */
#include "printrun/mergeprinter.h"

namespace designers {

std::vector<QRect> MergePrinter::SLOTS() {
  return printing::shiftedSlots(form(), adjustment(), resolution(), VERTRES());
}

}  // namespace designers
