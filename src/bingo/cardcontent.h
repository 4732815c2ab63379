#pragma once

#include "bingo/bingoentry.h"
#include "layouts/fontspec.h"

namespace bingo {

// What one card is drawn from.
struct CardContent {
  const Board* board = nullptr;                 // the 25 cells
  const HeaderEntries* headerTexts = nullptr;   // the card's own copy of the headers (texts)
  const HeaderEntries* headerImages = nullptr;  // the loaded set's headers (pictures)
  layouts::FontSpec numbersFont;
  layouts::FontSpec headerFont;
};

}  // namespace bingo
