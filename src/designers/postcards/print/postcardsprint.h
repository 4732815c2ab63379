#pragma once
// How post cards print, with no window: the shifted rule (POPRINTER), merged copies by the
// merge printer, their text blocks with each copy's address in place of the merge tokens.

#include "printrun/kindprint.h"

namespace designers {

KindPrint postcardsPrint();

}  // namespace designers
