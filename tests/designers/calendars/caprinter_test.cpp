#include <gtest/gtest.h>

#include "designers/calendars/print/caprinter.h"

using namespace designers;

namespace {

// A wallet calendar form: 2.125 x 3.5 inch copies, copy 1 at half an inch from the left
// and the bottom, copy 2 two inches further right.
printing::SlotForm walletForm(double nsub) {
  printing::SlotForm f;
  f.X[0] = 0.5;
  f.Y[0] = 0.5;
  f.X[1] = 2.625;
  f.Y[1] = 4.0;
  f.SUBW = 2.125;
  f.SUBH = 3.5;
  f.NSUB = nsub;
  return f;
}

struct Edges {
  int left, right, top, bottom;
};
Edges edges(const QRect& r) { return {r.x(), r.x() + r.width(), r.y(), r.y() + r.height()}; }

}  // namespace

TEST(CalendarSlots, CopiesSitAQuarterInchOutsideTheFormsPlaceAtTheFullCopySize) {
  struct Case {
    const char* what;
    printing::PrintAdjustment adj;
    draw::Dpi dpi;
    int slot;
    Edges want;
  } cases[] = {
      {"600 dpi, no adjustment", {}, {600, 600}, 0, {150, 1425, 4110, 6210}},
      {"the second copy", {}, {600, 600}, 1, {1425, 2700, 2010, 4110}},
      // One 1/32 inch step is 18.75 pixels: 18 either way, by truncation toward zero.
      {"one step right and up", {1.0, draw::Inches(0.03125), draw::Inches(0.03125)}, {600, 600}, 0,
       {168, 1443, 4092, 6192}},
      {"one step left and down", {1.0, draw::Inches(-0.03125), draw::Inches(-0.03125)}, {600, 600}, 0,
       {132, 1407, 4128, 6228}},
      // Scaled down the copy keeps its bottom-left corner.
      {"scale 0.8", {0.8, {}, {}}, {600, 600}, 0, {150, 1170, 4530, 6210}},
      // Across the sheet the horizontal resolution counts, down it the vertical.
      {"300 x 600 dpi", {}, {300, 600}, 0, {75, 712, 4110, 6210}},
  };
  for (const Case& c : cases) {
    const std::vector<QRect> rects = calendarSlots(walletForm(2), c.adj, c.dpi, 6360);
    ASSERT_EQ(rects.size(), 2u) << c.what;
    const Edges e = edges(rects[size_t(c.slot)]);
    EXPECT_EQ(e.left, c.want.left) << c.what;
    EXPECT_EQ(e.right, c.want.right) << c.what;
    EXPECT_EQ(e.top, c.want.top) << c.what;
    EXPECT_EQ(e.bottom, c.want.bottom) << c.what;
  }
}

TEST(CalendarSlots, AFormWithoutAUsableCountPrintsOneCopyAtTheFirstPlace) {
  for (double nsub : {0.0, 11.0, -3.0}) {
    const std::vector<QRect> rects = calendarSlots(walletForm(nsub), {}, {600, 600}, 6360);
    ASSERT_EQ(rects.size(), 1u) << nsub;
    EXPECT_EQ(rects[0].x(), 150) << nsub;
  }
}

TEST(CalendarSlots, EverySheetIsPrintedWhole) {
  struct Case {
    int asked;
    double nsub;
    int copies;
  } cases[] = {{25, 10, 30}, {25, 4, 28}, {30, 10, 30}, {1, 10, 10}, {7, 0, 7}, {7, 11, 7}, {0, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(wholeSheetCopies(c.asked, c.nsub), c.copies) << c.asked << " on " << c.nsub;
}
