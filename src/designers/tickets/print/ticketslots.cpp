#include "designers/tickets/print/ticketslots.h"

namespace designers::tickets {

int ticketsPerSheet(const QString& form, double nsub) {
  if (form.trimmed() == QLatin1String("T808")) return 16;
  return printing::copiesPerSheet(nsub);
}

std::vector<QRect> shiftedSlots(const printing::SlotForm& form, int perSheet, const printing::PrintAdjustment& adj,
                                draw::Dpi dpi, int vertres) {
  std::vector<QRect> rects;
  for (int i = 0; i < perSheet; ++i) {
    // Positions 1-10 of the form; the upper half of a 16-copy sheet repeats 1-8 half the
    // sheet higher, placed by the same rule so that the halves meet.
    const bool upper = i >= 8 && perSheet == 16;
    const size_t p = size_t(upper ? i - 8 : i);
    if (p >= form.X.size()) break;
    rects.push_back(printing::shiftedSlot(form.X[p], form.Y[p] + (upper ? 8.5 : 0.0), form, adj, dpi, vertres));
  }
  return rects;
}

}  // namespace designers::tickets
