#pragma once
// How bookmarks print, with no window: the inset slot rule of every kind and their own job name.

#include "printrun/kindprint.h"

namespace designers {

KindPrint bookmarksPrint();

}  // namespace designers
