#pragma once
// BITMAP: a bitmap object holding one shared bitmap handle. Whoever holds the handle
// keeps the picture alive, so an object that lets go of it frees it only when nobody
// else still holds it.

#include <QImage>
#include <QPixmap>
#include <memory>

namespace gui {

using HBITMAP = std::shared_ptr<QPixmap>;

// Load options of a picture read into a bitmap.
enum : unsigned {
  LR_DEFAULTCOLOR = 0x0,
  LR_MONOCHROME = 0x1,       // black and white
  LR_LOADTRANSPARENT = 0x20, // the colour of the first pixel becomes the window colour
};

class BITMAP {
 public:
  explicit BITMAP(HBITMAP handle = {}) : handle_(std::move(handle)) {}
  // One of the program's own pictures, made as the load options say and stretched to
  // width x height; a width or height of 0 keeps the picture's own.
  BITMAP(const QImage& picture, unsigned loadOption, int width = 0, int height = 0);
  virtual ~BITMAP() = default;

  const HBITMAP& HANDLE() const { return handle_; }
  QSize SIZE() const { return handle_ ? handle_->size() : QSize(0, 0); }
  // Picture `index` (from 0) of a strip of `cell`-sized pictures side by side, as a
  // tool bar takes its button pictures; a null pixmap outside the strip.
  QPixmap PICTURE(int index, QSize cell = QSize(16, 16)) const;

 protected:
  HBITMAP handle_;
};

}  // namespace gui
