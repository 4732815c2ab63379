#pragma once
// One cell's content on a bingo card, and the board of 25 such cells.
//
// A bingo set gives every column a header entry and fifteen number entries; each says
// how the card shows that header or number: a text, a picture, or a text over a picture.

#include <QString>
#include <array>

#include "layouts/fontspec.h"

namespace bingo {

// Empty or only blanks.
bool isBlank(const QString& text);

struct BingoEntry {
  QString textDescriptor;   // 72 characters; 1-51 the font (replaced by the card's), 43-51 its colour
  QString text;             // the text shown in the cell
  QString imageDescriptor;  // 72 characters; 52-71 the picture's X, Y, width and height in the cell
  QString imageFile;        // file name in the image library folder
  int column = 0;           // number entries: the set column 1..5 ...
  int row = 0;              // ... and the position 1..15 in it

  // A number entry can stand on a card when it has a text or a picture.
  bool usable() const { return !isBlank(text) || !isBlank(imageDescriptor); }
  bool operator==(const BingoEntry&) const = default;
};

// The 25 cells in column order: entry 5(c-1)+r (1-based) is column c, row r; row 1 is the
// card's bottom row and entry 13 the free spot in the centre.
using Board = std::array<BingoEntry, 25>;
using HeaderEntries = std::array<BingoEntry, 5>;
using ColumnEntries = std::array<BingoEntry, 15>;

inline constexpr int FreeSpotIndex = 12;  // 0-based entry 13

// 0-based board index of column c (1..5), row r (1..5).
constexpr int boardIndex(int column, int row) { return 5 * (column - 1) + row - 1; }

// The column (1..5) of bingo number n (1..75); 0 outside that range.
constexpr int columnOfNumber(int n) { return n >= 1 && n <= 75 ? (n - 1) / 15 + 1 : 0; }

// The free-spot cell: no text, the picture `file` at X 4, Y 4 and `side` by `side`
// (140 on a sample card, 142 on a printed one).
BingoEntry freeSpotEntry(const QString& file, int side);

// A text descriptor as drawn: `font` (always its full 51 characters, so a specification that
// was stored trimmed cannot shift the old characters into its colour) followed by
// characters 52 onward of `old`.
QString composeDescriptor(const layouts::FontSpec& font, const QString& old);

}  // namespace bingo
