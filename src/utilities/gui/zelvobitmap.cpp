/*
 * Replaces a bitmap's handle, ignoring null and the same handle.
 */
#include "utilities/gui/zelvobitmap.h"

namespace utilities {

ZELVOBITMAP& ZELVOBITMAP::SETHANDLE(gui::HBITMAP handle) {
  if (!handle || handle == handle_) return *this;
  handle_ = std::move(handle);
  return *this;
}

}  // namespace utilities
