#pragma once
// ZELDIB: owns one global memory block holding a packed DIB (header, colour table,
// pixels). SIZE reads the header: a 40-byte header's signed width and height (a
// top-down DIB reports a negative height), a 12-byte core header's 16-bit ones.

#include "twain/globalmem.h"
#include "utilities/gui/zelimage.h"

namespace utilities {

class ZELDIB : public ZELIMAGE {
 public:
  explicit ZELDIB(twain::HGLOBAL dib = nullptr) : ZELIMAGE(quintptr(dib)) {}
  ~ZELDIB() override { ZELDIB::DESTROY(); }
  twain::HGLOBAL block() const { return reinterpret_cast<twain::HGLOBAL>(handle_); }
  QSize SIZE() const override;
  ZELDIB& DESTROY() override;
};

}  // namespace utilities
