/*
 * Reads a packed DIB's size from its header while the global block is locked, unlocking it before
 * returning, and frees the block on DESTROY.
 */
#include "utilities/gui/zeldib.h"

#include <QtEndian>

namespace utilities {

QSize ZELDIB::SIZE() const {
  const auto* p = static_cast<const uchar*>(twain::GlobalLock(block()));
  if (!p) return {0, 0};
  const std::size_t size = twain::GlobalSize(block());
  QSize result(0, 0);
  // The first 32-bit value is the header size: 40 selects signed 32-bit fields at offsets 4 and 8;
  // otherwise the 16-bit fields at offsets 4 and 6 are read.
  if (size >= 12 && qFromLittleEndian<quint32>(p) == 40 && size >= 16)
    result = QSize(qFromLittleEndian<qint32>(p + 4), qFromLittleEndian<qint32>(p + 8));
  else if (size >= 8)
    result = QSize(qFromLittleEndian<quint16>(p + 4), qFromLittleEndian<quint16>(p + 6));
  twain::GlobalUnlock(block());
  return result;
}

ZELDIB& ZELDIB::DESTROY() {
  if (handle_) twain::GlobalFree(block());
  handle_ = 0;
  return *this;
}

}  // namespace utilities
