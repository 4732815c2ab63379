#pragma once
// PlacementRule: where a new object goes on the canvas (stored X and Y, from the bottom-left
// corner). At the insertion point, the last press: pulled back inside when the object would
// reach past the right or top edge, and moved out when the point lies too close to the left
// or bottom edge. Before the first press, at the left edge against the top.

#include <QPoint>
#include <QSize>
#include <climits>
#include <optional>

namespace designers {

struct PlacementRule {
  QSize reach;     // how far the object reaches right of and above its point
  QSize pullBack;  // how far from the right and top edges it then stands
  QPoint nearEdge = {INT_MIN, INT_MIN};   // a point left of or below this ...
  QPoint nearPlace = {INT_MIN, INT_MIN};  // ... puts the object here (per axis)

  // The place on a canvas `canvas` wide and high for the insertion point `point` (none
  // before the first press).
  QPoint place(const std::optional<QPoint>& point, QSize canvas) const;
};

}  // namespace designers
