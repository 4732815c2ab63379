#include "utilities/gui/zeldibobject.h"

#include "utilities/gui/dibdraw.h"

namespace utilities {

ZELDIBOBJECT::ZELDIBOBJECT(QPoint origin, std::optional<QSize> size, std::unique_ptr<ZELDIB> dib)
    : origin_(origin), dib_(std::move(dib)) {
  size_ = size ? *size : (dib_ ? dib_->SIZE() : QSize(0, 0));
}

ZELDIBOBJECT& ZELDIBOBJECT::DRAW(QPainter& dc) {
  if (!dib_) return *this;
  const QList<QRgb> palette = DIBCREATEPALETTE(dib_->block());
  // A negative size (a top-down DIB's own height) is drawn at its magnitude.
  DIBDRAW(dc, dib_->block(), origin_.x(), origin_.y(), palette.isEmpty() ? nullptr : &palette,
          quint32(qAbs(size_.width())), quint32(qAbs(size_.height())));
  return *this;
}

ZELDIBOBJECT& ZELDIBOBJECT::DESTROY() {
  dib_.reset();
  return *this;
}

}  // namespace utilities
