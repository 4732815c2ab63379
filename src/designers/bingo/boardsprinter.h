#pragma once
// BoardsPrinter: the printer of a layout with bingo cards. Its copies sit where the form
// puts them, a quarter inch further left and lower, at the full copy size. Each copy's
// boards come with it from the run's copy source.

#include "printrun/designerprinter.h"

namespace designers {

class BoardsPrinter : public DesignerPrinter {
 public:
  BoardsPrinter(print::PageDevice& device, const PrintSetup& setup, CopyRecorder recorder)
      : DesignerPrinter(device, setup, std::move(recorder), SlotRule::Shifted) {}
};

}  // namespace designers
