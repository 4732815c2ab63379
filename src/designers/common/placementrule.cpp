/*
 * Works out where a new object goes, taking each axis on its own, from the rule's reach, pull-back
 * and near-edge fields.
 */
#include "designers/common/placementrule.h"

namespace designers {

QPoint PlacementRule::place(const std::optional<QPoint>& point, QSize canvas) const {
  // Example: a canvas 600 high with a reach 100 high gives (0, 500).
  if (!point) return {0, canvas.height() - reach.height()};
  const int px = point->x(), py = point->y();
  const int top = canvas.height();
  // The test against the right edge comes first. Because nearEdge defaults to INT_MIN, no point is
  // ever near the edge unless nearEdge is set. Example: canvas width 800, reach width 300,
  // pullBack width 306 and px 600 give 900 > 800, so x is 494.
  const int x = px + reach.width() > canvas.width() ? canvas.width() - pullBack.width()
                : px < nearEdge.x()                 ? nearPlace.x()
                                                    : px;
  const int y = py + reach.height() > top ? top - pullBack.height() : py < nearEdge.y() ? nearPlace.y() : py;
  return {x, y};
}

}  // namespace designers
