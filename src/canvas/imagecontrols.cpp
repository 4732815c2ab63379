#include "canvas/imagecontrols.h"

#include "canvas/imagedraw.h"

#include <QPainter>
#include <cmath>

namespace canvas {
namespace {
void setUp(QFrame& control, const QRect& geometry, quint32 style) {
  if (style & imaging::WS_BORDER) {
    control.setFrameStyle(QFrame::Box | QFrame::Plain);
    control.setLineWidth(1);
  }
  control.setGeometry(geometry);
  if (style & imaging::WS_DISABLED) control.setEnabled(false);
}

// The painter's origin moved to the client area's top-left corner.
void toClient(QPainter& painter, const QRect& client) {
  painter.setClipRect(client);
  painter.translate(client.topLeft());
}
}  // namespace

ICONTROL::ICONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style, imagelib::Handle image)
    : QFrame(owner), id_(id), owner_(owner), bitmap_(image) {
  setUp(*this, geometry, style);
}

void ICONTROL::DRAW(QPainter& dc) {
  if (bitmap_) STRETCHDIBPTR(dc, 0, 0, width(), height(), bitmap_);
}

void ICONTROL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  toClient(painter, contentsRect());
  DRAW(painter);
}

ISCONTROL::ISCONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style) : QFrame(owner), id_(id) {
  setUp(*this, geometry, style);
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
  const double s = rw < rh ? double(width() - cx_) / iw : double(height() - cy_) / ih;
  if (s <= 0) return {};
  // However long or tall, the picture keeps at least one pixel across.
  return QSize(std::max(1, int(std::lround(iw * s))), std::max(1, int(std::lround(ih * s))));
}

void ISCONTROL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  toClient(painter, contentsRect());
  const QSize size = drawSize();
  if (!size.isEmpty()) STRETCHDIBPTR(painter, 0, 0, size.width(), size.height(), bitmap_);
}

}  // namespace canvas
