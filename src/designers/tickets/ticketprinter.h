#pragma once
// TICKETPRINTER: the printer of one job of a numbered print run. Each copy stands in the
// slot of its sheet that the run's plan gives it, by the ticket sheet rule.

#include "designers/common/designerprinter.h"

namespace designers {

class TICKETPRINTER : public DESIGNERPRINTER {
 public:
  TICKETPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, int perSheet, CopyRecorder recorder);

 protected:
  std::vector<QRect> SLOTS() override;

 private:
  int perSheet_;
};

}  // namespace designers
