#pragma once
// CardBoards: the boards of one print run. Before each printed copy is drawn, every card
// of the layout takes the next board of the working pool, the cards in slot order, so no
// two cards are alike; once a sheet's copies are drawn their boards are spent in the pool.
// Whatever the pool reports before a run (in use, damaged, too short, missing) is put to
// the user here, through the question seam; the pool itself never asks.

#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "bingo/bingoentry.h"
#include "bingo/boardpool.h"
#include "render/copycontext.h"
#include "printrun/copysource.h"
#include "layouts/layoutslots.h"

class QWidget;

namespace bingo {
class BingoSet;
}

namespace designers {

class BingoCardObject;

class CardBoards {
 public:
  explicit CardBoards(const bingo::BingoSet& set);

  // The layout's bingo cards.
  static int GETNUMBOARDS(const layouts::LayoutSlots& layout);

  // Readies a run of `copies` copies, printed `copiesPerSheet` to a sheet: the set must be
  // readable and the working pool is opened for this print alone. Where the pool cannot
  // give the boards, the user chooses (print the boards that remain, start a fresh pool
  // from the installed one, retry a pool another print holds, or print nothing). The
  // copies to print; 0 when nothing is printed, after the message that says why.
  int begin(const layouts::LayoutSlots& layout, int copies, int copiesPerSheet, QWidget* owner);
  void end();
  bool running() const { return pool_.isOpen(); }

  // Takes the boards of one copy (the kind's per-copy step) into the copy, by the slot
  // number of each card, and marks the copy with the number of boards taken before it.
  // FALSE, after the message, when the pool runs out: the copy's cards then stay without
  // a board.
  bool takeForCopy(const layouts::LayoutSlots& layout, CopyContext& copy, QWidget* owner);
  // The copies taken for are drawn: their boards are spent in the pool, all in one write.
  // FALSE, after the message, when the pool cannot be written: nothing more is printed.
  bool spendDrawn(QWidget* owner);

  qint64 remaining() const { return pool_.remaining(); }
  // The pool ran out (or turned out damaged) during this run.
  bool spent() const { return spent_; }

 private:
  // Opens the working pool, making it or replacing it with the user's consent. FALSE when
  // nothing is to print.
  bool openPool(QWidget* owner);
  // A fresh working pool from the installed one. FALSE (after the message) when it
  // cannot be made.
  bool freshPool(QWidget* owner);

  const bingo::BingoSet& set_;
  bingo::BoardPool pool_;
  bool spent_ = false;
  int boardsBefore_ = 0;
  int boardsTaken_ = 0;  // by the copy last taken for
};

}  // namespace designers
