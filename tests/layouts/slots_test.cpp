// The 42 layout slots: free slots, compression, reordering, deletion, orders.

#include "layouts/layoutslots.h"

#include <gtest/gtest.h>

using namespace layouts;

namespace {

// A canvas object as the slots see it.
class FakeObject : public SlotObject {
 public:
  FakeObject(QRect g, std::optional<QString> t, bool shown = true, int* destroyed = nullptr)
      : geometry(g), text(std::move(t)), shown(shown), destroyed(destroyed) {}
  ~FakeObject() override {
    if (destroyed) ++*destroyed;
  }
  bool isShownOnCanvas() const override { return shown; }
  QRect canvasGeometry() const override { return geometry; }
  std::optional<QString> objectText() const override { return text; }
  bool keepsWrittenPlace() const override { return keepsPlace; }
  void updateDescriptor(Descriptor& d) const override {
    if (startMonth) d.setCalendarStart(startMonth, 2027);
  }
  bool keepsPlace = false;
  int startMonth = 0;
  QRect geometry;
  std::optional<QString> text;
  bool shown;
  int* destroyed;
};

// Fills slots 1..n with images whose X is the slot number, each with an object.
void fill(LayoutSlots& s, int n) {
  for (int i = 1; i <= n; ++i) {
    s[i].descriptor = Descriptor::newImage(i, 0);
    s[i].object = std::make_unique<FakeObject>(QRect(i, 0, 50, 50), QStringLiteral("f%1.bmp").arg(i));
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
  int destroyed = 0;
  s[10].object = std::make_unique<FakeObject>(QRect(10, 0, 50, 50), std::nullopt, true, &destroyed);
  s.DELETEOBJECT(10);
  EXPECT_EQ(destroyed, 1);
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
  // A blank descriptor that still has an object is not empty and keeps its place.
  s[7].object = std::make_unique<FakeObject>(QRect(), std::nullopt);
  s[9].descriptor = Descriptor::newImage(9, 0);
  s.COMPRESSLAYOUT_();
  EXPECT_EQ(s[1].descriptor.x(), 2);
  EXPECT_EQ(s[2].descriptor.x(), 5);
  EXPECT_TRUE(s[3].descriptor.isBlank());
  EXPECT_NE(s[3].object, nullptr);
  EXPECT_EQ(s[4].descriptor.x(), 9);
  for (int i = 5; i <= 42; ++i) EXPECT_TRUE(s[i].isEmpty()) << i;
}

TEST(Slots, MoveToFrontAndBack) {
  LayoutSlots s;
  fill(s, 10);
  EXPECT_EQ(s.MOVETOFRONT(7), 1);
  std::vector<int> want = {7, 1, 2, 3, 4, 5, 6, 8, 9, 10};
  want.resize(42, 0);
  EXPECT_EQ(xs(s), want);
  EXPECT_EQ(s[1].text, "f7.bmp");  // the whole slot moves, text and object with it

  EXPECT_EQ(s.MOVETOBACK(1), 10);  // after the last used slot, not into slot 42
  want = {1, 2, 3, 4, 5, 6, 8, 9, 10, 7};
  want.resize(42, 0);
  EXPECT_EQ(xs(s), want);
}

TEST(Slots, FindByObjectAndBackground) {
  LayoutSlots s;
  fill(s, 3);
  const SlotObject* second = s[2].object.get();
  EXPECT_EQ(s.GETLAYOUTBYOBJECT_(second), 2);
  EXPECT_EQ(s.GETLAYOUTBYOBJECT_(nullptr), 0);
  auto hidden = std::make_unique<FakeObject>(QRect(), std::nullopt, false);
  const SlotObject* h = hidden.get();
  s[4].descriptor = Descriptor::newCalendar(0, 0, 2020);
  s[4].object = std::move(hidden);
  EXPECT_EQ(s.GETLAYOUTBYOBJECT_(h), 0);
  EXPECT_EQ(s.GETLAYOUTBYOBJECT_(h, true), 4);

  EXPECT_FALSE(s.ISBACKGROUND_());
  s[5].descriptor = Descriptor::newBackground(200, 200);
  EXPECT_FALSE(s.ISBACKGROUND_());  // no picture built for it
  s[5].object = std::make_unique<FakeObject>(QRect(), QString());
  EXPECT_TRUE(s.ISBACKGROUND_());
  s[5].descriptor.set(74, 'T');  // a frame picture is not the background
  EXPECT_FALSE(s.ISBACKGROUND_());
}

TEST(Slots, RebuildAndPaintOrders) {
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
  EXPECT_EQ(s.rebuildOrder(), (std::vector<int>{3, 6, 2, 7, 8, 5, 4, 1, 9, 11, 12}));
  // A calendar lies with the rotatable texts, numbers under the rich-text blocks.
  EXPECT_EQ(s.paintOrder(), (std::vector<int>{5, 4, 1, 8, 9, 6, 3, 12, 11, 2, 7}));
}

TEST(Slots, SaveTakesGeometryAndTextsFromTheObjects) {
  LayoutSlots s;
  s[2].descriptor = Descriptor::newRotText(1, 1, Turn::Right);
  s[2].object = std::make_unique<FakeObject>(QRect(30, 40, 120, 40), QStringLiteral("Hello\r\nWorld"));
  s[3].descriptor = Descriptor::newNumber(0, 0, Turn::None);
  s[3].text = "kept";
  s[3].object = std::make_unique<FakeObject>(QRect(5, 0, 60, 20), std::nullopt);  // a number keeps its text
  s[4].descriptor = Descriptor("head" + QByteArray(75, ' ') + "Z");
  s[4].text = "unknown text";  // no object: descriptor and text stay as they are
  // A text block still where its descriptor places it keeps the descriptor as written;
  // moved, it takes its new place.
  s[5].descriptor = Descriptor::newTextBlock(40, 60);
  s[5].object = std::make_unique<FakeObject>(QRect(40, 60, 50, 50), QStringLiteral("rtf"));
  static_cast<FakeObject&>(*s[5].object).keepsPlace = true;
  s[6].descriptor = Descriptor::newTextBlock(40, 60);
  s[6].object = std::make_unique<FakeObject>(QRect(41, 60, 50, 50), QStringLiteral("rtf"));
  static_cast<FakeObject&>(*s[6].object).keepsPlace = true;
  s.prepareForSave();
  EXPECT_EQ(s[4].descriptor.mid(52, 20), "00040000600005000050");
  EXPECT_EQ(s[5].descriptor.mid(52, 20), "   41   60   50   50");
  EXPECT_EQ(s[1].descriptor.mid(52, 20), "   30   40  120   40");
  EXPECT_EQ(s[1].descriptor.mid(1, 51), FontSpec::newTextDefault().bytes());
  EXPECT_EQ(s[1].descriptor.mid(72, 9), "CRD00000D");
  EXPECT_EQ(s[1].text, "Hello\r\nWorld");
  EXPECT_EQ(s[2].descriptor.y(), 0);
  EXPECT_EQ(s[2].text, "kept");
  EXPECT_EQ(s[3].descriptor.mid(1, 4), "head");
  EXPECT_EQ(s[3].text, "unknown text");
}

TEST(Slots, RebuildKeepsTextsAndObjectStatesAndDestroysObjects) {
  LayoutSlots s;
  int destroyed = 0;
  s[1].descriptor = Descriptor::newImage(0, 0);
  s[1].object = std::make_unique<FakeObject>(QRect(), QStringLiteral("new.bmp"), true, &destroyed);
  s[2].descriptor = Descriptor::newNumber(0, 0, Turn::None);
  s[2].object = std::make_unique<FakeObject>(QRect(), std::nullopt, true, &destroyed);
  s[2].text = QStringLiteral("0001");
  s[3].descriptor = Descriptor::newCalendar(0, 0, 2030);
  auto calendar = std::make_unique<FakeObject>(QRect(), QStringLiteral("06/05/2027\r\n"), true, &destroyed);
  calendar->startMonth = 6;
  s[3].object = std::move(calendar);
  s.keepStatesAndDestroyObjects();
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(s[1].text, "new.bmp");
  EXPECT_EQ(s[1].object, nullptr);
  EXPECT_FALSE(s[1].isEmpty());
  EXPECT_EQ(s[2].text, "0001");  // an object without text of its own keeps the slot's
  EXPECT_EQ(s[3].descriptor.calendarStart(), QDate(2027, 6, 1));
  EXPECT_EQ(s[3].text, "06/05/2027\r\n");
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
