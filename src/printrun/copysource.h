#pragma once
// CopySource: what a print run prints. It says how many copies the run has, where each
// stands on its sheet and what each shows beside the layout (its ticket number, its bingo
// boards, its address). The one print loop asks it for copy after copy; a kind with copies
// of its own kind of content gives its own source.

#include "render/copycontext.h"
#include "printrun/copyplace.h"

namespace designers {

class CopySource {
 public:
  virtual ~CopySource() = default;
  // The copies of the run.
  virtual int count() const = 0;
  // Fills in what copy `copy.copy` (0-based in the run) shows beside the layout. FALSE when
  // it cannot be printed (the source has said why): the run ends before it.
  virtual bool prepare(CopyContext& /*copy*/) { return true; }
  // The copies made ready so far are drawn (said at the end of each sheet, and where a job
  // stops): what they took is theirs for good. FALSE, after saying why, when that cannot be
  // kept: the run ends there.
  virtual bool drawn() { return true; }
  // Where copy `copy` stands, on sheets of `perSheet` slots: by default the copies fill every
  // slot in order, sheet after sheet.
  virtual CopyPlace place(int copy, int perSheet) const {
    const int k = perSheet < 1 ? 1 : perSheet;
    return {copy / k, copy % k};
  }
  // TRUE when each sheet goes to a printer as a job of its own unless jobs may be spooled
  // (a run that hands out numbers, boards or addresses); FALSE: one job holds the run.
  virtual bool sheetJobs() const { return false; }
  // TRUE for a run of merged copies, each with its address: they take the kind's placement
  // of merged copies.
  virtual bool merges() const { return false; }
};

}  // namespace designers
