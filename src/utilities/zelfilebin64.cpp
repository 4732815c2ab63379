/*
 * Large-file variant of ZELFILEBIN. Positioning goes straight to lseek through SEEK64, recording 6
 * when closed or 25 on a failed move. UPDATESIZE_ keeps the size in RFILESIZE, which SIZE reports.
 */
#include "utilities/zelfilebin64.h"

#include <unistd.h>

namespace utilities {

void SPLITLARGEINT(int64_t n, uint32_t& low, int32_t& high) {
  // Example: 0x100000002 gives low 2 and high 1; -1 gives low 0xFFFFFFFF and high -1.
  const uint64_t bits = static_cast<uint64_t>(n);
  low = static_cast<uint32_t>(bits & 0xFFFFFFFFu);
  high = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
}

int64_t ZELFILEBIN64::SEEK64(int64_t offset, uint32_t origin) {
  if (!ISOPEN()) {
    NERROR = 6;
    return 0;
  }
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(int(HFILE), off_t(offset), whence);
  if (at < 0) {
    NERROR = 25;
    // Unlike the base SEEK, a failure returns -1 rather than the current position, and
    // lastFileError_ is not touched.
    return -1;
  }
  return at;
}

int64_t ZELFILEBIN64::FTELL64() { return SEEK64(0, 1); }

int64_t ZELFILEBIN64::TELL() {
  if (!ISOPEN()) {
    NERROR = 6;
    return 0;
  }
  return FTELL64();
}

int64_t ZELFILEBIN64::SEEK(int64_t offset, uint32_t origin) { return SEEK64(offset, origin); }
int64_t ZELFILEBIN64::GOTOP() { return SEEK64(0, 0); }
int64_t ZELFILEBIN64::GOTO(int64_t position) { return SEEK64(position, 0); }
int64_t ZELFILEBIN64::GOBOTTOM() { return SEEK64(0, 2); }
int64_t ZELFILEBIN64::SIZE() { return RFILESIZE; }

int64_t ZELFILEBIN64::UPDATESIZE_() {
  const int32_t keep = NERROR;
  const int64_t at = POSITION();
  // The seeks leave NERROR as it was before, because it is restored after them.
  RFILESIZE = GOBOTTOM();
  GOTO(at);
  NERROR = keep;
  return RFILESIZE;
}

}  // namespace utilities
