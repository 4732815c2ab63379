#pragma once
// BoardRun: the boards of one print run, with no window. Before each printed copy is drawn,
// every card of the layout takes the next board of the working pool, the cards in slot
// order, so no two cards are alike; once a sheet's copies are drawn their boards are spent
// in the pool. It asks nothing: opening the pool gives back the pool's state, and the caller
// decides with the user what to do about a pool in use, damaged, short or missing.

#include <QString>

#include "bingo/boardpool.h"
#include "layouts/layoutslots.h"
#include "render/copycontext.h"

class QObject;

namespace bingo {
class BingoSet;
}

namespace designers {

class BoardRun {
 public:
  explicit BoardRun(const bingo::BingoSet& set);

  // The layout's bingo cards.
  static int GETNUMBOARDS(const layouts::LayoutSlots& layout);

  // Opens the working pool for this print alone: its state, Ready when the run may take
  // boards from it.
  bingo::PoolState openPool() { return pool_.open(); }
  void closePool() { pool_.close(); }
  // Ends the run: the pool closes, the boards taken and not spent stay in it.
  void end();
  bool running() const { return pool_.isOpen(); }

  // Takes the boards of one copy (the kind's per-copy step) into the copy, by the slot
  // number of each card, and marks the copy with the number of boards taken before it.
  // FALSE, after the warning to `owner`, when the pool runs out: the copy's cards then stay
  // without a board.
  bool takeForCopy(const layouts::LayoutSlots& layout, CopyContext& copy, QObject* owner);
  // The copies taken for are drawn: their boards are spent in the pool, all in one write.
  // FALSE, after the warning to `owner`, when the pool cannot be written: nothing more is
  // printed.
  bool spendDrawn(QObject* owner);

  const bingo::BingoSet& set() const { return set_; }
  qint64 remaining() const { return pool_.remaining(); }
  // The pool ran out (or turned out damaged) during this run.
  bool spent() const { return spent_; }

 private:
  const bingo::BingoSet& set_;
  bingo::BoardPool pool_;
  bool spent_ = false;
  int boardsBefore_ = 0;
  int boardsTaken_ = 0;  // by the copy last taken for
};

}  // namespace designers
