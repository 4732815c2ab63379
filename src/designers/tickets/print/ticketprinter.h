#pragma once
// TicketPrinter: the printer of one job of a numbered print run. Each copy stands in the
// slot of its sheet that the run's plan gives it, by the ticket sheet rule.

#include "printrun/designerprinter.h"

namespace designers {

class TicketPrinter : public DesignerPrinter {
 public:
  TicketPrinter(print::PageDevice& device, const PrintSetup& setup, int perSheet, CopyRecorder recorder);

 protected:
  std::vector<QRect> SLOTS() override;

 private:
  int perSheet_;
};

// The printer of one job of form `formatId`'s tickets.
std::unique_ptr<printing::NupPrinter> ticketPrinter(print::PageDevice& device, const PrintSetup& setup,
                                                    const QString& formatId, CopyRecorder recorder);

}  // namespace designers
