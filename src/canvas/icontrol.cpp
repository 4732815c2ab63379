/*
 * A framed picture control that paints its border and then stretches its picture into the clipped,
 * shifted client area.
 */
#include "canvas/icontrol.h"

#include "canvas/imagecontrols.h"
#include "render/picturepaint.h"
#include <QPainter>

namespace canvas {

ICONTROL::ICONTROL(QWidget* owner, int id, const QRect& geometry, quint32 style, imagelib::Handle image)
    : QFrame(owner), id_(id), owner_(owner), bitmap_(image) {
  // Border, geometry and enabled state come from the style bits.
  setUpPictureControl(*this, geometry, style);
}

void ICONTROL::DRAW(QPainter& dc) {
  // Nothing is drawn without a picture. The stretch uses the whole widget size, and the clip cuts
  // off whatever falls past the client area.
  if (bitmap_) STRETCHDIBPTR(dc, 0, 0, width(), height(), bitmap_);
}

void ICONTROL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The frame is drawn before the painter is clipped and moved, so it stays at the widget's edge.
  drawFrame(&painter);
  paintInClient(painter, contentsRect());
  DRAW(painter);
}

}  // namespace canvas
