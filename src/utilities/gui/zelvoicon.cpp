/*
 * Replaces an icon's handle, ignoring null and the same handle.
 */
#include "utilities/gui/zelvoicon.h"

namespace utilities {

ZELVOICON& ZELVOICON::SETHANDLE(gui::HICON handle) {
  if (!handle || handle == handle_) return *this;
  handle_ = std::move(handle);
  return *this;
}

}  // namespace utilities
