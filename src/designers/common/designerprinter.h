#pragma once
// DESIGNERPRINTER: the printer of a designer's print job. Every sheet holds as many
// copies as the form places (by default the inset slot rule of the N-up printer; a kind
// with a rule of its own derives and gives SLOTS), each a fresh recording of its copy.

#include <QString>
#include <functional>
#include <memory>

#include "draw/recording.h"
#include "printing/nupprinter.h"

namespace designers {

// What one print job prints: its name, the form, the count and the adjustment.
struct PrintSetup {
  QString jobName;
  printing::SLOTFORM form;
  int copies = 0;
  printing::ADJUSTMENT adjustment;
  int nform = 1;
};

// A fresh recording of copy `copy` (0-based) of the layout; none leaves the slot empty.
using CopyRecorder = std::function<std::unique_ptr<draw::RECORDING>(int copy)>;

class DESIGNERPRINTER : public printing::NUPPRINTER {
 public:
  DESIGNERPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, CopyRecorder recorder);

 protected:
  std::unique_ptr<draw::RECORDING> METAGET() override;

 private:
  CopyRecorder recorder_;
};

}  // namespace designers
