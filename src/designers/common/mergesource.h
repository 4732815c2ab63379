#pragma once
// The designers read merge addresses through the merge library's one interface.

#include "merge/mergesource.h"

namespace designers {

using MergeRecord = merge::MergeRecord;
using MergeSource = merge::MergeSource;
using MemoryMergeSource = merge::MemoryMergeSource;

}  // namespace designers
