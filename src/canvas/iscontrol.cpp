/*
 * Implements the ISCONTROL picture control. Construction applies geometry and style and records
 * the border thickness, PBITMAP stores a picture handle and schedules a repaint, and paintEvent
 * draws the frame and then stretches the picture to drawSize at the client origin.
 */
#include "canvas/iscontrol.h"

#include "canvas/imagecontrols.h"
#include "render/picturepaint.h"
#include <QPainter>
#include <cmath>

namespace canvas {

ISCONTROL::ISCONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style) : QFrame(owner), id_(id) {
  setUpPictureControl(*this, geometry, style);
  // Measured once here, so a later frame change does not update CX and CY.
  cx_ = width() - contentsRect().width();
  cy_ = height() - contentsRect().height();
}

imagelib::Handle ISCONTROL::PBITMAP(imagelib::Handle image) {
  bitmap_ = image;
  update();
  return bitmap_;
}

QSize ISCONTROL::drawSize() const {
  const int iw = imagelib::width(bitmap_), ih = imagelib::height(bitmap_);
  if (iw <= 0 || ih <= 0) return {};
  const double rh = double(height()) / ih, rw = double(width()) / iw;
  // The tighter axis is judged on the whole window, but the scale is taken from the client size: a
  // 200x100 picture in a 102x102 control with cx_ 2 gives rw 0.51 < rh 1.02, so s = 100/200 = 0.5
  // and a 100x50 draw.
  const double s = rw < rh ? double(width() - cx_) / iw : double(height() - cy_) / ih;
  if (s <= 0) return {};
  // However long or tall, the picture keeps at least one pixel across.
  return QSize(std::max(1, int(std::lround(iw * s))), std::max(1, int(std::lround(ih * s))));
}

void ISCONTROL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  paintInClient(painter, contentsRect());
  const QSize size = drawSize();
  if (!size.isEmpty()) STRETCHDIBPTR(painter, 0, 0, size.width(), size.height(), bitmap_);
}

}  // namespace canvas
