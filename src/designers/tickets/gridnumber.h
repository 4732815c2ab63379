#pragma once

#include <QPoint>
#include <QString>

namespace designers::tickets {

// One number the grid shows on the canvas.
struct GridNumber {
  QString text;
  QPoint topLeft;  // device point: y downward from the canvas top
};

}  // namespace designers::tickets
