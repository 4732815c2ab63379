#pragma once

namespace designers {

// Where a copy stands: its sheet of the run and its slot on that sheet (both 0-based).
struct CopyPlace {
  int sheet = 0;
  int slot = 0;
};

}  // namespace designers
