#pragma once
// TicketCopies: the copies of a numbered print run. Each copy takes its sheet, its slot and
// its number from the run's plan and writes the number as the run's numbering says (prefix,
// leading zeros, random order); a run of texts and pictures only, or of numbers only, leaves
// the other objects out. Each sheet is a job of its own unless jobs may be spooled.

#include "printrun/copysource.h"
#include "designers/tickets/print/numberedrun.h"
#include "designers/tickets/print/numbertext.h"

namespace designers {

class TicketCopies : public CopySource, public CopyNumbering {
 public:
  // `mode`: the print dialog's choice, 2 texts and pictures only, 3 numbers only, else all.
  // `plan` and what `numbers` points to must outlive the run.
  TicketCopies(const tickets::NumberedRun& plan, int mode, tickets::NumberRun numbers);

  int count() const override { return plan_.copies(); }
  bool prepare(CopyContext& copy) override;
  // The plan's sheet and slot: a booklet sheet may end early, a reprint leave slots empty.
  CopyPlace place(int copy, int perSheet) const override;
  bool sheetJobs() const override { return true; }

  QString numberText(int n, const layouts::Descriptor& field) const override;

 private:
  const tickets::NumberedRun& plan_;
  int mode_;
  tickets::NumberRun numbers_;
};

}  // namespace designers
