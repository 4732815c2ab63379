#pragma once

#include "printrun/mergeprinter.h"

#include <QRect>
#include <vector>

namespace designers {

// Merged labels: one address a label, top row first, as many labels a sheet as the form
// says (1 to 30, else 1); the sheet's positions after the last address stay empty.
class LMPRINTER : public MergePrinter {
 public:
  using MergePrinter::MergePrinter;

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
