/*
 * Tests the canvas selection-frame helpers and the mouse editor that moves and resizes objects on
 * a design canvas. The pure functions (frame and handle boxes, grip lookup, status text, drag and
 * release geometry) get literal rectangles in canvas coordinates, where y grows upward from the
 * bottom edge. Later tests drive a MouseEditor through TestCanvas, which turns each Qt event
 * position into a canvas point and forwards presses, moves and releases. The editor answers
 * through the host calls objectAt, objectPlaced, showStatus and markChanged, whose recorded
 * effects the tests then inspect.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "render/canvasframe.h"
#include "canvas/canvasbounds.h"
#include "canvas/dragstart.h"
#include "canvas/mouseedit.h"
#include "canvas/mouseedithost.h"
#include "canvas/mouseeditor.h"
#include "layouts/descriptor.h"

using canvas::CanvasBounds;
using canvas::DragStart;
using canvas::Grip;

namespace {

// A design canvas as a designer window holds it: objects are child widgets that
// let the mouse through in Select Mode, and every Qt position is turned into a
// canvas point once, here.
class TestCanvas : public QWidget, public canvas::MouseEditHost {
 public:
  static constexpr int Width = 200, Height = 300;
  // The editor gets the same 200 x 300 size the widget is resized to, so the editor's canvas
  // limits and the widget's area match.
  TestCanvas() : editor(*this, CanvasBounds{Width, Height, 0}) {
    resize(Width, Height);
    setMouseTracking(true);  // the pointer shape follows plain moves
  }

  QWidget* addObject(QRect box, QByteArray geometry) {
    auto* w = new QWidget(this);
    // Children let the mouse through so every event reaches TestCanvas and its editor; objectAt
    // then finds objects by geometry rather than by Qt's hit testing.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box is in canvas coordinates; CanvasFrame turns it into the child's widget geometry, so
    // (40,100,50,50) reads back as (40,100,50,50) through toCanvas, as the tests check.
    canvas::CanvasFrame(Height).place(w, box.x(), box.y(), box.width(), box.height());
    objects.push_back(w);
    // Bytes: 51 'H' filler, the 20-byte geometry of four 5-digit fields ("00040001000005000050" is
    // 40,100,50,50), then 8 spaces and "R". objects and descriptors stay index-aligned, which
    // objectPlaced relies on.
    descriptors.push_back(std::make_unique<layouts::Descriptor>(QByteArray(51, 'H') + geometry +
                                                                QByteArray(8, ' ') + "R"));
    return w;
  }

  QWidget* canvasWidget() override { return this; }
  // Returns the first visible object in insertion order whose canvas rectangle holds p, so an
  // earlier object wins where two overlap; nullptr means empty canvas.
  QWidget* objectAt(const QPoint& p) override {
    for (QWidget* w : objects)
      if (!w->isHidden() && canvas::pointInside(canvas::CanvasFrame(Height).toCanvas(w->geometry()), p)) return w;
    return nullptr;
  }
  // Called by the editor with the object's new rectangle; writes it into the descriptor at the
  // same index. A widget not in objects changes nothing.
  void objectPlaced(QWidget* object, const QRect& place) override {
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i] == object) descriptors[i]->setGeometry(place.x(), place.y(), place.width(), place.height());
  }
  void showStatus(const QString& text) override { status = text; }
  void markChanged() override { ++changes; }

  // Converts a canvas point to a widget position; the press, move and release helpers all go
  // through it, so tests speak canvas coordinates only.
  QPoint at(QPoint canvasPoint) const { return canvas::CanvasFrame(Height).toWidget(canvasPoint); }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(this, b, {}, at(p)); }
  void dragTo(QPoint p) { moveTo(p, Qt::LeftButton); }
  // Builds the move event by hand so it carries the held buttons, which mouseMoveEvent uses to
  // choose drag or hover; the event's own button is NoButton, as for any move.
  void moveTo(QPoint p, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, at(p), mapToGlobal(at(p)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(this, &e);
  }
  void releaseAt(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(this, b, {}, at(p)); }

  canvas::MouseEditor editor;
  std::vector<QWidget*> objects;
  std::vector<std::unique_ptr<layouts::Descriptor>> descriptors;
  QString status;
  int changes = 0;

 protected:
  // Every event position is converted here once, so the editor only ever sees canvas points.
  QPoint toCanvas(QMouseEvent* e) const { return canvas::CanvasFrame(Height).toCanvas(e->position().toPoint()); }
  void mousePressEvent(QMouseEvent* e) override { editor.press(toCanvas(e), e->button()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() != Qt::NoButton) editor.drag(toCanvas(e), e->buttons());
    else editor.hover(toCanvas(e));
  }
  void mouseReleaseEvent(QMouseEvent* e) override { editor.release(toCanvas(e), e->button()); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Draws only while the editor has a frame; after a press on empty canvas frame() is empty and
    // nothing is painted.
    if (editor.frame()) canvas::paintSelection(p, *editor.frame(), Height);
  }
};

// Reads the 20-byte geometry field at offset 52; the release test finds the 51 'H' bytes at offset
// 1 and the 8 spaces plus "R" at 72, so the field sits between them.
QByteArray geometryOf(const layouts::Descriptor& d) { return d.mid(52, 20); }

}  // namespace

// frameAround grows the object 2 px on each side, and each handle is a 4 x 4 box on its frame
// edge, e.g. the top one at (65,150) reaching over the frame's top at 152.
TEST(SelectionFrame, HandlesSitOnTheFrameAndPressesTakeTheFirstInPressOrder) {
  const QRect frame = canvas::frameAround(QRect(40, 100, 50, 50));
  EXPECT_EQ(frame, QRect(38, 98, 54, 54));
  EXPECT_EQ(canvas::handleRect(frame, Grip::Top), QRect(65, 150, 4, 4));
  EXPECT_EQ(canvas::handleRect(frame, Grip::Right), QRect(90, 125, 4, 4));
  EXPECT_EQ(canvas::handleRect(frame, Grip::Bottom), QRect(65, 96, 4, 4));
  EXPECT_EQ(canvas::handleRect(frame, Grip::Left), QRect(36, 125, 4, 4));
  EXPECT_EQ(canvas::handleRect(frame, Grip::Corner), QRect(90, 150, 4, 4));

  // gripAt's optional origin is the grabbed box's lower-left corner: the handle's for a handle,
  // the frame's for Move.
  QPoint origin;
  EXPECT_EQ(canvas::gripAt(frame, {66, 151}, &origin), Grip::Top);
  EXPECT_EQ(origin, QPoint(65, 150));
  EXPECT_EQ(canvas::gripAt(frame, {60, 120}, &origin), Grip::Move);
  EXPECT_EQ(origin, QPoint(38, 98));
  EXPECT_EQ(canvas::gripAt(frame, {91, 120}), Grip::Move);  // on the frame's edge, off the handles
  EXPECT_EQ(canvas::gripAt(frame, {92, 153}), Grip::Corner);
  EXPECT_EQ(canvas::gripAt(frame, {95, 120}), Grip::None);   // no tolerance beyond the boxes
  EXPECT_EQ(canvas::gripAt(frame, {37, 90}), Grip::None);

  // A 0 x 0 object: the top, right and corner handles share one box; the top wins.
  const QRect tiny = canvas::frameAround(QRect(50, 50, 0, 0));  // (48,48) 4 x 4
  EXPECT_EQ(canvas::gripAt(tiny, {50, 50}), Grip::Top);
  EXPECT_EQ(canvas::handleUnderPointer(tiny, {50, 50}), Grip::Top);
  EXPECT_EQ(canvas::gripAt(tiny, {50, 47}), Grip::Bottom);
  // handleUnderPointer answers for handle boxes only, in the same order as gripAt, and gives None
  // away from them.
  EXPECT_EQ(canvas::handleUnderPointer(tiny, {47, 50}), Grip::Left);
  EXPECT_EQ(canvas::handleUnderPointer(tiny, {60, 60}), Grip::None);
}

TEST(SelectionFrame, StatusTextPadsXAndWidthOnly) {
  // The text describes the object, not the frame: 38 + 2 = 40 and 54 - 4 = 50. X and width are
  // right-aligned in four characters; 1204 - 4 = 1200 fills the field, and height 4 - 4 gives 0.
  EXPECT_EQ(canvas::positionText(QRect(38, 98, 54, 54)), "Position:   40,100  Size:   50,50");
  EXPECT_EQ(canvas::positionText(QRect(48, 93, 54, 54)), "Position:   50,95  Size:   50,50");
  EXPECT_EQ(canvas::positionText(QRect(1000, 1, 1204, 4)), "Position: 1002,3  Size: 1200,0");
}

TEST(DragGeometry, EachHandleKeepsItsLimits) {
  // Worked cases: a move by (10,-5) gives (48,93); a move right stops at x 144 so 144 + 54 = 198,
  // 2 inside 200; top dragged up 20 grows height 54 to 74; top at 900 caps height at 200, top edge
  // 298. A pointer off the canvas (y -3, x 200) gives nullopt, so that step is ignored.
  const CanvasBounds canvas{200, 300, 0};
  const QRect frame(38, 98, 54, 54);
  auto start = [&](Grip g, QPoint press) {
    QPoint origin;
    EXPECT_EQ(canvas::gripAt(frame, press, &origin), g);
    // DragStart keeps the grip, press point, grabbed box's origin and frame size at the press;
    // draggedFrame measures every later pointer position against these.
    return DragStart{g, press, origin, frame.size()};
  };
  struct Case {
    const char* what;
    Grip grip;
    QPoint press, to;
    CanvasBounds bounds;
    std::optional<QRect> expected;
  };
  const Case cases[] = {
      {"move", Grip::Move, {60, 120}, {70, 115}, canvas, QRect(48, 93, 54, 54)},
      {"move past the right edge stops 2 inside", Grip::Move, {60, 120}, {190, 120}, canvas, QRect(144, 98, 54, 54)},
      {"move down stops 2 above the bottom", Grip::Move, {60, 120}, {60, 1}, canvas, QRect(38, 2, 54, 54)},
      {"move with the pointer below the canvas", Grip::Move, {60, 120}, {60, -3}, canvas, std::nullopt},
      {"top up", Grip::Top, {66, 151}, {66, 171}, canvas, QRect(38, 98, 54, 74)},
      {"top above the canvas stays 2 below its top", Grip::Top, {66, 151}, {66, 900}, canvas,
       QRect(38, 98, 54, 200)},
      {"top down past the bottom leaves 8", Grip::Top, {66, 151}, {66, 20}, canvas, QRect(38, 98, 54, 8)},
      {"right past the edge", Grip::Right, {91, 126}, {199, 126}, canvas, QRect(38, 98, 160, 54)},
      {"right with the pointer off the canvas", Grip::Right, {91, 126}, {200, 126}, canvas, std::nullopt},
      {"right left of the frame leaves 8", Grip::Right, {91, 126}, {10, 126}, canvas, QRect(38, 98, 8, 54)},
      {"corner shrunk leaves 4 by 4", Grip::Corner, {91, 151}, {5, 5}, canvas, QRect(38, 98, 4, 4)},
      {"corner grown", Grip::Corner, {91, 151}, {101, 161}, canvas, QRect(38, 98, 64, 64)},
      {"bottom past the top leaves 4 high", Grip::Bottom, {66, 97}, {66, 290}, canvas, QRect(38, 148, 54, 4)},
      {"bottom down to the canvas edge", Grip::Bottom, {66, 97}, {66, 1}, canvas, QRect(38, 2, 54, 150)},
      {"left past the right edge leaves 8", Grip::Left, {37, 126}, {180, 126}, canvas, QRect(84, 98, 8, 54)},
      {"left to the canvas edge", Grip::Left, {37, 126}, {1, 126}, canvas, QRect(2, 98, 90, 54)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(canvas::draggedFrame(start(c.grip, c.press), frame, c.to, c.bounds), c.expected);
  }
  // Once the limit is reached, more pointer movement that way changes nothing.
  const DragStart top = start(Grip::Top, {66, 151});
  EXPECT_EQ(canvas::draggedFrame(top, frame, {66, 1000}, canvas), canvas::draggedFrame(top, frame, {66, 299}, canvas));
}

TEST(DragGeometry, ReleaseAppliesWhatTheHandleChanged) {
  const QRect object(40, 100, 50, 50);
  // Move takes the frame corner plus 2 and keeps the size (48,93 to 50,95); Corner keeps the
  // position and takes frame size minus 4 (64x34 to 60x30); Bottom keeps the top at 150 with
  // height at least 4, so y = 146; Left keeps the right edge at 90, x 2 + 2 = 4, width 86.
  EXPECT_EQ(canvas::releasedObject(Grip::Move, object, QRect(48, 93, 54, 54)), QRect(50, 95, 50, 50));
  EXPECT_EQ(canvas::releasedObject(Grip::Corner, object, QRect(38, 98, 64, 34)), QRect(40, 100, 60, 30));
  EXPECT_EQ(canvas::releasedObject(Grip::Bottom, object, QRect(38, 148, 54, 4)), QRect(40, 146, 50, 4));  // never below 4 px
  EXPECT_EQ(canvas::releasedObject(Grip::Left, object, QRect(2, 98, 90, 54)), QRect(4, 100, 86, 50));
}

TEST(MouseEditing, PressDragAndReleaseMoveTheObjectAndItsSlot) {
  TestCanvas c;
  QWidget* object = c.addObject(QRect(40, 100, 50, 50), "00040001000005000050");
  c.show();

  // A press on an unselected object selects it and starts a Move in the same press, so cursor and
  // status change at once.
  c.press({60, 120});
  EXPECT_EQ(c.editor.selected(), object);
  ASSERT_TRUE(c.editor.frame());
  EXPECT_EQ(*c.editor.frame(), QRect(38, 98, 54, 54));
  EXPECT_EQ(c.editor.grip(), Grip::Move);
  EXPECT_EQ(c.cursor().shape(), Qt::SizeAllCursor);
  EXPECT_EQ(c.status, "Position:   40,100  Size:   50,50");

  // The delta (10,-5) moves the frame to (48,93) and the status shows the object at (50,95); after
  // this one drag step changes is 1 and a redraw is pending.
  c.dragTo({70, 115});
  EXPECT_EQ(c.status, "Position:   50,95  Size:   50,50");
  EXPECT_EQ(c.changes, 1);
  EXPECT_TRUE(c.editor.redrawTimer().isActive());
  // The object stays put until the release.
  EXPECT_EQ(canvas::CanvasFrame(TestCanvas::Height).toCanvas(object->geometry()), QRect(40, 100, 50, 50));

  // Only the release moves the child and calls objectPlaced, which rewrites the geometry field as
  // right-aligned 5-character numbers and leaves the bytes around it as they were.
  c.releaseAt({70, 115});
  EXPECT_EQ(canvas::CanvasFrame(TestCanvas::Height).toCanvas(object->geometry()), QRect(50, 95, 50, 50));
  EXPECT_EQ(geometryOf(*c.descriptors[0]), "   50   95   50   50");
  EXPECT_EQ(c.descriptors[0]->mid(1, 51), QByteArray(51, 'H'));
  EXPECT_EQ(c.descriptors[0]->mid(72, 9), QByteArray(8, ' ') + "R");
  EXPECT_EQ(c.editor.grip(), Grip::None);
  EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(c.editor.redrawTimer().isActive());
}

TEST(MouseEditing, PressAndReleaseWithoutDragLeavesTheLayoutUnchanged) {
  TestCanvas c;
  c.addObject(QRect(40, 100, 50, 50), "00040001000005000050");
  c.press({60, 120});
  c.releaseAt({60, 120});
  // Without a drag step nothing is marked changed and the descriptor keeps its geometry text.
  EXPECT_EQ(c.changes, 0);
  EXPECT_EQ(c.descriptors[0]->geometry(), QRect(40, 100, 50, 50));
  EXPECT_EQ(geometryOf(*c.descriptors[0]), "   40  100   50   50");
}

TEST(MouseEditing, BottomHandleDraggedPastTheTopLeavesAnObjectFourPixelsHigh) {
  TestCanvas c;
  QWidget* object = c.addObject(QRect(40, 100, 50, 50), "00040001000005000050");
  c.press({60, 120});  // select
  c.releaseAt({60, 120});
  // The first press only selected; (66,97) lies in the bottom handle box (65,96,4,4), so this
  // press resizes instead of moving.
  c.press({66, 97});  // the bottom handle
  EXPECT_EQ(c.editor.grip(), Grip::Bottom);
  // y 250 is past the top edge at 150, so the release keeps the top and the 4-pixel minimum
  // height: (40,146,50,4).
  c.dragTo({66, 250});
  c.releaseAt({66, 250});
  EXPECT_EQ(c.descriptors[0]->geometry(), QRect(40, 146, 50, 4));
  EXPECT_EQ(object->height(), 4);
}

TEST(MouseEditing, PressesElsewhereDropOrMoveTheSelection) {
  TestCanvas c;
  QWidget* first = c.addObject(QRect(40, 100, 50, 50), "00040001000005000050");
  QWidget* second = c.addObject(QRect(120, 200, 30, 20), "00120002000003000020");
  c.press({60, 120});
  c.releaseAt({60, 120});
  ASSERT_EQ(c.editor.selected(), first);

  // Onto another object: its frame, and the same press already moves it.
  c.press({130, 210});
  EXPECT_EQ(c.editor.selected(), second);
  EXPECT_EQ(*c.editor.frame(), QRect(118, 198, 34, 24));
  EXPECT_EQ(c.editor.grip(), Grip::Move);
  c.releaseAt({130, 210});

  // Onto empty canvas: nothing selected, and a drag does nothing.
  c.press({10, 10});
  EXPECT_EQ(c.editor.selected(), nullptr);
  EXPECT_FALSE(c.editor.frame());
  c.dragTo({30, 30});
  c.releaseAt({30, 30});
  EXPECT_EQ(c.changes, 0);
  EXPECT_EQ(c.descriptors[1]->geometry(), QRect(120, 200, 30, 20));

  // A right press only records where objects from the canvas menu go.
  c.press({77, 88}, Qt::RightButton);
  EXPECT_EQ(c.editor.insertionPoint(), QPoint(77, 88));
  c.press({10, 10});
  EXPECT_EQ(c.editor.insertionPoint(), QPoint(0, TestCanvas::Height - 100));
}

TEST(MouseEditing, PointerShowsTheSizingCursorOverAHandle) {
  TestCanvas c;
  c.addObject(QRect(40, 100, 50, 50), "00040001000005000050");
  c.press({60, 120});
  c.releaseAt({60, 120});
  // Hovering over a handle sets its sizing cursor: vertical for bottom, horizontal for left,
  // diagonal for the corner; inside the frame off the handles the hover cursor is the arrow,
  // though a press there shows SizeAll.
  c.moveTo({66, 97});
  EXPECT_EQ(c.cursor().shape(), Qt::SizeVerCursor);
  c.moveTo({37, 126});
  EXPECT_EQ(c.cursor().shape(), Qt::SizeHorCursor);
  c.moveTo({91, 151});
  EXPECT_EQ(c.cursor().shape(), Qt::SizeBDiagCursor);
  c.moveTo({60, 120});
  EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
}
