#include "designers/common/edgeband.h"

#include <QPainter>
#include <cmath>

namespace designers {

std::optional<int> edgeBandWidth(int nendx, const QVariant& copyWidth) {
  bool number = false;
  const double subw = copyWidth.toString().trimmed().toDouble(&number);
  if (!number || subw == 0 || !std::isfinite(subw)) return std::nullopt;
  const double quarter = std::round(double(nendx) / subw / 4.0 * 1000.0) / 1000.0;
  return int(std::trunc(quarter));
}

void paintEdgeBand(QPainter& dc, int nendx, int ntopy, int width) {
  if (width <= 0) return;
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  const QColor grey(242, 242, 242);
  // Right, top, bottom, left: the four strips meet in the corners.
  dc.fillRect(QRect(nendx - width, 0, width, ntopy), grey);
  dc.fillRect(QRect(0, 0, nendx, width), grey);
  dc.fillRect(QRect(0, ntopy - width, nendx, width), grey);
  dc.fillRect(QRect(0, 0, width, ntopy), grey);
  dc.restore();
}

}  // namespace designers
