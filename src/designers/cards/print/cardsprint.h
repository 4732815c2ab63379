#pragma once
// How business cards print, with no window: whole perforated sheets by the shifted rule (BCPRINTER).

#include "printrun/kindprint.h"

namespace designers {

KindPrint cardsPrint();

}  // namespace designers
