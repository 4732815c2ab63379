#pragma once
// ZELVOICON: an icon object whose handle can be replaced.

#include "gui/icon.h"

namespace utilities {

class ZELVOICON : public gui::ICON {
 public:
  using gui::ICON::ICON;
  // Lets go of the held icon and holds `handle` instead. A null handle, or the one
  // already held, changes nothing.
  ZELVOICON& SETHANDLE(gui::HICON handle);
};

}  // namespace utilities
