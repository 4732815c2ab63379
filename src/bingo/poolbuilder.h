#pragma once
// The installed board pool: made once at build time, for the loaded set, with every board
// unlike every other in each of the thirteen lines the generator checks (five rows, five
// columns, both diagonals, the four corners with the centre).
//
// The middle column has only four numbers, so it limits a pool to the 1,365 four-number
// sets of its fifteen. Each board takes one of them, and one five-number set of each other
// column that no board has taken; only the order of the numbers within their columns is
// drawn again until the rows, diagonals and corners are new too. So nearly every
// middle-column set makes a board, where the generator's thinning of random boards stops
// well short of that.

#include <QString>

namespace bingo {

class BingoSet;

// Writes the boards, in a random order numbered by SEQ, as a board table at `path`
// (replacing it), using only numbers `set` can show. The number of boards; -1 with
// `error` when the table cannot be written or a column has too few usable numbers.
// Random numbers come from the program's generator: seed it for a repeatable pool.
int buildPool(const BingoSet& set, const QString& path, QString* error = nullptr);

}  // namespace bingo
