/*
 * Holds the single process-wide UtilityWindows table, made on first use.
 */
#include "shell/utilitywindows.h"

namespace shell {

UtilityWindows& utilityWindows() {
  static UtilityWindows w;
  return w;
}

}  // namespace shell
