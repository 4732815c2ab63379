// Where a new object goes: each kind's rule at the edges of the canvas and before a press.

#include <gtest/gtest.h>

#include "designers/common/placementrule.h"

using designers::PlacementRule;

// With the text rule on the 400 x 300 canvas, a press at (350, 260) comes back to (400 - 76, 300 -
// 76) = (324, 224), and with no press the point sits at x 0 and y 300 - 76 = 224.
TEST(PlacementRule, TheInsertionPointIsKeptInsideTheCanvasByEachRule) {
  const QSize canvas(400, 300);
  const PlacementRule text{{76, 76}, {76, 76}, {22, 22}, {22, 22}};
  // A press less than 7 across or 5 down is put at 5 on that axis, so (6, 100) becomes (5, 100)
  // while (7, 5) stays.
  const PlacementRule field{{57, 57}, {57, 57}, {7, 5}, {5, 5}};  // 52 pixels and a margin of 5
  // With only two pairs a press at (0, 0) stays, and (150, 250) is pulled back by the second pair
  // to (400 - 306, 300 - 106) = (94, 194).
  const PlacementRule address{{300, 100}, {306, 106}};
  struct Case {
    const char* what;
    const PlacementRule& rule;
    std::optional<QPoint> point;
    QPoint place;
  };
  const Case cases[] = {
      {"no press yet: left edge, against the top", text, std::nullopt, {0, 224}},
      {"no press, a larger object", address, std::nullopt, {0, 200}},
      {"room enough: at the point", text, QPoint(100, 100), {100, 100}},
      {"past the right and top edges: pulled back", text, QPoint(350, 260), {324, 224}},
      {"by the left and bottom edges: moved out", text, QPoint(5, 10), {22, 22}},
      {"the near edge may differ from where it puts the object", field, QPoint(6, 100), {5, 100}},
      {"just outside the near edge: at the point", field, QPoint(7, 5), {7, 5}},
      {"pulled back further than it reaches", address, QPoint(150, 250), {94, 194}},
      {"no near edge: the point even at the corner", address, QPoint(0, 0), {0, 0}},
  };
  // The message names the case that failed.
  for (const Case& c : cases) EXPECT_EQ(c.rule.place(c.point, canvas), c.place) << c.what;
}
