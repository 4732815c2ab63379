#pragma once
// MergePrinter: the printer of one job of merged copies. Each slot of a sheet takes the
// next chosen address (the merge run's copy source gives it); the sheet's slots after the
// last address stay empty. Placement is the shifted rule (copies a quarter inch off the form
// position, at full size); a kind with its own placement derives and gives SLOTS.

#include "printrun/designerprinter.h"

namespace designers {

class MergePrinter : public DesignerPrinter {
 public:
  MergePrinter(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder)
      : DesignerPrinter(device, setup, std::move(recorder), SlotRule::Shifted) {}
};

}  // namespace designers
