#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <optional>

#include "canvas/canvasbounds.h"
#include "canvas/dragstart.h"
#include "canvas/mouseedit.h"
#include "canvas/mouseedithost.h"

class QWidget;

namespace canvas {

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
  // Moves the selected object by `delta` (canvas pixels, Y up) as a drag of that length
  // would, within the same limits, and places it as the release does. False when nothing
  // is selected or it can go no further that way.
  bool nudge(const QPoint& delta);
  // The selected object's place in the status bar.
  void showStatus();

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

  MouseEditHost& host_;
  CanvasBounds bounds_;
  QPointer<QWidget> selected_;  // a rebuild may delete it
  std::optional<QRect> frame_;
  DragStart start_;
  QPoint insertion_;
  QTimer timer_;
};

}  // namespace canvas
