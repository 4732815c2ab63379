// Which number goes into which slot of each sheet of a numbered run, and where the
// slots lie on the printed page.

#include <gtest/gtest.h>

#include "designers/tickets/print/numberedrun.h"
#include "designers/tickets/print/ticketslots.h"
#include "designers/tickets/print/numbermap.h"

using namespace designers::tickets;

namespace {

// The sheets of a run as lists of numbers in slot order; 0 stands for a padding copy. The
// run's copies, one by one, are the sheets' copies in the same order.
std::vector<std::vector<int>> sheets(const NumberedRun& run) {
  std::vector<std::vector<int>> out;
  int i = 0;
  for (size_t sheet = 0; sheet < run.sheets().size(); ++sheet) {
    std::vector<int> s;
    int slot = 0;
    for (const TicketCopy& c : run.sheets()[sheet]) {
      EXPECT_GE(c.slot, slot);
      slot = c.slot + 1;
      s.push_back(c.number.value_or(0));
      const auto placed = run.at(i++);
      EXPECT_TRUE(placed && placed->sheet == int(sheet) && placed->copy == c) << "copy " << i - 1;
    }
    out.push_back(s);
  }
  EXPECT_EQ(run.copies(), i);
  EXPECT_FALSE(run.at(i));
  EXPECT_FALSE(run.at(-1));
  return out;
}

using Sheets = std::vector<std::vector<int>>;

}  // namespace

TEST(NumberedRun, ConsecutiveAndBookletPlans) {
  struct Case {
    int start, count;
    bool consecutive;
    int perSheet;
    Sheets want;
  };
  const Case cases[] = {
      {1, 10, false, 4, {{1, 4, 7, 10}, {2, 5, 8}, {3, 6, 9}}},
      {1, 9, false, 4, {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}},
      {1, 7, true, 3, {{1, 2, 3}, {4, 5, 6}, {7}}},
      {5, 3, true, 0, {{5}, {6}, {7}}},  // copies per sheet below 1 counts as 1
      {101, 4, false, 4, {{101, 102, 103, 104}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sheets(NumberedRun::tickets(c.start, c.count, c.consecutive, c.perSheet)), c.want)
        << c.start << " " << c.count << " " << c.consecutive;
  // Every number of a booklet run printed exactly once, whatever the fit.
  for (int count = 1; count <= 40; ++count) {
    std::vector<int> all;
    for (const auto& s : sheets(NumberedRun::tickets(1, count, false, 8))) all.insert(all.end(), s.begin(), s.end());
    std::sort(all.begin(), all.end());
    std::vector<int> want(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) want[size_t(i)] = i + 1;
    EXPECT_EQ(all, want) << count;
  }
}

TEST(NumberedRun, PaddingFillsOnlyTheLastSheetWithUnnumberedCopies) {
  // 10 tickets on the 16-copy sheet: one sheet, six copies without a number.
  EXPECT_EQ(sheets(NumberedRun::tickets(1, 10, true, 16, true)),
            (Sheets{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0}}));
  // 20 tickets: a full sheet, then 4 numbers and 12 pads - 32 copies, never 32 numbers.
  const Sheets s = sheets(NumberedRun::tickets(1, 20, true, 16, true));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1], (std::vector<int>{17, 18, 19, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(NumberedRun::tickets(1, 32, true, 16, true).copies(), 32);
}

TEST(NumberedRun, ReprintTakesOneMapSheetPerPageAndEndsWithTheMap) {
  const designers::tickets::NUMBERMAP map = designers::tickets::NUMMAP(10, 1, false, 4);  // sheets 1,4,7,10 / 2,5,8 / 3,6,9
  EXPECT_EQ(sheets(NumberedRun::reprint(map, 5, 1, 4)), (Sheets{{2, 5, 8}}));
  // Page 2 onward, more pages asked than the map holds: the run ends with the map.
  const NumberedRun rest = NumberedRun::reprint(map, 5, 9, 4);
  EXPECT_EQ(rest.copies(), 6);
  EXPECT_EQ(sheets(rest), (Sheets{{2, 5, 8}, {3, 6, 9}}));
  // The short sheet leaves its last slot empty; the next sheet starts on a new page.
  const NumberedRun run = NumberedRun::reprint(map, 5, 2, 4);
  EXPECT_EQ(run.sheets(), (std::vector<TICKETSHEET>{{{0, 2}, {1, 5}, {2, 8}}, {{0, 3}, {1, 6}, {2, 9}}}));
  EXPECT_EQ(NumberedRun::reprint(map, 99, 1, 4).copies(), 0);
}

TEST(TicketSlots, ShiftedRuleWithEachAxisAtItsOwnResolution) {
  printing::SlotForm form;
  form.X = {0, 5.5, 0, 5.5, 0, 5.5, 0, 5.5};
  form.Y = {0, 0, 2.125, 2.125, 4.25, 4.25, 6.375, 6.375};
  form.SUBW = 5.5;
  form.SUBH = 2.125;
  form.NSUB = 8;
  printing::PrintAdjustment adj;
  adj.h = draw::Inches(0.5);
  adj.v = draw::Inches(-0.25);
  adj.scale = 1.0;
  // 600 dpi across, 300 down: a printable area 8 x 10.5 inches.
  const draw::Dpi dpi{600, 300};
  const int V = 3150;
  const std::vector<QRect> r = shiftedSlots(form, 8, adj, dpi, V);
  ASSERT_EQ(r.size(), 8u);
  // Slot 1: x = 0 + 300 - 150, y = 0 - 75 - 75; width 5.5 x 600, height 2.125 x 300.
  EXPECT_EQ(r[0].left(), 150);
  EXPECT_EQ(r[0].width(), 3300);
  EXPECT_EQ(r[0].height(), 637);
  EXPECT_EQ(r[0].top(), V - (-150 + 637));
  // Slot 4: x = 3300 + 300 - 150, y = 637 - 75 - 75.
  EXPECT_EQ(r[3].left(), 3450);
  EXPECT_EQ(r[3].top(), V - (487 + 637));

  adj.scale = 1.1;
  adj.h = adj.v = draw::Inches(0);
  const std::vector<QRect> scaled = shiftedSlots(form, 8, adj, dpi, V);
  EXPECT_EQ(scaled[0].width(), 3630);
  EXPECT_EQ(scaled[0].height(), 701);
}

TEST(TicketSlots, SixteenOnTheTallSheet) {
  EXPECT_EQ(ticketsPerSheet("T808", 8), 16);
  EXPECT_EQ(ticketsPerSheet("T881", 8), 8);
  EXPECT_EQ(ticketsPerSheet("T881", 11), 1);
  EXPECT_EQ(ticketsPerSheet("T881", 0), 1);
  printing::SlotForm form;
  form.X = {0, 5.5, 0, 5.5, 0, 5.5, 0, 5.5};
  form.Y = {0, 0, 2.125, 2.125, 4.25, 4.25, 6.375, 6.375};
  form.SUBW = 5.5;
  form.SUBH = 2.125;
  form.NSUB = 8;
  const draw::Dpi dpi{100, 100};
  const std::vector<QRect> r = shiftedSlots(form, 16, printing::PrintAdjustment{}, dpi, 1700);
  ASSERT_EQ(r.size(), 16u);
  // Slot 9 repeats position 1 8.5 inches higher by the same rule, so the two halves of the
  // sheet meet: slot 9's bottom is slot 7's top.
  EXPECT_EQ(r[0].left(), -25);
  EXPECT_EQ(r[0].top(), 1700 - (-25 + 212));
  EXPECT_EQ(r[8].left(), -25);
  EXPECT_EQ(r[8].top(), 1700 - (850 - 25 + 212));
  EXPECT_NEAR(r[8].bottom() + 1, r[6].top(), 1);  // each position truncated on its own
  EXPECT_EQ(r[15].left(), 550 - 25);
  EXPECT_EQ(r[15].top(), 1700 - (850 + 637 - 25 + 212));
}
