#pragma once
// The guides the ticket canvas paints under its objects: an edge band a quarter inch
// of the copy wide on every form and, on the page numberer, an inch grid with its
// numbers. Screen aids only: never saved, never printed.

#include <QLine>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace designers::tickets {

struct GridNumber {
  QString text;
  QPoint topLeft;  // device point: y downward from the canvas top
};

struct CanvasGuides {
  double q = 0;      // a quarter inch of the copy, pixels, rounded to three decimals
  int bandWidth = 0; // Int(q)
  // The four band lines (right, top, bottom, left), canvas pixels, y upward.
  std::vector<QLine> band;
  // Page numberer only: the inch lines (ten across, eight down), canvas pixels, y upward,
  // and their numbers along the bottom and the left edge.
  std::vector<QLine> grid;
  std::vector<GridNumber> numbers;
};

// The guides of a canvas NENDX x NTOPY whose copy is `copyWidth` inches wide (format
// entry 25); `pageNumberer` adds the inch grid. Nothing when the copy width is no
// number or 0: a canvas whose form did not load paints nothing at all.
std::optional<CanvasGuides> canvasGuides(int nendx, int ntopy, const QVariant& copyWidth, bool pageNumberer);

}  // namespace designers::tickets
