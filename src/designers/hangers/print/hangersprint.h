#pragma once
// How door hangers print, with no window: HAPRINTER's whole copies, and a single hanger fed
// on paper as wide as one copy.

#include "printrun/kindprint.h"

namespace designers {

// The side choice "Print Single (1-up format)".
constexpr int kHangerSingle = 2;

KindPrint hangersPrint();

}  // namespace designers
