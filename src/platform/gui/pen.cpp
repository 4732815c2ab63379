/*
 * Swaps the shared pen handle a PEN holds, returning the PEN.
 */
#include "gui/pen.h"

namespace gui {

PEN& PEN::FROMHANDLE(HPEN handle) {
  handle_ = std::move(handle);
  return *this;
}

}  // namespace gui
