#pragma once
// CopyContext: what one copy of a layout is drawn with. The screen canvas draws
// with the empty context; a print job gives every copy its index and lets the
// kind fill in the rest (its ticket number, its bingo board, its address).

#include <QByteArray>
#include <QString>

#include "designers/common/mergesource.h"

namespace designers {

struct CopyContext {
  int copy = -1;                        // 0-based in the print job; -1 on the screen
  QString number;                       // the copy's ticket number or number-map entry
  int board = -1;                       // the copy's bingo board; -1 none
  const MergeRecord* record = nullptr;  // the copy's address; none outside a merge
  QByteArray leaveOut;                  // kind letters of the objects this copy does not show

  bool onScreen() const { return copy < 0; }
};

}  // namespace designers
