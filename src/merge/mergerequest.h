#pragma once
// MergeRequest: what a merge selection hands the designer's merge print: how many
// addresses, which ones in print order, and the print adjustment of the run.

#include "merge/mergesource.h"

namespace merge {

struct MergeRequest {
  int NCARDS = 0;  // addresses to print: addresses->count()
  int NSADJ = 0;   // scale adjustment, percent
  int NHADJ = 0;   // horizontal shift, 1/32 inch
  int NVADJ = 0;   // vertical shift, 1/32 inch
  const MergeSource* addresses = nullptr;  // in print order; valid for the call only
};

}  // namespace merge
