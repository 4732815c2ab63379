#pragma once
// Canvas coordinates.
//
// Stored layouts measure objects in canvas pixels from the canvas's bottom-left
// corner with Y up; Qt places widgets from the top-left with Y down. This is the
// one place that converts between the two; every canvas object is placed through it.

#include <QPoint>
#include <QRect>

namespace canvas {

class CanvasFrame {
 public:
  // A canvas `height` pixels tall (NTOPY).
  explicit CanvasFrame(int height) : height_(height) {}
  int height() const { return height_; }

  // The widget rectangle of an object whose bottom-left corner is (x, y), Y up.
  QRect toWidget(int x, int y, int width, int height) const {
    return QRect(x, height_ - y - height, width, height);
  }
  // A canvas point (Y up) as a widget point, and back.
  QPoint toWidget(QPoint canvasPoint) const { return QPoint(canvasPoint.x(), height_ - canvasPoint.y()); }
  QPoint toCanvas(QPoint widgetPoint) const { return QPoint(widgetPoint.x(), height_ - widgetPoint.y()); }
  // The bottom-left corner (Y up) and size of a widget rectangle.
  QRect toCanvas(const QRect& widgetRect) const {
    return QRect(widgetRect.x(), height_ - widgetRect.y() - widgetRect.height(), widgetRect.width(),
                 widgetRect.height());
  }
  // Gives `object` (a widget) the geometry of a stored object at (x, y), Y up. A template, so
  // the drawing below the widgets does not need them.
  template <typename WidgetPointer>
  void place(const WidgetPointer& object, int x, int y, int width, int height) const {
    if (object) object->setGeometry(toWidget(x, y, width, height));
  }

 private:
  int height_ = 0;
};

}  // namespace canvas
