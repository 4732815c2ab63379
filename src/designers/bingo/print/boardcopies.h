#pragma once

#include "designers/bingo/print/boardrun.h"
#include "layouts/layoutslots.h"
#include "printrun/copysource.h"

class QObject;

namespace designers {

// The copies of a bingo print run: each takes the boards of its cards from the run's pool
// (begun for `copies` copies); a copy the pool has no boards for is not printed, as its
// cards would have no numbers. A job a sheet. What stops the run is told to `owner`.
class BoardCopies : public CopySource {
 public:
  BoardCopies(BoardRun& boards, const layouts::LayoutSlots& layout, int copies, QObject* owner = nullptr)
      : boards_(boards), layout_(layout), copies_(copies), owner_(owner) {}
  int count() const override { return copies_; }
  bool prepare(CopyContext& copy) override { return boards_.takeForCopy(layout_, copy, owner_); }
  bool drawn() override { return boards_.spendDrawn(owner_); }
  bool sheetJobs() const override { return true; }

 private:
  BoardRun& boards_;
  const layouts::LayoutSlots& layout_;
  int copies_;
  QObject* owner_;
};

}  // namespace designers
