#pragma once
// ZELBITMAP: owns one picture of the image library (the program's bitmaps).

#include "imagelib/imagelib.h"
#include "utilities/gui/zelimage.h"

namespace utilities {

class ZELBITMAP : public ZELIMAGE {
 public:
  explicit ZELBITMAP(imagelib::Handle bitmap = 0) : ZELIMAGE(bitmap) {}
  ~ZELBITMAP() override { ZELBITMAP::DESTROY(); }
  QSize SIZE() const override;
  ZELBITMAP& DESTROY() override;
};

}  // namespace utilities
