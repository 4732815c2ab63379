#include "printrun/placement.h"

#include <gtest/gtest.h>

#include "printrun/printowner.h"
#include "testowner.h"

using namespace printing;

TEST(Placement, OneCopiesPerSheetValueForCountAndPlacement) {
  struct Case {
    double nsub;
    int perSheet;
  };
  for (const Case c : {Case{5, 5}, Case{1, 1}, Case{10, 10}, Case{0, 1}, Case{11, 1}, Case{-2, 1}, Case{2.5, 1}}) {
    EXPECT_EQ(copiesPerSheet(c.nsub), c.perSheet) << c.nsub;
    SlotForm f;
    f.NSUB = c.nsub;
    f.SUBW = f.SUBH = 1;
    EXPECT_EQ(int(insetSlots(f, {}, {300, 300}, 3300).size()), c.perSheet) << c.nsub;
  }
  EXPECT_EQ(sheetsFor(7, 5), 2);
  EXPECT_EQ(sheetsFor(10, 5), 2);
  EXPECT_EQ(sheetsFor(11, 5), 3);
  EXPECT_EQ(sheetsFor(9, 4), 3);
  EXPECT_EQ(sheetsFor(0, 5), 0);
  // A form that does not say how many it holds prints one a sheet: 10 bookmarks, 10 sheets.
  EXPECT_EQ(sheetsFor(10, copiesPerSheet(0)), 10);
}

TEST(Placement, AdjustmentAppliesOnlyWithinItsLimits) {
  struct Case {
    int s, h, v, limit;
    double scale, hin, vin;
  };
  for (const Case c : {Case{-5, 16, -64, 64, 0.95, 0.5, -2.0}, Case{25, 65, 0, 64, 1.0, 0.0, 0.0},
                       Case{20, 40, 33, 32, 1.2, 0.0, 0.0}, Case{0, 0, 1, 64, 1.0, 0.0, 0.03125}}) {
    const PrintAdjustment a = adjustmentOf(c.s, c.h, c.v, c.limit);
    EXPECT_DOUBLE_EQ(a.scale, c.scale);
    EXPECT_DOUBLE_EQ(a.h.value(), c.hin);
    EXPECT_DOUBLE_EQ(a.v.value(), c.vin);
  }
}

TEST(Placement, InsetRuleInDevicePixels) {
  SlotForm f;
  f.NSUB = 1;
  f.X[0] = 0.333;
  f.Y[0] = 1.0;
  f.SUBW = 2;
  f.SUBH = 6;
  // 2 x 6 inches at 300 dpi: 450 x 1650, bottom-left corner at the slot position.
  auto r = insetSlots(f, {}, {300, 300}, 3300);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], QRect(99, 3300 - 300 - 1650, 450, 1650));
  // 1/32 inch at 600 dpi moves 18 pixels either way (truncated, not rounded down).
  PrintAdjustment a;
  a.h = draw::Steps32{1}.inches();
  EXPECT_EQ(insetSlots(f, a, {600, 600}, 6600)[0].left(), 199 + 18);
  a.h = draw::Steps32{-1}.inches();
  EXPECT_EQ(insetSlots(f, a, {600, 600}, 6600)[0].left(), 199 - 18);
  // A scale enlarges the copy about its bottom-left corner.
  a = PrintAdjustment{};
  a.scale = 1.05;
  const QRect s = insetSlots(f, a, {300, 300}, 3300)[0];
  EXPECT_EQ(s.left(), r[0].left());
  EXPECT_EQ(s.top() + s.height(), r[0].top() + r[0].height());
  EXPECT_EQ(s.width(), 472);
  EXPECT_EQ(s.height(), 1732);
}

// Horizontal measures use the horizontal resolution, vertical ones the vertical.
TEST(Placement, EachAxisUsesItsOwnResolution) {
  SlotForm f;
  f.NSUB = 2;
  f.X = {1.0, 3.0};
  f.Y = {2.0, 2.0};
  f.SUBW = 2;
  f.SUBH = 4;
  PrintAdjustment a;
  a.h = draw::Inches(0.5);
  a.v = draw::Inches(0.25);
  const auto r = insetSlots(f, a, {600, 300}, 3300);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].left(), 3 * 600 + 300);
  EXPECT_EQ(r[1].width(), 900);
  EXPECT_EQ(r[1].height(), 1050);
  EXPECT_EQ(r[1].top() + r[1].height(), 3300 - (600 + 75));
}

// The designer's format array gives the form: positions in entries 1-20, SUBH 24, SUBW 25,
// NSUB 26, numbers as the forms table stores them.
TEST(Placement, FormComesFromTheFormatArray) {
  testing_printing::TestOwner owner;
  owner.setFormatEntry(1, 0.25);
  owner.setFormatEntry(2, "  2.000");
  owner.setFormatEntry(19, 6.65);
  owner.setFormatEntry(20, 1.5);
  owner.setFormatEntry(24, 6.5);
  owner.setFormatEntry(25, "2.000");
  owner.setFormatEntry(26, 5);
  const SlotForm f = slotFormOf(owner);
  EXPECT_DOUBLE_EQ(f.X[0], 0.25);
  EXPECT_DOUBLE_EQ(f.Y[0], 2.0);
  EXPECT_DOUBLE_EQ(f.X[9], 6.65);
  EXPECT_DOUBLE_EQ(f.Y[9], 1.5);
  EXPECT_DOUBLE_EQ(f.SUBH, 6.5);
  EXPECT_DOUBLE_EQ(f.SUBW, 2.0);
  EXPECT_EQ(copiesPerSheet(f.NSUB), 5);
}

// The shifted rule of card and post card stock.
namespace {

printing::SlotForm cardForm(double x, double y, double nsub = 1) {
  printing::SlotForm f;
  f.X[0] = x;
  f.Y[0] = y;
  f.SUBW = 3.5;
  f.SUBH = 2;
  f.NSUB = nsub;
  return f;
}

struct SlotEdges {
  int left, right, bottom, top;
};
SlotEdges slotEdges(const QRect& r) { return {r.x(), r.x() + r.width(), r.y() + r.height(), r.y()}; }

}  // namespace

TEST(ShiftedSlots, TheQuarterInchMarginTheShiftsAndTheScaleAtOneHundredDpi) {
  struct Case {
    const char* what;
    int nsadj, nhadj;
    double x;
    SlotEdges want;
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
        shiftedSlots(cardForm(c.x, 0.5), printing::adjustmentOf(c.nsadj, c.nhadj, 0), draw::Dpi{100, 100}, 900);
    ASSERT_EQ(rects.size(), 1u) << c.what;
    const SlotEdges e = slotEdges(rects[0]);
    EXPECT_EQ(e.left, c.want.left) << c.what;
    EXPECT_EQ(e.right, c.want.right) << c.what;
    EXPECT_EQ(e.bottom, c.want.bottom) << c.what;
    EXPECT_EQ(e.top, c.want.top) << c.what;
  }
}

TEST(ShiftedSlots, AcrossUsesTheHorizontalResolutionAndDownTheVertical) {
  // A 200 x 100 dpi printer: x and width across at 200, y and height down at 100.
  const auto rects = shiftedSlots(cardForm(0.75, 0.5), {}, draw::Dpi{200, 100}, 900);
  ASSERT_EQ(rects.size(), 1u);
  const SlotEdges e = slotEdges(rects[0]);
  EXPECT_EQ(e.left, 150 - 50);
  EXPECT_EQ(e.right, 100 + 700);
  EXPECT_EQ(e.bottom, 875);
  EXPECT_EQ(e.top, 675);
}

TEST(ShiftedSlots, AFormOutsideOneToTenPlacesOneCardAtItsFirstPosition) {
  for (double nsub : {0.0, -3.0, 11.0, 2.5}) {
    printing::SlotForm f = cardForm(1.0, 1.0, nsub);
    f.X[1] = 5.0;
    const auto rects = shiftedSlots(f, {}, draw::Dpi{100, 100}, 1000);
    ASSERT_EQ(rects.size(), 1u) << nsub;
    EXPECT_EQ(rects[0].x(), 75) << nsub;
  }
  printing::SlotForm ten = cardForm(1.0, 1.0, 10);
  EXPECT_EQ(shiftedSlots(ten, {}, draw::Dpi{100, 100}, 1000).size(), 10u);
}
