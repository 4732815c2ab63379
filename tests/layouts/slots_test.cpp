// The 42 layout slots: free slots, compression, reordering, deletion, orders.

#include "layouts/layoutslots.h"
#include "layouts/loader.h"

#include <gtest/gtest.h>

using namespace layouts;

namespace {

// Fills slots 1..n with images whose X is the slot number.
void fill(LayoutSlots& s, int n) {
  for (int i = 1; i <= n; ++i) {
    s[i].descriptor = Descriptor::newImage(i, 0);
    s[i].text = QStringLiteral("f%1.bmp").arg(i);
  }
}

std::vector<int> xs(const LayoutSlots& s) {
  std::vector<int> out;
  for (int i = 1; i <= LayoutSlots::Count; ++i)
    out.push_back(s[i].isEmpty() ? 0 : s[i].descriptor.x());
  return out;
}

}  // namespace

TEST(Slots, FreeSlotsAndOutOfObjects) {
  LayoutSlots s;
  EXPECT_EQ(s.GETOPENLAYOUTNO_(), 1);
  fill(s, 42);
  EXPECT_EQ(s.GETOPENLAYOUTNO_(), 0);
  EXPECT_TRUE(s.OUTOFOBJECTS());
  s.DELETEOBJECT(10);
  EXPECT_FALSE(s.OUTOFOBJECTS());
  // Exactly one slot freed, at the end; the others kept their order.
  EXPECT_EQ(s.GETOPENLAYOUTNO_(), 42);
  EXPECT_EQ(s[10].descriptor.x(), 11);
  EXPECT_EQ(s[41].descriptor.x(), 42);
  EXPECT_TRUE(s[42].isEmpty());
  EXPECT_TRUE(s[42].text.isEmpty());
}

TEST(Slots, CompressionMovesOnlyEmptySlots) {
  LayoutSlots s;
  s[2].descriptor = Descriptor::newImage(2, 0);
  s[5].descriptor = Descriptor::newTextBlock(5, 0);
  s[9].descriptor = Descriptor::newImage(9, 0);
  s.COMPRESSLAYOUT_();
  EXPECT_EQ(s[1].descriptor.x(), 2);
  EXPECT_EQ(s[2].descriptor.x(), 5);
  EXPECT_EQ(s[3].descriptor.x(), 9);
  for (int i = 4; i <= 42; ++i) EXPECT_TRUE(s[i].isEmpty()) << i;
}

TEST(Slots, MoveToFrontAndBack) {
  LayoutSlots s;
  fill(s, 10);
  EXPECT_EQ(s.MOVETOFRONT(7), 1);
  std::vector<int> want = {7, 1, 2, 3, 4, 5, 6, 8, 9, 10};
  want.resize(42, 0);
  EXPECT_EQ(xs(s), want);
  EXPECT_EQ(s[1].text, "f7.bmp");  // the whole slot moves, text with it

  EXPECT_EQ(s.MOVETOBACK(1), 10);  // after the last used slot, not into slot 42
  want = {1, 2, 3, 4, 5, 6, 8, 9, 10, 7};
  want.resize(42, 0);
  EXPECT_EQ(xs(s), want);
}

TEST(Slots, BackgroundIsAnOrdinaryPictureInTheBackgroundLayer) {
  LayoutSlots s;
  fill(s, 3);
  EXPECT_FALSE(s.ISBACKGROUND_());
  s[5].descriptor = Descriptor::newBackground(200, 200);
  EXPECT_TRUE(s.ISBACKGROUND_());
  s[5].descriptor.set(74, 'T');  // a frame picture is not the background
  EXPECT_FALSE(s.ISBACKGROUND_());
}

TEST(Slots, PaintOrder) {
  LayoutSlots s;
  struct {
    int slot;
    Descriptor d;
  } layout[] = {
      {1, Descriptor::newImage(0, 0)},                 // over
      {2, Descriptor::newTextBlock(0, 0)},
      {3, Descriptor::newRotText(0, 0, Turn::Left)},
      {4, Descriptor::newBackground(200, 200)}, // background
      {5, Descriptor::newImage(0, 0)},                 // under (below)
      {6, Descriptor::newRotText(0, 0, Turn::Right)},
      {7, Descriptor::newTextBlock(0, 0)},
      {8, Descriptor::newImage(0, 0)},                 // blank layer
      {9, Descriptor::newCalendar(0, 0, 2020)},
      {10, Descriptor("unknown kind" + QByteArray(67, ' ') + "Z")},
      {11, Descriptor::newNumber(0, 0, Turn::None)},
      {12, Descriptor::newNumber(0, 0, Turn::Left)},
  };
  for (auto& e : layout) s[e.slot].descriptor = e.d;
  s[5].descriptor.setLayer(Layer::Under);
  s[8].descriptor.set(72, ' ');
  // A calendar lies with the rotatable texts, numbers under the rich-text blocks.
  EXPECT_EQ(s.paintOrder(), (std::vector<int>{5, 4, 1, 8, 9, 6, 3, 12, 11, 2, 7}));
}

TEST(FormatArray, EntriesAndFieldNames) {
  FormatArray a;
  EXPECT_FALSE(a[32].isValid());
  EXPECT_EQ(FormatArray::fieldName(1), "X1UP");
  EXPECT_EQ(FormatArray::fieldName(20), "Y10UP");
  EXPECT_EQ(FormatArray::fieldName(FormatArray::copyXEntry(3)), "X3UP");
  EXPECT_EQ(FormatArray::fieldName(FormatArray::XDEV), "XDEV");
  EXPECT_EQ(FormatArray::fieldName(31), "FODE");
  EXPECT_EQ(FormatArray::fieldName(33), "");
}
