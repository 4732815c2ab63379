#pragma once

#include <QPoint>
#include <QSize>

namespace canvas {

// What a press took hold of (NRECTNUM).
enum class Grip { None = 0, Move = 1, Top = 2, Right = 3, Corner = 4, Bottom = 5, Left = 6 };

// A gesture in progress: what was taken hold of at the press.
struct DragStart {
  Grip grip = Grip::None;
  QPoint pressPoint;  // OMDPOINT
  QPoint origin;      // ODRAGORI
  QSize frameSize;    // ORECTSIZ
};

}  // namespace canvas
