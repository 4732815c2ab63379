#pragma once

#include <array>

namespace printing {

// The geometry of a form that places its copies (format-array entries 1-20, 24-26).
struct SlotForm {
  std::array<double, 10> X{};  // copy i's left edge from the printable area's left, inches
  std::array<double, 10> Y{};  // copy i's bottom edge above the printable area's bottom, inches
  double SUBW = 0;             // copy width, inches
  double SUBH = 0;             // copy height, inches
  double NSUB = 0;             // copies per sheet as the form holds it
};

}  // namespace printing
