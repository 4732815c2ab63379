#pragma once
// A control's client area (inside any frame) as a box at the origin.

#include <QRect>
#include <QWidget>

namespace utilities {

inline QRect CANVASAREA(const QWidget* control) {
  return control ? QRect(QPoint(0, 0), control->contentsRect().size()) : QRect();
}

}  // namespace utilities
