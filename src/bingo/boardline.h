#pragma once

namespace bingo {

// The thirteen lines in the order the generator checks them: label and the fields B1..B25
// (1-based) of the line's cells.
struct BoardLine {
  const char* label;  // "Row1", ...
  const char* total;  // "R1 - ", ...
  const char* indexFile;
  int cells[5];
};
const BoardLine (&boardLines())[13];

}  // namespace bingo
