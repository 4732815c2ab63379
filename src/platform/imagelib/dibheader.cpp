/*
 * Reads bitmap header fields from a raw byte block, with a bounds check on every access, and
 * checks a whole header before any reader relies on it. The small readers u32 and u16 give 0 past
 * the block's end, so the colour-count helpers and readDibHeader need no range checks of their
 * own. readDibHeader builds on DIBCOLORTABLESIZE to find where the pixel rows start, then checks
 * that the rows fit in the bytes given.
 */
#include "imagelib/dibheader.h"

#include <cstdlib>

namespace imagelib {
namespace {

// Little-endian fields; bytes beyond the block read as 0.
std::uint32_t u32(const uchar* p, qsizetype size, qsizetype at) {
  // The test at + 4 > size also catches a field that starts inside the block but runs past its
  // end: 4 bytes at 10 of a 12-byte block read as 0.
  if (!p || at < 0 || at + 4 > size) return 0;
  return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
         std::uint32_t(p[at + 3]) << 24;
}
std::uint16_t u16(const uchar* p, qsizetype size, qsizetype at) {
  if (!p || at < 0 || at + 2 > size) return 0;
  return std::uint16_t(p[at] | p[at + 1] << 8);
}

// Only depths of 8 bits or less carry a colour table; 16, 24 and 32 bits give 0.
std::uint32_t countForDepth(unsigned bits) {
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// The sizes of the published header versions, from the 12-byte core header up to the 124-byte one.
bool knownHeaderSize(std::uint32_t n) {
  return n == 12 || n == 40 || n == 52 || n == 56 || n == 64 || n == 108 || n == 124;
}

}  // namespace

bool DIBHASINFOHEADER(const uchar* dib, qsizetype size) { return u32(dib, size, 0) == 40; }

std::uint32_t DIBCOLORCOUNT(const uchar* dib, qsizetype size) {
  const std::uint32_t headerSize = u32(dib, size, 0);
  // Headers of 40 bytes and more keep the depth at 14 and the used-colour count at 32, while the
  // core header keeps its depth at 10. An 8-bit info header whose count is 0 gives 256 entries.
  if (headerSize >= 40) {
    const std::uint32_t used = u32(dib, size, 32);
    return used != 0 ? used : countForDepth(u16(dib, size, 14));
  }
  return countForDepth(u16(dib, size, 10));
}

std::uint64_t DIBCOLORTABLESIZE(const uchar* dib, qsizetype size) {
  const std::uint64_t entry = u32(dib, size, 0) >= 40 ? 4 : 3;
  return std::uint64_t(DIBCOLORCOUNT(dib, size)) * entry;
}

std::uint64_t dibRowBytes(std::int64_t width, int bitCount) {
  if (width <= 0 || bitCount <= 0) return 0;
  return ((std::uint64_t(width) * std::uint64_t(bitCount) + 31) / 32) * 4;
}

bool readDibHeader(const uchar* dib, qsizetype size, DibHeader& out, std::int64_t pixelOffset) {
  if (!dib || size < 12) return false;
  out = DibHeader{};
  out.headerSize = u32(dib, size, 0);
  if (!knownHeaderSize(out.headerSize) || qsizetype(out.headerSize) > size) return false;
  if (out.core()) {
    out.width = u16(dib, size, 4);
    out.height = u16(dib, size, 6);
    out.bitCount = u16(dib, size, 10);
  } else {
    out.width = std::int32_t(u32(dib, size, 4));
    out.height = std::int32_t(u32(dib, size, 8));
    out.bitCount = u16(dib, size, 14);
    out.compression = u32(dib, size, 16);
  }
  switch (out.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  // INT32_MIN is refused because its negation does not fit a 32-bit int.
  if (out.width <= 0 || out.height == 0 || out.height == INT32_MIN) return false;
  const std::int64_t rows = std::llabs(std::int64_t(out.height));
  if (out.width > kMaxSide || rows > kMaxSide || std::int64_t(out.width) * rows > kMaxPixels) return false;

  switch (out.compression) {
    case BI_RGB: break;
    // Run-length rows are accepted only bottom-up and only at their own depth.
    case BI_RLE8: if (out.bitCount != 8 || out.height < 0) return false; break;
    case BI_RLE4: if (out.bitCount != 4 || out.height < 0) return false; break;
    case BI_BITFIELDS: if (out.bitCount != 16 && out.bitCount != 32) return false; break;
    default: return false;
  }
  // Masks follow a plain 40-byte header; the later headers hold them inside.
  out.maskBytes = (out.headerSize == 40 && out.compression == BI_BITFIELDS) ? 12 : 0;
  out.colourTable = DIBCOLORTABLESIZE(dib, size);
  out.pixelOffset = std::uint64_t(out.headerSize) + out.maskBytes + out.colourTable;
  if (out.pixelOffset > std::uint64_t(size)) return false;

  // A caller's offset may leave a gap after the colour table, but it may not point into the table
  // or past the block.
  const std::uint64_t start = pixelOffset >= 0 ? std::uint64_t(pixelOffset) : out.pixelOffset;
  if (start < out.pixelOffset || start > std::uint64_t(size)) return false;
  const std::uint64_t available = std::uint64_t(size) - start;
  if (out.compression == BI_RGB || out.compression == BI_BITFIELDS) {
    // Every uncompressed row must fit. At 24 bits, 3 pixels take 12 bytes a row, so a 3 × 2
    // picture needs 24 bytes from start. Compressed data only has to hold two bytes.
    if (dibRowBytes(out.width, out.bitCount) * std::uint64_t(rows) > available) return false;
  } else if (available < 2) {
    return false;
  }
  return true;
}

}  // namespace imagelib
