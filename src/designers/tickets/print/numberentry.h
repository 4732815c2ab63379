#pragma once

namespace designers::tickets {

// One number of the map and the sheet it prints on.
struct NumberEntry {
  int number = 0;
  int sheet = 0;
  bool operator==(const NumberEntry&) const = default;
};

}  // namespace designers::tickets
