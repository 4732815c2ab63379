// The ticket canvas's screen guides (edge band, inch grid, stub guides), the kinds of
// the ticket window, the page numberer's position text and where number texts stand.

#include <gtest/gtest.h>

#include "designers/tickets/canvasguides.h"
#include "designers/tickets/print/numberfield.h"
#include "designers/tickets/print/stubguides.h"
#include "designers/tickets/ticketkinds.h"

using namespace designers::tickets;

TEST(CanvasGuides, PageNumbererGridAtSeventyTwoPixelsAnInch) {
  const auto g = canvasGuides(612, 792, QVariant(QStringLiteral("8.5")), true);
  ASSERT_TRUE(g);
  EXPECT_DOUBLE_EQ(g->q, 18.0);
  EXPECT_EQ(g->bandWidth, 18);
  EXPECT_EQ(g->band[0], QLine(603, 0, 603, 792));  // right, 9 px inside
  EXPECT_EQ(g->band[3], QLine(9, 0, 9, 792));      // left
  ASSERT_EQ(g->grid.size(), 18u);
  EXPECT_EQ(g->grid[0], QLine(0, 72, 612, 72));
  EXPECT_EQ(g->grid[9], QLine(0, 720, 612, 720));
  EXPECT_EQ(g->grid[10], QLine(72, 0, 72, 792));
  EXPECT_EQ(g->grid[17], QLine(576, 0, 576, 792));
  ASSERT_EQ(g->numbers.size(), 18u);
  EXPECT_EQ(g->numbers[0].text, "1");
  EXPECT_EQ(g->numbers[0].topLeft, QPoint(75, 774));
  EXPECT_EQ(g->numbers[7].topLeft, QPoint(579, 774));
  EXPECT_EQ(g->numbers[8].topLeft, QPoint(21, 717));
  EXPECT_EQ(g->numbers[17].text, "10");
  EXPECT_EQ(g->numbers[17].topLeft, QPoint(21, 69));
}

TEST(CanvasGuides, RoundingOnAnOddWidthAndNoGridOffThePageNumberer) {
  const auto g = canvasGuides(600, 792, QVariant(8.5), true);
  ASSERT_TRUE(g);
  EXPECT_DOUBLE_EQ(g->q, 17.647);
  EXPECT_EQ(g->bandWidth, 17);
  EXPECT_EQ(g->band[0].x1(), 592);
  QList<int> xs;
  for (int k = 10; k < 18; ++k) xs << g->grid[size_t(k)].x1();
  EXPECT_EQ(xs, (QList<int>{70, 141, 211, 282, 352, 423, 494, 564}));
  EXPECT_EQ(g->grid[8].y1(), 635);
  EXPECT_EQ(g->grid[9].y1(), 705);

  const auto ticket = canvasGuides(528, 204, QVariant(5.5), false);
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->band.size(), 4u);
  EXPECT_TRUE(ticket->grid.empty());
  EXPECT_TRUE(ticket->numbers.empty());
  // A form that did not load: nothing at all.
  EXPECT_FALSE(canvasGuides(612, 792, QVariant(0), true));
  EXPECT_FALSE(canvasGuides(612, 792, QVariant(), true));
  EXPECT_FALSE(canvasGuides(612, 792, QVariant(QStringLiteral("abc")), true));
}

TEST(StubGuides, LoadedAndReversedLines) {
  EXPECT_EQ(stubSideOf(" R "), "R");
  EXPECT_EQ(stubSideOf("B"), "B");
  for (const char* other : {"", "X", "RR", "l"}) EXPECT_EQ(stubSideOf(other), "L") << other;
  EXPECT_EQ(reversedSide("L"), "R");
  EXPECT_EQ(reversedSide("R"), "L");
  EXPECT_EQ(reversedSide("B"), "B");

  EXPECT_EQ(stubDepth(528), 180);
  EXPECT_EQ(stubDepth(660), 224);  // 224.99... truncated
  EXPECT_EQ(loadedGuides("T881", "L", 528, 204).OLO, QLine(180, 0, 180, 204));
  EXPECT_EQ(loadedGuides("T881", "B", 528, 204).OLO, QLine(180, 0, 180, 204));
  EXPECT_EQ(loadedGuides("T881", "R", 528, 204).OLO, QLine(348, 0, 348, 204));
  EXPECT_EQ(loadedGuides("T808", "R", 528, 204), StubGuides{});  // no line on loading
  EXPECT_EQ(loadedGuides("T001", "L", 612, 792), StubGuides{});

  // Reversing on the tall sheet's tickets moves the line and outlines the stub.
  const StubGuides right = reversedGuides("T808", "R", 528, 204, {});
  EXPECT_EQ(right.OLO, QLine(348, 0, 348, 204));
  EXPECT_EQ(right.OSTUBRECT, QRect(348, 0, 180, 204));
  const StubGuides left = reversedGuides("T808", "L", 528, 204, right);
  EXPECT_EQ(left.OLO, QLine(180, 0, 180, 204));
  EXPECT_EQ(left.OSTUBRECT, QRect(0, 0, 180, 204));
  // A ticket higher than wide has its stub at the bottom or the top.
  const StubGuides tall = reversedGuides("T603", "R", 352, 408, {});
  EXPECT_FALSE(tall.OLO);
  EXPECT_EQ(tall.OLO1, QLine(0, 269, 352, 269));
  EXPECT_EQ(tall.OSTUBRECT, QRect(0, 269, 352, 139));
  // Coupons and other forms keep whatever they had.
  EXPECT_EQ(reversedGuides("TC01", "R", 408, 264, right), right);
  EXPECT_EQ(reversedGuides("T001", "R", 612, 792, {}), StubGuides{});
}

TEST(TicketKinds, ItemsCaptionsAndReopening) {
  EXPECT_EQ(ticketKindOf("T881")->menuItem, 27626);
  EXPECT_EQ(ticketKindOf("T001")->menuItem, 27628);
  EXPECT_EQ(ticketKindOf("TC01")->menuItem, 0);
  EXPECT_FALSE(ticketKindOf("T808"));
  EXPECT_FALSE(ticketKindOf(""));
  EXPECT_FALSE(ticketKindOf("BK01"));

  EXPECT_EQ(ticketCaption("T881", " Raffle tickets ", " Raffle "), "Ticket Raffle tickets  -  Raffle");
  EXPECT_EQ(ticketCaption("T001", "Numbered page", "P"), "Page Numberer Numbered page  -  P");
  EXPECT_EQ(ticketCaption("TC01", "Coupons", "C"), "Coupon Coupons  -  C");
  EXPECT_FALSE(ticketCaption("T808", "x", "y"));
  EXPECT_FALSE(ticketCaption("T882", "x", "y"));

  // A closing window reopens its own kind: with the kind's last form, never another kind's.
  EXPECT_EQ(reopenForm("T001", "T881"), "T001");
  EXPECT_EQ(reopenForm("T881", "T001"), "T881");
  EXPECT_EQ(reopenForm("T881", "T882"), "T882");
  EXPECT_EQ(reopenForm("TC01", "TC01"), "");
  EXPECT_EQ(reopenForm("T808", "T881"), "");
}

TEST(TicketKinds, PageNumbererPositionInInches) {
  EXPECT_EQ(pagePositionText(QRect(70, 646, 76, 40), 612, 792), "Position: 1.000 , 2.000  Size: 1.000 , 0.500");
  EXPECT_EQ(pagePositionText(QRect(98, 500, 50, 30), 612, 792), "Position: 1.389 , 4.028  Size: 0.639 , 0.361");
}

TEST(NumberField, WhereTheTextStands) {
  // A field 100 x 60 at (10, 20) on a canvas 200 high, a text 40 long.
  const QRect f(10, 20, 100, 60);
  struct Case {
    NumberTarget target;
    char rot, align;
    QPoint want;
  };
  const Case cases[] = {
      {NumberTarget::Print, 'C', 'L', {13, 120}},
      {NumberTarget::Print, 'C', 'R', {67, 120}},
      {NumberTarget::Print, 'C', 'C', {41, 120}},
      {NumberTarget::Print, 'R', 'L', {107, 120}},
      {NumberTarget::Print, 'R', 'R', {107, 140}},
      {NumberTarget::Print, 'R', 'C', {107, 130}},
      {NumberTarget::Print, 'L', 'L', {13, 180}},
      {NumberTarget::Print, 'L', 'R', {13, 160}},
      {NumberTarget::Print, 'L', 'X', {13, 170}},
      {NumberTarget::Preview, 'C', 'L', {13, 124}},
      {NumberTarget::Preview, 'C', 'C', {41, 124}},
      {NumberTarget::Preview, 'R', 'L', {107, 123}},
      {NumberTarget::Preview, 'R', 'R', {107, 140}},
      {NumberTarget::Preview, 'L', 'L', {13, 177}},
      {NumberTarget::Preview, 'L', 'R', {13, 163}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numberAnchor(c.target, QLatin1Char(c.rot), QLatin1Char(c.align), f, 40, 200), c.want)
        << int(c.target) << c.rot << c.align;
  // A centred unturned number wider than its field starts left of it.
  EXPECT_LT(numberAnchor(NumberTarget::Print, QLatin1Char('C'), QLatin1Char('C'), QRect(50, 0, 20, 20), 60, 100).x(),
            50);
}
