#pragma once

#include "merge/mergelist.h"
#include "merge/mergesource.h"

#include <array>
#include <utility>

namespace merge {

// The selected items of a list as a merge source. It shares the list's items until the list
// changes and makes each record when asked; a record stays valid while the next 63 are
// asked for, which covers a print run that takes them one after another.
class MergeListSource : public MergeSource {
 public:
  int count() const override { return int(rows_.size()); }
  const MergeRecord& record(int i) const override;

 private:
  friend class MergeList;
  QList<MergeList::Item> items_;  // the list's items as they were
  QList<int> rows_;               // the selected ones among them, in list order
  static constexpr int kKept = 64;
  mutable std::array<std::pair<int, MergeRecord>, kKept> made_{};
};

}  // namespace merge
