#pragma once
// How envelopes print, with no window: the inset rule, merged copies by the merge printer,
// their text blocks with each copy's address in place of the merge tokens.

#include "printrun/kindprint.h"

namespace designers {

KindPrint envelopesPrint();

}  // namespace designers
