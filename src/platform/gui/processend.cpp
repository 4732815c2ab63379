/*
 * Counts threads inside libraries across the process, and ends it early while any remain inside.
 */
#include "gui/processend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace gui {

namespace {
std::atomic<int>& inside() {
  static std::atomic<int> n{0};
  return n;
}
}  // namespace

void enterForeignCode() { ++inside(); }
void leaveForeignCode() { --inside(); }
int threadsInForeignCode() { return inside().load(); }

int endOfProcess(int code) {
  if (threadsInForeignCode() == 0) return code;
  // _Exit skips the exit handlers and stream flushing, so output is flushed first.
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace gui
