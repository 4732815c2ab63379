/*
 * Lets a brush object take another handle in place of its own.
 */
#include "gui/brush.h"

namespace gui {

BRUSH& BRUSH::FROMHANDLE(HBRUSH handle) {
  handle_ = std::move(handle);
  return *this;
}

}  // namespace gui
