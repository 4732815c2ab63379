/*
 * Computes and paints a light-grey guide band along the canvas edges.
 */
#include "designers/common/edgeband.h"

#include <QPainter>
#include <cmath>

namespace designers {

double edgeBandWidth(int canvasWidth, const QVariant& copyWidth) {
  bool number = false;
  const double subw = copyWidth.toString().trimmed().toDouble(&number);
  if (!number || subw <= 0) return 0;
  // Example: canvasWidth 800 and copyWidth "8.5" give 800 / 8.5 / 4 = 23.5294, stored as 23.529.
  return std::round(canvasWidth / subw / 4.0 * 1000.0) / 1000.0;
}

void paintEdgeBand(QPainter& dc, int width, int height, int band) {
  if (band <= 0) return;
  const int h = band / 2;
  dc.save();
  // With antialiasing off the flat-capped strokes cover whole pixels; h = band / 2 rounds down for
  // an odd band.
  dc.setRenderHint(QPainter::Antialiasing, false);
  dc.setPen(QPen(QColor(242, 242, 242), band, Qt::SolidLine, Qt::FlatCap));
  // Each line centred h pixels inside its edge (canvas Y up, painted Y down).
  dc.drawLine(QPointF(width - h, 0), QPointF(width - h, height));
  dc.drawLine(QPointF(0, h), QPointF(width, h));
  dc.drawLine(QPointF(0, height - h), QPointF(width, height - h));
  dc.drawLine(QPointF(h, 0), QPointF(h, height));
  dc.restore();
}

}  // namespace designers
