#pragma once

#include "draw/units.h"

namespace printing {

// The print adjustment of a print request as the printers apply it.
struct PrintAdjustment {
  double scale = 1.0;
  draw::Inches h;  // positive to the right
  draw::Inches v;  // positive upward
};

}  // namespace printing
