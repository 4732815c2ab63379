#pragma once
// CopyContext: what one copy of a layout is drawn with. The screen canvas draws
// with the empty context; a print job gives every copy its index and lets the
// kind fill in the rest (its ticket number, its bingo board, its address).

#include <QByteArray>
#include <QString>
#include <map>

#include "bingo/bingoentry.h"

#include "merge/mergesource.h"
#include "render/copynumbering.h"

namespace layouts {
class Descriptor;
}

namespace designers {

class BlockLayouts;

// Every member has its own initializer: a context is often made from its copy number alone ({0}).
struct CopyContext {
  int copy = -1;                        // 0-based in the print job; -1 on the screen
  QString number{};                     // the copy's ticket number or number-map entry
  const CopyNumbering* numbering = nullptr;  // how the run writes it; none outside a numbered run
  int board = -1;                       // the copy's bingo board; -1 none
  std::map<int, bingo::Board> boards{}; // the boards the copy's bingo cards print, by slot number
  const merge::MergeRecord* record = nullptr;  // the copy's address; none outside a merge
  QByteArray leaveOut{};                // kind letters of the objects this copy does not show
  BlockLayouts* layouts = nullptr;      // the print run's laid-out blocks; none on the screen

  bool onScreen() const { return copy < 0; }
};

}  // namespace designers
