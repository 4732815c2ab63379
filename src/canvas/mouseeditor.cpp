/*
 * Drives the selection and gesture state of one designer window. press selects an object or takes
 * hold of it, drag moves only the frame through draggedFrame, and release writes the frame back
 * into the object through releasedObject and tells the host. nudge runs the same path for keyboard
 * steps. Repaints go through the host in widget coordinates, and the one-shot timer repaints the
 * frame once more after activity stops.
 */
#include "canvas/mouseeditor.h"

#include <QPainter>
#include <QWidget>

#include "render/canvasframe.h"
#include "layouts/descriptor.h"

namespace canvas {

MouseEditor::MouseEditor(MouseEditHost& host, const CanvasBounds& bounds) : host_(host), bounds_(bounds) {
  // The default insertion point lies at the left edge, 100 pixels below the canvas top; each press
  // resets it, and only a right press moves it.
  insertion_ = QPoint(0, bounds_.height - 100);
  timer_.setSingleShot(true);
  timer_.setInterval(1000);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (frame_) repaint(frameAround(*frame_));
  });
}

QRect MouseEditor::objectBox(QWidget* object) const {
  return CanvasFrame(bounds_.height).toCanvas(object->geometry());
}

QRect MouseEditor::widgetArea(const QRect& canvasBox) const {
  return CanvasFrame(bounds_.height).toWidget(canvasBox.x(), canvasBox.y(), canvasBox.width(), canvasBox.height());
}

void MouseEditor::repaint(const QRect& canvasBox) {
  host_.repaintArea(widgetArea(canvasBox));
}

void MouseEditor::showStatus() {
  if (selected_ && frame_) host_.showStatus(host_.framePosition(*frame_));
}

void MouseEditor::select(QWidget* object) {
  // The old frame's area is repainted before the frame is dropped, so its handles are erased.
  if (frame_) repaint(frameAround(*frame_));
  selected_ = object;
  frame_.reset();
  if (object) {
    frame_ = frameAround(objectBox(object));
    repaint(frameAround(*frame_));
  }
}

void MouseEditor::clearSelection() { select(nullptr); }

void MouseEditor::takeHold(const QPoint& p) {
  start_.frameSize = frame_->size();
  QPoint origin;
  // Called only while a frame exists; a press outside the frame and its handles clears the
  // selection here.
  start_.grip = gripAt(*frame_, p, &origin, host_.hasHandles(selected_.data()));
  if (start_.grip != Grip::None) {
    start_.origin = origin;
    if (start_.grip == Grip::Move)
      if (QWidget* canvas = host_.canvasWidget()) canvas->setCursor(Qt::SizeAllCursor);
  } else {
    clearSelection();
  }
  showStatus();
}

void MouseEditor::press(const QPoint& p, Qt::MouseButton button) {
  start_ = DragStart();
  start_.pressPoint = p;
  insertion_ = QPoint(0, bounds_.height - 100);
  if (button == Qt::LeftButton) {
    if (frame_) takeHold(p);
    // After takeHold has dropped the frame, the same press goes on to select whatever object lies
    // under the pointer and take hold of it.
    if (!frame_) {
      if (QWidget* object = host_.objectAt(p)) {
        host_.aboutToSelect(object);
        // Bringing a picture to the front may have rebuilt the objects: look again.
        if (QWidget* again = host_.objectAt(p)) select(again);
      }
      showStatus();
      if (frame_) takeHold(p);
    }
  } else if (button == Qt::RightButton) {
    insertion_ = p;
  }
  if (frame_) repaint(frameAround(*frame_));
}

void MouseEditor::drag(const QPoint& p, Qt::MouseButtons buttons) {
  if (!(buttons & Qt::LeftButton) || !frame_) return;
  // Restarted before the grip check, so even a left drag that holds nothing delays the final
  // redraw.
  timer_.start();
  if (start_.grip == Grip::None) return;
  const std::optional<QRect> next = draggedFrame(start_, *frame_, p, bounds_);
  if (!next) return;
  // The change is marked whenever draggedFrame proposes a frame, even if it equals the current
  // one.
  host_.markChanged();
  const QRect before = frameAround(*frame_);
  frame_ = *next;
  // Both the old and the new area are repainted, so the moving frame leaves no trail.
  repaint(before);
  repaint(frameAround(*frame_));
  showStatus();
}

void MouseEditor::release(const QPoint& p, Qt::MouseButton button) {
  (void)p;
  if (QWidget* canvas = host_.canvasWidget()) canvas->setCursor(Qt::ArrowCursor);
  if (button == Qt::LeftButton && frame_ && start_.grip != Grip::None && selected_) {
    // Read before place moves the widget, so repaint(old) clears the object's former spot.
    const QRect old = objectBox(selected_);
    const QRect now = releasedObject(start_.grip, old, *frame_);
    CanvasFrame(bounds_.height).place(selected_, now.x(), now.y(), now.width(), now.height());
    repaint(old);
    host_.objectPlaced(selected_, now);
  }
  // Every left release redraws the whole canvas, also one that moved nothing.
  if (button == Qt::LeftButton) host_.redrawCanvas();
  if (frame_) repaint(frameAround(*frame_));
  // With the grip reset, further moves without a new press change nothing.
  start_.grip = Grip::None;
  start_.origin = QPoint();
  timer_.start();
}

bool MouseEditor::nudge(const QPoint& delta) {
  if (!frame_ || !selected_) return false;
  // A drag of the frame from the middle of the canvas: the pointer stays on the canvas, so
  // only the frame's own limits stop it.
  DragStart move;
  move.grip = Grip::Move;
  move.pressPoint = QPoint(bounds_.width / 2, bounds_.height / 2);
  move.origin = frame_->topLeft();
  move.frameSize = frame_->size();
  std::optional<QRect> next = draggedFrame(move, *frame_, move.pressPoint + delta, bounds_);
  if (!next) return false;
  // An object lying past a limit (placed there by its kind) is not pulled back by a key for the
  // other way or the other axis.
  const auto against = [](int d, int from, int to) { return d == 0 || (d < 0) != (to < from); };
  if (against(delta.x(), frame_->x(), next->x())) next->moveLeft(frame_->x());
  if (against(delta.y(), frame_->y(), next->y())) next->moveTop(frame_->y());
  // When both axes are held back, nothing is marked or repainted.
  if (*next == *frame_) return false;
  host_.markChanged();
  repaint(frameAround(*frame_));
  frame_ = *next;
  const QRect old = objectBox(selected_);
  // From here the nudge places the object exactly as a release after a move would.
  const QRect now = releasedObject(Grip::Move, old, *frame_);
  CanvasFrame(bounds_.height).place(selected_, now.x(), now.y(), now.width(), now.height());
  repaint(old);
  host_.objectPlaced(selected_, now);
  host_.redrawCanvas();
  repaint(frameAround(*frame_));
  showStatus();
  return true;
}

void MouseEditor::hover(const QPoint& p) {
  QWidget* canvas = host_.canvasWidget();
  if (!canvas) return;
  // Reset first, so leaving a handle drops the sizing cursor; an object without handles never gets
  // a sizing cursor.
  canvas->unsetCursor();
  if (!frame_ || !host_.hasHandles(selected_.data())) return;
  const Grip g = handleUnderPointer(*frame_, p);
  if (g != Grip::None) canvas->setCursor(host_.handleCursor(g));
}

}  // namespace canvas
