#pragma once
// CopyContext: what one copy of a layout is drawn with. The screen canvas draws
// with the empty context; a print job gives every copy its index in the run and
// the run's copy source fills in the rest (its ticket number, its bingo boards,
// its address).

#include <QByteArray>
#include <QString>
#include <map>

#include "bingo/bingoentry.h"
#include "designers/common/mergesource.h"

namespace designers {

struct CopyContext {
  int copy = -1;                        // 0-based in the print job; -1 on the screen
  QString number;                       // the copy's ticket number or number-map entry
  int board = -1;                       // boards the run gave out before this copy; -1 none
  std::map<int, bingo::Board> boards;   // the copy's bingo boards by the slot number of their card
  const MergeRecord* record = nullptr;  // the copy's address; none outside a merge
  QByteArray leaveOut;                  // kind letters of the objects this copy does not show

  bool onScreen() const { return copy < 0; }
};

}  // namespace designers
