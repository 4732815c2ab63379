/*
 * Gives every caller the one RunTime, made on the first call.
 */
#include "gui/runtime.h"

namespace gui {

RunTime& runTime() {
  static RunTime r;
  return r;
}

}  // namespace gui
