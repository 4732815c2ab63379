#pragma once
// Run-time settings made once at start.

namespace gui {

struct RunTime {
  bool century = false;      // dates shown with four-digit years
  int epoch = 1900;          // two-digit years are read in the hundred years from here
};

RunTime& runTime();

}  // namespace gui
