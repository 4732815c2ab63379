#pragma once
// Where the engine's locks lie in a table file: far beyond any real table, so they never
// touch data. Records at kLockBase + record number, the file lock over the whole record
// range, the header (append and memo allocation) at kLockBase itself, and the open mode
// one byte of its own above the record range, with the claim's mark beside it.

#include <sys/types.h>

namespace db::lockoffsets {

constexpr off_t kLockBase = 1000000000LL;
constexpr off_t kLockSpan = 1000000000LL;
constexpr off_t kOpenByte = 3000000000LL;
// Held beside the open byte by a claim (a restore replacing the table), so one refused the
// table can tell a restore from another user.
constexpr off_t kClaimByte = kOpenByte + 1;

}  // namespace db::lockoffsets
