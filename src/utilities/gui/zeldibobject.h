#pragma once
// ZELDIBOBJECT: a drawing object with an origin and a size that paints the packed DIB
// it owns, at its natural size when the size is 0 across or down, else stretched.

#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>

#include "utilities/gui/zeldib.h"

class QPainter;

namespace utilities {

class ZELDIBOBJECT {
 public:
  // Without a size the DIB's own size is taken.
  ZELDIBOBJECT(QPoint origin, std::optional<QSize> size, std::unique_ptr<ZELDIB> dib);
  QPoint ORIGIN() const { return origin_; }
  QSize SIZE() const { return size_; }
  const ZELDIB* dib() const { return dib_.get(); }
  // Paints into `dc` (the window's painter), the origin taken as a position in it.
  ZELDIBOBJECT& DRAW(QPainter& dc);
  // Frees the DIB; nothing is drawn afterwards.
  ZELDIBOBJECT& DESTROY();

 private:
  QPoint origin_;
  QSize size_;
  std::unique_ptr<ZELDIB> dib_;
};

}  // namespace utilities
