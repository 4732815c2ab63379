/*
 * Builds a card's sample board from a bingo set and keeps the card's fonts and free spot in the
 * board's descriptors.
 */
#include "bingo/bingocard.h"

#include "bingo/bingoset.h"
#include "utilities/random.h"
#include "files/datafolder.h"

namespace bingo {

namespace {
constexpr int SampleFreeSpotSide = 140;
}

BingoCard::BingoCard(const BingoSet& set) { ASET = GETBOARD(set); }

ColumnEntries& BingoCard::SHAKE(ColumnEntries& entries) { return utilities::SHAKEARRAY(entries); }

Board BingoCard::GETBOARD(const BingoSet& set) {
  AHD = set.AHEAD;
  Board board{};
  for (int c = 1; c <= 5; ++c) {
    // Works on a copy, so shuffling leaves the set's columns untouched.
    ColumnEntries column = set.ACOL[c - 1];
    SHAKE(column);
    int row = 1;
    for (const BingoEntry& e : column) {
      if (row > 5) break;
      // Unusable entries are skipped without taking a row.
      if (!e.usable()) continue;
      // For example, in column 3 the first two usable entries fill rows 1 and 2, the third is
      // dropped for the free spot, and the next two fill rows 4 and 5.
      if (c == 3 && row == 3) {
        // The centre is the free spot: this entry is passed over.
        board[FreeSpotIndex] = freeSpotEntry(CFREE, SampleFreeSpotSide);
        ++row;
        continue;
      }
      board[boardIndex(c, row)] = e;
      ++row;
    }
  }
  return board;
}

void BingoCard::SETFONT(const layouts::FontSpec& spec) {
  CFNT = spec.text().trimmed().isEmpty() ? layouts::FontSpec::bingoDefault() : spec;
  // Each of the 25 cells gets the new font; the rest of its descriptor is kept.
  for (BingoEntry& e : ASET) e.textDescriptor = composeDescriptor(CFNT, e.textDescriptor);
}

void BingoCard::SETHFONT(const layouts::FontSpec& spec) {
  CHFNT = spec.text().trimmed().isEmpty() ? layouts::FontSpec::bingoDefault() : spec;
  for (BingoEntry& e : AHD) e.textDescriptor = composeDescriptor(CHFNT, e.textDescriptor);
}

bool BingoCard::SETFREE(const QString& name) {
  const QString n = name.trimmed();
  if (n.isEmpty() || !files::exists(files::inDataFolder(QStringLiteral("assets/") + n))) return false;
  CFREE = n;
  const BingoEntry spot = freeSpotEntry(n, SampleFreeSpotSide);
  // Only the centre's picture changes; its text descriptor stays.
  ASET[FreeSpotIndex].imageDescriptor = spot.imageDescriptor;
  ASET[FreeSpotIndex].imageFile = n;
  return true;
}

CardContent BingoCard::content(const BingoSet& set, const Board* board) const {
  return CardContent{board ? board : &ASET, &AHD, &set.AHEAD, CFNT, CHFNT};
}

}  // namespace bingo
