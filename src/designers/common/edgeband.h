#pragma once
// The edge band: a light-grey guide a quarter inch of the copy wide inside the canvas
// edges, painted on the screen only, so that nothing important is placed where the
// printer may not reach.

#include <QVariant>

class QPainter;

namespace designers {

// A quarter inch of the copy in canvas pixels, to three decimals, for a canvas `canvasWidth`
// wide that shows a copy `copyWidth` inches wide (the format array's SUBW); 0 when that is
// not a positive number. Each kind makes its band a whole number of pixels from it.
double edgeBandWidth(int canvasWidth, const QVariant& copyWidth);

// Paints the band `band` pixels wide along the four edges of a `width` x `height` canvas.
void paintEdgeBand(QPainter& dc, int width, int height, int band);

}  // namespace designers
