#pragma once
// Builds a packed device-independent bitmap in a movable block, as a native
// transfer delivers it: a 40-byte BITMAPINFOHEADER, the colour table, then the
// rows bottom-up, each padded to four bytes.

#include "twain/globalmem.h"

namespace twain {

enum class DibKind {
  Rgb24,  // blue, green, red per pixel, no colour table
  Gray8,  // 256 grey levels
  Mono1,  // line art: bit 1 is black, bit 0 white, first pixel in the high bit
};

class DibBuilder {
 public:
  // Resolutions in dots per inch (0 when unknown).
  DibBuilder(int width, int height, DibKind kind, double dpiX, double dpiY);
  ~DibBuilder();
  DibBuilder(const DibBuilder&) = delete;
  DibBuilder& operator=(const DibBuilder&) = delete;

  // FALSE when the size is out of range or the memory cannot be had.
  bool ok() const { return block_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  // Row `y` counted from the top of the picture.
  unsigned char* row(int y);
  // Hands the block over; the builder keeps nothing.
  HGLOBAL release();

  // Bytes of one padded row.
  static int strideOf(int width, int bitCount);

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  unsigned char* pixels_ = nullptr;
  HGLOBAL block_ = nullptr;
};

}  // namespace twain
