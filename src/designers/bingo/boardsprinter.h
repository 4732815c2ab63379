#pragma once
// BoardsPrinter: the printer of a layout with bingo cards. Its copies sit where the form
// puts them, a quarter inch further left and lower, at the full copy size. Each copy's
// boards come with it from the run's copy source.

#include "printrun/designerprinter.h"

namespace designers {

class BoardsPrinter : public DesignerPrinter {
 public:
  using DesignerPrinter::DesignerPrinter;

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
