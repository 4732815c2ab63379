#pragma once
// MergePrinter: the printer of one job of merged copies. Each slot of a sheet takes the
// next chosen address (the merge run's copy source gives it); the sheet's slots after the
// last address stay empty. Placement is the shifted rule (copies a quarter inch off the form
// position, at full size); a kind with its own placement derives and gives SLOTS.

#include "printrun/designerprinter.h"

namespace designers {

class MergePrinter : public DesignerPrinter {
 public:
  using DesignerPrinter::DesignerPrinter;

 protected:
  std::vector<QRect> SLOTS() override;
};

}  // namespace designers
