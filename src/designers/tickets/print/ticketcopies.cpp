/*
 * Hands a numbered run's copies to the print run. Each copy index is looked up in the plan, which
 * gives its sheet, its slot and, if it has one, its number. prepare also sets which object kinds
 * the copy leaves out, by print mode.
 */
#include "designers/tickets/print/ticketcopies.h"

#include "layouts/descriptor.h"

namespace designers {

TicketCopies::TicketCopies(const tickets::NumberedRun& plan, int mode, tickets::NumberRun numbers)
    : plan_(plan), mode_(mode), numbers_(std::move(numbers)) {}

bool TicketCopies::prepare(CopyContext& copy) {
  const auto placed = plan_.at(copy.copy);
  // A copy the plan does not hold is not printed.
  if (!placed) return false;
  if (placed->copy.number) copy.number = QString::number(*placed->copy.number);
  copy.numbering = this;
  // Mode 3 leaves out kinds I, D and R; mode 2 leaves out kind N, the number fields.
  if (mode_ == 3) copy.leaveOut = "IDR";  // numbers only
  else if (mode_ == 2) copy.leaveOut = "N";
  return true;
}

CopyPlace TicketCopies::place(int copy, int perSheet) const {
  const auto placed = plan_.at(copy);
  // A copy outside the plan falls back to the base class's placement.
  return placed ? CopyPlace{placed->sheet, placed->copy.slot} : CopySource::place(copy, perSheet);
}

QString TicketCopies::numberText(int n, const layouts::Descriptor& field) const {
  return tickets::numberText(n, {field.roman(), field.randomOrder()}, numbers_);
}

}  // namespace designers
