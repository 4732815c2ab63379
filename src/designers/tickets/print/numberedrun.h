#pragma once
// NumberedRun: which ticket number goes into which slot of each printed sheet of a
// numbered print run, and when the run is over.
//
// A run is a plan: the print run asks it for copy after copy, whatever jobs print them
// (one job a sheet, or one job for all sheets when jobs are spooled). Three plans:
//  - consecutive: the numbers start, start + 1, ... in slot order, sheet after sheet;
//  - booklets: sheet g holds start + g, start + g + S, start + g + 2S, ... (S = count /
//    copies per sheet, rounded up), so the cut piles stack into booklets of S numbers;
//    a sheet ends early rather than print a number beyond the run;
//  - a reprint from the number map: each sheet takes exactly one sheet of the map, from
//    a chosen entry on, and leaves the slots that map sheet does not fill empty, so a
//    reprinted sheet matches the sheet it replaces.
// A run may pad its last sheet with copies that carry no number.

#include <optional>
#include <vector>

#include "designers/tickets/print/numbermap.h"
#include "designers/tickets/print/ticketcopy.h"

namespace designers::tickets {

using TICKETSHEET = std::vector<TicketCopy>;

class NumberedRun {
 public:
  NumberedRun() = default;

  // `count` tickets from `start`, `perSheet` a sheet (below 1 counts as 1). With
  // `padLastSheet` the last sheet is filled up with copies without a number, once.
  static NumberedRun tickets(int start, int count, bool consecutive, int perSheet, bool padLastSheet = false);
  // The sheets of `map` from entry `first` (1-based) on, `pages` of them, `perSheet`
  // slots a sheet; the run ends where the map ends.
  static NumberedRun reprint(const tickets::NUMBERMAP& map, int first, int pages, int perSheet);

  // Every copy of the run, sheet after sheet: copy i (0-based) stands on sheet `sheet` of the
  // run as `copy`; none past the last copy.
  struct PLACED {
    int sheet = 0;
    TicketCopy copy;
  };
  int copies() const { return int(flat_.size()); }
  std::optional<PLACED> at(int i) const;
  const std::vector<TICKETSHEET>& sheets() const { return sheets_; }

 private:
  // Numbers the copies of the sheets in run order.
  void index();

  std::vector<TICKETSHEET> sheets_;
  std::vector<PLACED> flat_;
};

}  // namespace designers::tickets
