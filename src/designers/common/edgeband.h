#pragma once
// The edge band: a light-grey strip a quarter inch of the copy wide along the four edges
// of a canvas, marking what a printer may not reach or a cutter may trim. A screen aid:
// painted under the objects, never recorded for print.

#include <QVariant>
#include <optional>

class QPainter;

namespace designers {

// The band's width in canvas pixels for a canvas `nendx` wide whose copy is `copyWidth`
// inches wide (format entry 25): NENDX / SUBW / 4 to three decimals, whole pixels. None
// when the copy width is no number or 0: the form has not been loaded.
std::optional<int> edgeBandWidth(int nendx, const QVariant& copyWidth);

// The band `width` pixels wide inside the edges of a canvas `nendx` x `ntopy`.
void paintEdgeBand(QPainter& dc, int nendx, int ntopy, int width);

}  // namespace designers
