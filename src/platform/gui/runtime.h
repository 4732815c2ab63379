#pragma once
// Run-time settings made once at start.

namespace gui {

struct RunTime {
  bool century = false;      // dates shown with four-digit years
  int epoch = 1900;          // two-digit years are read in the hundred years from here
  bool hideDeleted = false;  // records marked deleted are hidden from every table
};

RunTime& runTime();

}  // namespace gui
