#pragma once
// The number map of a numbered print run: one {ticket number, sheet} entry per ticket,
// in print order, consecutive or for booklets.

#include <optional>
#include <vector>
#include "designers/tickets/print/numberentry.h"

namespace designers::tickets {

using NUMBERMAP = std::vector<NumberEntry>;

// The most copies a printed sheet holds: a form has at most ten positions, and the tall
// raffle sheet prints its eight twice.
inline constexpr int kMostPerSheet = 16;

// `count` tickets from `start`, `perSheet` to a sheet (outside 1..kMostPerSheet counts as 1;
// a form's own copies per sheet are already 1..10, see copiesPerSheet).
// Consecutive: every sheet holds the next numbers. Booklets: slot i of sheet g holds
// start + (g - 1) + k(i - 1), k = count / perSheet rounded up, so the sheets cut apart
// give one booklet per slot; a slot whose number lies beyond the run ends the sheet.
NUMBERMAP NUMMAP(int count, int start, bool consecutive, int perSheet);

// The pages a reprint prints: from map entry `first` (1-based) on, `pages` sheets of the
// map, each page taking exactly one sheet of the map in its slots and leaving the slots
// that sheet does not fill empty. Stops at the end of the map.
std::vector<std::vector<std::optional<int>>> REPRINTPAGES(const NUMBERMAP& map, int first, int pages, int perSheet);

}  // namespace designers::tickets
