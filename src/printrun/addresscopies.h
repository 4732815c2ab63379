#pragma once
// AddressCopies: the copies of a merge run, one for each chosen address in order, each with
// its address; a job a sheet unless jobs may be spooled.

#include <algorithm>

#include "printrun/copysource.h"
#include "merge/mergesource.h"

namespace designers {

class AddressCopies : public CopySource {
 public:
  // `addresses` must outlive the run.
  AddressCopies(const merge::MergeSource& addresses, int asked) : addresses_(addresses), asked_(asked) {}
  // No more copies than addresses: a copy without its address would print raw tokens.
  int count() const override { return std::clamp(asked_, 0, addresses_.count()); }
  bool prepare(CopyContext& copy) override {
    if (copy.copy < 0 || copy.copy >= count()) return false;
    copy.record = &addresses_.record(copy.copy);
    return true;
  }
  bool sheetJobs() const override { return true; }
  bool merges() const override { return true; }

 private:
  const merge::MergeSource& addresses_;
  int asked_;
};

}  // namespace designers
