#pragma once

#include "printrun/placement.h"

#include <QString>

namespace designers {

class CopySource;

// What one print job prints: its name, the form, the count and the adjustment, and the part
// of its run it takes.
struct PrintSetup {
  QString jobName;
  printing::SlotForm form;
  int copies = 0;  // copies of this job, from `first` on
  printing::PrintAdjustment adjustment;
  int nform = 1;
  CopySource* source = nullptr;  // none: plain copies
  int first = 0;                       // the run's copy the job begins with
  bool sheetJob = false;               // the job prints one sheet; the next job the next
};

}  // namespace designers
