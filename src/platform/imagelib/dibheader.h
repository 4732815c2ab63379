#pragma once
// Packed device-independent bitmaps: a bitmap header, the colour table, then the
// pixel rows, as a scanner's native transfer delivers them and as a BMP file
// carries them after its 14-byte file header.
//
// Every reader here takes the block's size and treats bytes beyond it as absent,
// so a short or lying header can never make it read outside the block.

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>

namespace imagelib {

// TRUE when the header size (the first 32-bit field) is exactly 40.
bool DIBHASINFOHEADER(const uchar* dib, qsizetype size);
// Number of colour-table entries. A 12-byte core header counts by its bit depth
// (2, 16 or 256 for 1, 4 or 8 bits, else 0); any header of 40 bytes or more uses
// biClrUsed when it is not 0, else the same rule on biBitCount.
std::uint32_t DIBCOLORCOUNT(const uchar* dib, qsizetype size);
// Bytes of the colour table: three per entry after a core header, four after
// any larger header. 64-bit, so a lying biClrUsed cannot wrap around.
std::uint64_t DIBCOLORTABLESIZE(const uchar* dib, qsizetype size);

inline bool DIBHASINFOHEADER(const QByteArray& dib) {
  return DIBHASINFOHEADER(reinterpret_cast<const uchar*>(dib.constData()), dib.size());
}
inline std::uint32_t DIBCOLORCOUNT(const QByteArray& dib) {
  return DIBCOLORCOUNT(reinterpret_cast<const uchar*>(dib.constData()), dib.size());
}
inline std::uint64_t DIBCOLORTABLESIZE(const QByteArray& dib) {
  return DIBCOLORTABLESIZE(reinterpret_cast<const uchar*>(dib.constData()), dib.size());
}

// What the readers need of a header, after checking it.
struct DibHeader {
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative for top-down rows
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t maskBytes = 0;     // 12 for BI_BITFIELDS after a 40-byte header
  std::uint64_t colourTable = 0;   // bytes
  std::uint64_t pixelOffset = 0;   // from the DIB's first byte: header + masks + colour table
  bool core() const { return headerSize == 12; }
};

enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// Reads and checks the header of a packed DIB of `size` bytes: a known header
// size that lies inside the block, a bit depth of 1, 4, 8, 16, 24 or 32, a
// width and height that are neither 0 nor beyond the size limit, a colour table
// inside the block and, for uncompressed rows, every row inside the block.
// FALSE (and `out` undefined) for anything else.
// `pixelOffset` is where the rows start when a file header says so (-1: right after
// the colour table).
bool readDibHeader(const uchar* dib, qsizetype size, DibHeader& out, std::int64_t pixelOffset = -1);

// Bytes of one stored row of `width` pixels at `bitCount` bits, padded to 4 bytes.
std::uint64_t dibRowBytes(std::int64_t width, int bitCount);

// The largest picture any reader of this library will allocate, in pixels.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;
constexpr int kMaxSide = 32767;

}  // namespace imagelib
