/*
 * Places a widget at the rectangle toWidget gives; null widgets are ignored.
 */
#include "canvas/canvasframe.h"

#include <QWidget>

namespace canvas {

void CanvasFrame::place(QWidget* object, int x, int y, int width, int height) const {
  if (object) object->setGeometry(toWidget(x, y, width, height));
}

}  // namespace canvas
