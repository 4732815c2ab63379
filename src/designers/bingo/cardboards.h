#pragma once
// CardBoards: the boards of one print run from the bingo designer. It readies the run with
// the user: whatever the pool reports before a run (in use, damaged, too short, missing, not
// writable) is put to the user here, through the question seam; the pool and the run itself
// never ask.

#include <QString>

#include "designers/bingo/print/boardrun.h"
#include "layouts/layoutslots.h"

class QWidget;

namespace bingo {
class BingoSet;
}

namespace designers {

class CardBoards : public BoardRun {
 public:
  explicit CardBoards(const bingo::BingoSet& set);

  // Readies a run of `copies` copies, printed `copiesPerSheet` to a sheet: the set must be
  // readable and the working pool is opened for this print alone. Where the pool cannot
  // give the boards, the user chooses (print the boards that remain, start a fresh pool
  // from the installed one, retry a pool another print holds, or print nothing). The
  // copies to print; 0 when nothing is printed, after the message that says why.
  int begin(const layouts::LayoutSlots& layout, int copies, int copiesPerSheet, QWidget* owner);

 private:
  // Opens the working pool, making it or replacing it with the user's consent. FALSE when
  // nothing is to print.
  bool openPoolAsking(QWidget* owner);
  // A fresh working pool from the installed one. FALSE (after the message) when it
  // cannot be made.
  bool freshPoolAsking(QWidget* owner);
};

}  // namespace designers
