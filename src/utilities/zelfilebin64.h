#pragma once
// ZELFILEBIN64: the file object for files past 2 GiB. Every move passes the whole 64-bit
// distance and returns the whole 64-bit position, whatever size was measured before.

#include "utilities/zelfilebin.h"

namespace utilities {

// The two 32-bit halves of n's 64-bit two's complement: low (bits 0-31) and high
// (bits 32-63, signed).
void SPLITLARGEINT(int64_t n, uint32_t& low, int32_t& high);

class ZELFILEBIN64 : public ZELFILEBIN {
 public:
  using ZELFILEBIN::ZELFILEBIN;
  using ZELFILEBIN::POSITION;

  int64_t SIZE() override;  // the size measured at the last open, create or write; kept after CLOSE
  int64_t GOBOTTOM() override;
  int64_t GOTO(int64_t position) override;
  int64_t GOTOP() override;
  int64_t SEEK(int64_t offset, uint32_t origin = 0) override;
  int64_t TELL() override;  // 0 with code 6 when no file is open

  // The new position; -1 with code 25 when the system refuses the move, 0 with code 6
  // when no file is open. Leaves the error code alone on success.
  virtual int64_t SEEK64(int64_t offset, uint32_t origin = 0);
  virtual int64_t FTELL64();
  // The size above which the original 32-bit seeks needed a high word.
  int64_t I64EXP() const { return 2147483647; }

 protected:
  int64_t UPDATESIZE_() override;

  int64_t RFILESIZE = 0;
};

}  // namespace utilities
