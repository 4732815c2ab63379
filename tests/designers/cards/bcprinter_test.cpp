// The card slot rule: where each card of a sheet goes, in device pixels.

#include <gtest/gtest.h>

#include "designers/cards/bcprinter.h"

using designers::cardSlots;

namespace {

printing::SLOTFORM oneCard(double x, double y, double nsub = 1) {
  printing::SLOTFORM f;
  f.X[0] = x;
  f.Y[0] = y;
  f.SUBW = 3.5;
  f.SUBH = 2;
  f.NSUB = nsub;
  return f;
}

struct Edges {
  int left, right, bottom, top;
};
Edges edges(const QRect& r) { return {r.x(), r.x() + r.width(), r.y() + r.height(), r.y()}; }

}  // namespace

TEST(CardSlots, TheQuarterInchMarginTheShiftsAndTheScaleAtOneHundredDpi) {
  struct Case {
    const char* what;
    int nsadj, nhadj;
    double x;
    Edges want;
  } cases[] = {
      {"plain", 0, 0, 0.75, {50, 400, 875, 675}},
      // 3/32 inch is 9.375 pixels: 9.
      {"shifted", 0, 3, 0.75, {59, 409, 875, 675}},
      // 367.5 x 210 pixels: 367 x 210, from the same bottom-left corner.
      {"scaled", 5, 0, 0.75, {50, 417, 875, 665}},
      // 0.29 x 100 is 28.999...: 28, as the doubles have it.
      {"truncated", 0, 0, 0.29, {3, 353, 875, 675}},
  };
  for (const Case& c : cases) {
    const auto rects =
        cardSlots(oneCard(c.x, 0.5), printing::adjustmentOf(c.nsadj, c.nhadj, 0), draw::Dpi{100, 100}, 900);
    ASSERT_EQ(rects.size(), 1u) << c.what;
    const Edges e = edges(rects[0]);
    EXPECT_EQ(e.left, c.want.left) << c.what;
    EXPECT_EQ(e.right, c.want.right) << c.what;
    EXPECT_EQ(e.bottom, c.want.bottom) << c.what;
    EXPECT_EQ(e.top, c.want.top) << c.what;
  }
}

TEST(CardSlots, AcrossUsesTheHorizontalResolutionAndDownTheVertical) {
  // A 200 x 100 dpi printer: x and width across at 200, y and height down at 100.
  const auto rects = cardSlots(oneCard(0.75, 0.5), {}, draw::Dpi{200, 100}, 900);
  ASSERT_EQ(rects.size(), 1u);
  const Edges e = edges(rects[0]);
  EXPECT_EQ(e.left, 150 - 50);
  EXPECT_EQ(e.right, 100 + 700);
  EXPECT_EQ(e.bottom, 875);
  EXPECT_EQ(e.top, 675);
}

TEST(CardSlots, AFormOutsideOneToTenPlacesOneCardAtItsFirstPosition) {
  for (double nsub : {0.0, -3.0, 11.0, 2.5}) {
    printing::SLOTFORM f = oneCard(1.0, 1.0, nsub);
    f.X[1] = 5.0;
    const auto rects = cardSlots(f, {}, draw::Dpi{100, 100}, 1000);
    ASSERT_EQ(rects.size(), 1u) << nsub;
    EXPECT_EQ(rects[0].x(), 75) << nsub;
  }
  printing::SLOTFORM ten = oneCard(1.0, 1.0, 10);
  EXPECT_EQ(cardSlots(ten, {}, draw::Dpi{100, 100}, 1000).size(), 10u);
}
