/*
 * Computes the ticket canvas guides. q is a quarter inch in canvas pixels, the band is inset q/2
 * from each edge, and the page numberer grid steps every 4q. Example: nendx 800 with copy width 8
 * gives q = 25, half band 12, a right band line at x = 788 and grid lines every 100.
 */
#include "designers/tickets/canvasguides.h"

#include <cmath>

namespace designers::tickets {

namespace {
// Three decimals, halves away from zero.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }
int whole(double v) { return int(std::trunc(v)); }
}  // namespace

std::optional<CanvasGuides> canvasGuides(int nendx, int ntopy, const QVariant& copyWidth, bool pageNumberer) {
  bool ok = false;
  const double subw = copyWidth.toDouble(&ok);
  // An empty or non-numeric variant, a zero, or an infinite width returns nothing, so no division
  // by zero follows.
  if (!ok || subw == 0 || !std::isfinite(subw)) return std::nullopt;
  CanvasGuides g;
  g.q = round3(double(nendx) / subw / 4.0);
  const int h = whole(g.q / 2);
  g.bandWidth = whole(g.q);
  g.band = {QLine(nendx - h, 0, nendx - h, ntopy), QLine(0, ntopy - h, nendx, ntopy - h), QLine(0, h, nendx, h),
            QLine(h, 0, h, ntopy)};
  if (!pageNumberer) return g;
  const double p = g.q * 4;
  for (int k = 1; k <= 10; ++k) g.grid.push_back(QLine(0, whole(p * k), nendx, whole(p * k)));
  for (int k = 1; k <= 8; ++k) g.grid.push_back(QLine(whole(p * k), 0, whole(p * k), ntopy));
  for (int i = 1; i <= 8; ++i)
    g.numbers.push_back({QString::number(i), QPoint(whole(p * i) + whole(g.q * 0.2), ntopy - whole(g.q))});
  for (int i = 1; i <= 10; ++i)
    g.numbers.push_back({QString::number(i), QPoint(whole(g.q * 1.2), ntopy - whole(p * i) - whole(g.q * 0.2))});
  return g;
}

}  // namespace designers::tickets
