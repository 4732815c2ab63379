#pragma once
// Selecting, moving and sizing canvas objects with the mouse.
//
// Everything here is in canvas pixels with Y up from the canvas bottom; the
// window converts each Qt mouse position once (CanvasFrame::toCanvas) before
// handing it on. During a drag only the selection frame follows the pointer;
// the object and its layout slot change once, at the release.

#include <QCursor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <optional>

class QPainter;
class QWidget;

namespace layouts {
class Descriptor;
}

namespace canvas {

// What a press took hold of (NRECTNUM).
enum class Grip { None = 0, Move = 1, Top = 2, Right = 3, Corner = 4, Bottom = 5, Left = 6 };

// The selection frame: 2 pixels around the object on every side. Rectangles are
// (left, bottom, width, height) with Y up.
QRect frameAround(const QRect& object);
// The 4 x 4 handle of `grip` (Top, Right, Corner, Bottom or Left) around `frame`.
QRect handleRect(const QRect& frame, Grip grip);
// A point hits a box when it lies inside its bounding box; no extra tolerance.
bool pointInside(const QRect& box, const QPoint& p);

// What a left press at `p` takes hold of: the handles in the order top, right,
// corner, bottom, left, then the frame itself; `origin` receives the origin of
// the part held (ODRAGORI).
// Without `handles` only the frame itself is taken hold of.
Grip gripAt(const QRect& frame, const QPoint& p, QPoint* origin = nullptr, bool handles = true);
// The handle the pointer rests on, tested top, right, bottom, left, corner
// (None elsewhere, also inside the frame).
Grip handleUnderPointer(const QRect& frame, const QPoint& p);
// The sizing cursor shown over `grip`'s handle.
QCursor sizingCursor(Grip grip);

// The canvas the frame must stay on.
struct CanvasBounds {
  int width = 0;   // NENDX
  int height = 0;  // NTOPY
  int margin = 0;  // NMARGIN
};

// A gesture in progress: what was taken hold of at the press.
struct DragStart {
  Grip grip = Grip::None;
  QPoint pressPoint;  // OMDPOINT
  QPoint origin;      // ODRAGORI
  QSize frameSize;    // ORECTSIZ
};

// The frame after the pointer moved to `p`, or nothing when the pointer lies
// outside the canvas in the direction the held part watches (the frame stays).
// The proposed origin is clamped, not the pointer: past a limit nothing changes.
std::optional<QRect> draggedFrame(const DragStart& start, const QRect& frame, const QPoint& p,
                                  const CanvasBounds& bounds);

// The object's box after a release with `frame`: a move takes the origin, the
// top, right and corner handles the size, the bottom and left handles both.
QRect releasedObject(Grip grip, const QRect& object, const QRect& frame);

// "Position:   40,100  Size:   50,50" for the object inside `frame`.
QString positionText(const QRect& frame);

// What the mouse editor needs of its designer window.
class MouseEditHost {
 public:
  virtual ~MouseEditHost() = default;
  // The canvas widget the objects are children of.
  virtual QWidget* canvasWidget() = 0;
  // The first visible object in slot order whose box holds `p` (canvas pixels).
  virtual QWidget* objectAt(const QPoint& p) = 0;
  // Called before an object under a press is selected; a frame picture comes
  // to the front here (which may rebuild the objects).
  virtual void aboutToSelect(QWidget* object) { (void)object; }
  // `object` was moved or sized with the mouse to `place` (canvas pixels, Y up, as the
  // canvas shows it): the slot holding it, if any, takes the place.
  virtual void objectPlaced(QWidget* object, const QRect& place) = 0;
  // False for an object that is moved but never sized: its frame has no handles.
  virtual bool hasHandles(QWidget* object) { (void)object; return true; }
  virtual void showStatus(const QString& text) = 0;
  // The whole canvas redrawn after a release (__REDRAW).
  virtual void redrawCanvas() {}
  // LCHANGE := TRUE.
  virtual void markChanged() = 0;
  // The status text of a selection frame; by default its position and size in pixels.
  virtual QString framePosition(const QRect& frame) { return positionText(frame); }
  // The cursor over a handle of the frame.
  virtual QCursor handleCursor(Grip grip) { return sizingCursor(grip); }
};

// The selection and the gesture state of one designer window.
class MouseEditor {
 public:
  MouseEditor(MouseEditHost& host, const CanvasBounds& bounds);

  void setBounds(const CanvasBounds& bounds) { bounds_ = bounds; }
  const CanvasBounds& bounds() const { return bounds_; }

  // Left or right press at `p` in Select or Background Mode. A left press on an
  // unselected object drops the old frame, selects the object and takes hold
  // of it in the same press. A right press only records the insertion point.
  void press(const QPoint& p, Qt::MouseButton button);
  // The pointer moved with `buttons` held.
  void drag(const QPoint& p, Qt::MouseButtons buttons);
  // The button came up: the held object takes the frame's geometry, in its
  // control and in characters 52-71 of its slot's descriptor.
  void release(const QPoint& p, Qt::MouseButton button);
  // The pointer moved with no button held: sizing cursor over a handle.
  void hover(const QPoint& p);

  // Frames `object` (SETRECT); null drops the selection.
  void select(QWidget* object);
  void clearSelection();

  QWidget* selected() const { return selected_.data(); }  // OSELEDIT
  std::optional<QRect> frame() const { return frame_; }
  Grip grip() const { return start_.grip; }
  QPoint pressPoint() const { return start_.pressPoint; }  // OMDPOINT
  QPoint insertionPoint() const { return insertion_; }       // OADPOINT

  // The canvas area (widget coordinates) that shows the frame and handles.
  QRect widgetArea(const QRect& canvasBox) const;

  // The one-shot timer that draws the frame once more about a second after the
  // last drag step or release; each of them starts it anew.
  const QTimer& redrawTimer() const { return timer_; }

 private:
  QRect objectBox(QWidget* object) const;
  void takeHold(const QPoint& p);
  void repaint(const QRect& canvasBox);
  void showStatus();

  MouseEditHost& host_;
  CanvasBounds bounds_;
  QPointer<QWidget> selected_;  // a rebuild may delete it
  std::optional<QRect> frame_;
  DragStart start_;
  QPoint insertion_;
  QTimer timer_;
};

// Paints the frame and its five handles onto the canvas widget's painter.

void paintSelection(QPainter& painter, const QRect& frame, int canvasHeight);

}  // namespace canvas
