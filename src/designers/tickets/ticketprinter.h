#pragma once
// TICKETPRINTER: the printer of one job of a numbered print run. Each page takes the
// run's next sheet and plays a fresh recording of every copy on it into its slot by
// the ticket sheet rule. Without spooling a job prints one sheet and the print command
// starts the next job while the run has sheets left; spooled, one job prints them all.
// Cancel, or a copy that cannot be drawn, ends the whole run.

#include <functional>
#include <memory>

#include "designers/common/designerprinter.h"
#include "designers/tickets/numberedrun.h"

namespace designers {

class TICKETPRINTER : public DESIGNERPRINTER {
 public:
  // A fresh recording of `copy`, the job's copy number `index` (0-based); none when it
  // could not be made.
  using TicketRecorder = std::function<std::unique_ptr<draw::RECORDING>(const tickets::TICKETCOPY& copy, int index)>;

  TICKETPRINTER(print::PRINTINGDEVICE& device, const PrintSetup& setup, int perSheet, tickets::NUMBEREDRUN& run,
                bool spooled, TicketRecorder recorder);

  // Copies played into their slots by this job.
  int copiesPlayed() const { return played_; }

  static constexpr const char* kFailedCaption = "Print Tickets";
  static constexpr const char* kFailedText =
      "A ticket could not be drawn, so printing has stopped. The tickets printed so far are complete.";

 protected:
  std::vector<QRect> SLOTS() override;
  bool PRINTEREXPOSE(int page) override;

 private:
  int perSheet_;
  tickets::NUMBEREDRUN& run_;
  bool spooled_;
  TicketRecorder recorder_;
  int played_ = 0;
};

}  // namespace designers
