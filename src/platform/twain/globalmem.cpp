/*
 * Imitates Windows-style movable memory on the heap. Each handle points to a record holding the
 * size, a lock count and zero-filled bytes. Locking only counts and hands back the bytes, and the
 * bytes never move. A process-wide atomic counter tracks blocks allocated minus blocks freed.
 */
#include "twain/globalmem.h"

#include <atomic>
#include <new>

namespace twain {

struct GlobalBlock {
  std::size_t size = 0;
  int locks = 0;
  unsigned char* bytes = nullptr;
};

namespace {
std::atomic<long>& inUse() {
  static std::atomic<long> n{0};
  return n;
}
}  // namespace

HGLOBAL GlobalAlloc(std::size_t bytes) {
  auto* b = new (std::nothrow) GlobalBlock;
  if (!b) return nullptr;
  b->size = bytes;
  // A zero-byte request still gets one byte, so a non-null pointer always means success. The
  // trailing () zero-fills the array.
  b->bytes = new (std::nothrow) unsigned char[bytes ? bytes : 1]();
  if (!b->bytes) {
    delete b;
    return nullptr;
  }
  ++inUse();
  return b;
}

void* GlobalLock(HGLOBAL h) {
  if (!h) return nullptr;
  ++h->locks;
  return h->bytes;
}

bool GlobalUnlock(HGLOBAL h) {
  if (!h || h->locks == 0) return false;
  // Returns true while other locks remain. Unlocking an unlocked block fails without changing the
  // count.
  return --h->locks > 0;
}

std::size_t GlobalSize(HGLOBAL h) { return h ? h->size : 0; }

HGLOBAL GlobalFree(HGLOBAL h) {
  if (!h) return nullptr;
  delete[] h->bytes;
  delete h;
  --inUse();
  return nullptr;
}

long globalBlocksInUse() { return inUse().load(); }

}  // namespace twain
