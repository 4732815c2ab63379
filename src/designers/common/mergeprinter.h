#pragma once
// MERGEPRINTER: the printer of one job of merged copies. Each slot of a sheet takes the
// next chosen address (its recording comes from the merge run's recorder); the sheet's
// slots after the last address stay empty. Without the spool preference a job prints one
// sheet and the merge run starts the next job; with it one job holds every sheet.
// Placement is the shifted rule (copies a quarter inch off the form position, at full
// size); a kind with its own placement derives and gives SLOTS.

#include "designers/common/designerprinter.h"

namespace designers {

class MERGEPRINTER : public DESIGNERPRINTER {
 public:
  // `spool`: every sheet in this one job.
  MERGEPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder, bool spool);

 protected:
  std::vector<QRect> SLOTS() override;
  bool PRINTEREXPOSE(int page) override;

 private:
  bool spool_;
};

}  // namespace designers
