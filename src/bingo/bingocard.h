#pragma once
// What a bingo card object holds, apart from its window: its two fonts, its free-spot
// picture and the sample board it shows while the layout is designed.
//
// The sample board is drawn at random from the loaded set when the card is made and then
// kept: fonts and free spot change, the numbers do not. The random numbers come from the
// program's one generator; making a card does not reseed it.

#include <QString>

#include "bingo/bingoentry.h"
#include "layouts/fontspec.h"
#include "bingo/cardcontent.h"

namespace bingo {

class BingoSet;

class BingoCard {
 public:
  layouts::FontSpec CFNT;   // numbers font; blank until SETFONT
  layouts::FontSpec CHFNT;  // header font; blank until SETHFONT
  QString CFREE;            // free-spot picture in the image library folder; empty until SETFREE
  HeaderEntries AHD;        // the headers copied from the set when the sample board was built
  Board ASET;               // the sample board

  // A new card: its sample board from `set`.
  explicit BingoCard(const BingoSet& set);

  // A new sample board from the set's columns; refreshes AHD. Each column is shuffled and
  // its usable entries fill the column from the bottom row up; in the middle column the
  // entry that would reach the centre gives way to the free spot. A column with fewer than
  // five usable entries leaves its upper cells empty.
  Board GETBOARD(const BingoSet& set);
  // Shuffles the first 15 entries in place (16 to 65 exchanges).
  static ColumnEntries& SHAKE(ColumnEntries& entries);

  // A blank specification stands for 72-point bold Times New Roman in black.
  void SETFONT(const layouts::FontSpec& spec);
  void SETHFONT(const layouts::FontSpec& spec);
  // Takes `name` when the image library folder holds it; TRUE when taken. Otherwise the
  // card keeps its free spot.
  bool SETFREE(const QString& name);

  // The card with `board` (its own sample board when null) as drawn, with its fonts and
  // headers and the set's header pictures.
  CardContent content(const BingoSet& set, const Board* board = nullptr) const;
};

}  // namespace bingo
