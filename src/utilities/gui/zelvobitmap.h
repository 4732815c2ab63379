#pragma once
// ZELVOBITMAP: a bitmap object whose handle can be replaced.

#include "gui/bitmap.h"

namespace utilities {

class ZELVOBITMAP : public gui::BITMAP {
 public:
  using gui::BITMAP::BITMAP;
  // Lets go of the held bitmap and holds `handle` instead. A null handle, or the one
  // already held, changes nothing.
  ZELVOBITMAP& SETHANDLE(gui::HBITMAP handle);
};

}  // namespace utilities
