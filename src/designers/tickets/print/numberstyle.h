#pragma once

namespace designers::tickets {

// What a number field's descriptor asks of its figures (characters 74 and 75).
struct NumberStyle {
  bool roman = false;   // "R" at 74
  bool random = false;  // "R" at 75
};

}  // namespace designers::tickets
