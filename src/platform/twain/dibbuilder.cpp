/*
 * Lays out a packed bitmap in one movable block. The constructor works out the stride and total
 * size, writes the 40-byte header and the colour table, and records where the pixel rows begin,
 * keeping the block locked. Callers fill rows through row(). Then release() hands over the
 * unlocked block, or else the destructor frees it. A constructor that gives up leaves the handle
 * null, which ok() reports.
 */
#include "twain/dibbuilder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace twain {

namespace {
void put16(unsigned char* p, std::uint16_t v) {
  p[0] = v & 0xff;
  p[1] = v >> 8;
}
void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xff;
}
// A metre holds 1/0.0254 inches. For 300 dpi, 300 / 0.0254 + 0.5 = 11811.5, which truncates to
// 11811. An unknown resolution of 0 stays 0.
std::uint32_t pixelsPerMetre(double dpi) { return dpi > 0 ? std::uint32_t(dpi / 0.0254 + 0.5) : 0; }

// A BMP stores its sizes in 32 bits; keep well inside them.
constexpr long long maxImageBytes = 1LL << 30;
}  // namespace

// The bits of one row are rounded up to whole 32-bit words, then turned into bytes. Width 10 at 24
// bits is 240 bits, (240 + 31) / 32 = 8 words, 32 bytes. The product is taken in long long, so a
// large width times the bit count cannot overflow int.
int DibBuilder::strideOf(int width, int bitCount) { return int(((long long)width * bitCount + 31) / 32 * 4); }

DibBuilder::DibBuilder(int width, int height, DibKind kind, double dpiX, double dpiY) {
  // Out-of-range sizes return with block_ still null, so ok() is false and every other member
  // keeps its zero default.
  if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return;
  const int bitCount = kind == DibKind::Rgb24 ? 24 : kind == DibKind::Gray8 ? 8 : 1;
  const int colours = kind == DibKind::Rgb24 ? 0 : kind == DibKind::Gray8 ? 256 : 2;
  const long long stride = strideOf(width, bitCount);
  const long long imageBytes = stride * height;
  if (imageBytes > maxImageBytes) return;
  const std::size_t total = 40 + std::size_t(colours) * 4 + std::size_t(imageBytes);
  block_ = GlobalAlloc(total);
  if (!block_) return;
  // The block stays locked for the builder's whole life, so pixels_ points into it until release()
  // or the destructor.
  auto* p = static_cast<unsigned char*>(GlobalLock(block_));
  put32(p + 0, 40);
  put32(p + 4, std::uint32_t(width));
  put32(p + 8, std::uint32_t(height));  // positive: rows bottom-up
  put16(p + 12, 1);
  put16(p + 14, std::uint16_t(bitCount));
  put32(p + 16, 0);  // BI_RGB
  put32(p + 20, std::uint32_t(imageBytes));
  put32(p + 24, pixelsPerMetre(dpiX));
  put32(p + 28, pixelsPerMetre(dpiY));
  put32(p + 32, 0);  // all colours of the depth
  put32(p + 36, 0);
  unsigned char* table = p + 40;
  if (kind == DibKind::Gray8) {
    for (int i = 0; i < 256; ++i) {
      table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = std::uint8_t(i);
      table[4 * i + 3] = 0;
    }
  } else if (kind == DibKind::Mono1) {
    std::memset(table, 0xff, 3);  // entry 0 white
    table[3] = 0;
    std::memset(table + 4, 0, 4);  // entry 1 black
  }
  pixels_ = table + colours * 4;
  width_ = width;
  height_ = height;
  stride_ = int(stride);
}

DibBuilder::~DibBuilder() {
  if (block_) {
    GlobalUnlock(block_);
    GlobalFree(block_);
  }
}

// Rows are stored bottom-up, so the top row (y = 0) is the last one in memory. y must lie in
// 0..height-1.
unsigned char* DibBuilder::row(int y) { return pixels_ + std::size_t(height_ - 1 - y) * stride_; }

HGLOBAL DibBuilder::release() {
  HGLOBAL h = block_;
  // Only the builder's own lock is undone. The block itself is not freed: it now belongs to the
  // caller.
  if (h) GlobalUnlock(h);
  block_ = nullptr;
  pixels_ = nullptr;
  return h;
}

}  // namespace twain
