/*
 * Supplies the geometry of mouse gestures on canvas objects: the frame around an object, its five
 * handles, hit tests, the clamped frame during a drag, the object box after a release, status text
 * and painting. The functions keep no state of their own. MouseEditor calls gripAt on a press,
 * draggedFrame on each move and releasedObject on the release, all in Y-up canvas pixels, and
 * CanvasFrame converts them only for painting.
 */
#include "canvas/mouseedit.h"

#include <QPainter>
#include <QWidget>

#include "render/canvasframe.h"
#include "layouts/descriptor.h"

namespace canvas {

namespace {
// The side of each square handle; draggedFrame also keeps this much room between a handle and the
// far canvas edge.
constexpr int kHandle = 4;

QRect widened(const QRect& box) { return QRect(box.x() - 2, box.y() - 2, box.width() + 4, box.height() + 4); }
}  // namespace

QRect frameAround(const QRect& object) { return widened(object); }

QRect handleRect(const QRect& frame, Grip grip) {
  const int left = frame.x(), bottom = frame.y(), w = frame.width(), h = frame.height();
  // With Y up, y() is the bottom edge, so the top is bottom + h.
  const int right = left + w, top = bottom + h;
  QPoint o;
  switch (grip) {
    // Each handle origin lies 2 pixels before its edge, so the 4-pixel handle straddles it: frame
    // (10,20,50,30) puts Top at (35,48) and Corner at (58,48).
    case Grip::Top: o = {left + w / 2, top - 2}; break;
    case Grip::Right: o = {right - 2, bottom + h / 2}; break;
    case Grip::Bottom: o = {left + w / 2, bottom - 2}; break;
    case Grip::Left: o = {left - 2, bottom + h / 2}; break;
    case Grip::Corner: o = {right - 2, top - 2}; break;
    default: return QRect();
  }
  return QRect(o, QSize(kHandle, kHandle));
}

bool pointInside(const QRect& box, const QPoint& p) {
  // The right and upper edges are exclusive, so a point at x() + width() misses.
  return p.x() >= box.x() && p.x() < box.x() + box.width() && p.y() >= box.y() && p.y() < box.y() + box.height();
}

Grip gripAt(const QRect& frame, const QPoint& p, QPoint* origin, bool handles) {
  for (Grip g : {Grip::Top, Grip::Right, Grip::Corner, Grip::Bottom, Grip::Left}) {
    if (!handles) break;
    const QRect handle = handleRect(frame, g);
    if (pointInside(handle, p)) {
      if (origin) *origin = handle.topLeft();  // (left, bottom) with Y up
      return g;
    }
  }
  if (pointInside(frame, p)) {
    if (origin) *origin = frame.topLeft();
    return Grip::Move;
  }
  return Grip::None;
}

Grip handleUnderPointer(const QRect& frame, const QPoint& p) {
  for (Grip g : {Grip::Top, Grip::Right, Grip::Bottom, Grip::Left, Grip::Corner})
    if (pointInside(handleRect(frame, g), p)) return g;
  return Grip::None;
}

QCursor sizingCursor(Grip grip) {
  switch (grip) {
    case Grip::Top:
    case Grip::Bottom: return QCursor(Qt::SizeVerCursor);
    case Grip::Left:
    case Grip::Right: return QCursor(Qt::SizeHorCursor);
    case Grip::Corner: return QCursor(Qt::SizeBDiagCursor);  // lower left to upper right
    default: return QCursor(Qt::ArrowCursor);
  }
}

std::optional<QRect> draggedFrame(const DragStart& start, const QRect& frame, const QPoint& p,
                                  const CanvasBounds& b) {
  const QPoint d = p - start.pressPoint;
  QPoint h = start.origin + d;
  const QPoint o = start.origin;
  const QSize s = start.frameSize;
  const int fx = frame.x(), fy = frame.y(), fw = frame.width(), fh = frame.height();
  const int m = b.margin;
  // The highest origin a Top or Corner handle may take so that the handle stays clear of the
  // margin; rightLimit is the same horizontally.
  const int topLimit = b.height - m - kHandle;
  const int rightLimit = b.width - m - kHandle;

  switch (start.grip) {
    case Grip::Top:
      if (!(p.y() > 0)) return std::nullopt;
      if (h.y() + kHandle >= b.height - m) h.setY(topLimit);
      else if (h.y() <= fy + 6) h.setY(fy + 6);
      return QRect(fx, fy, s.width(), s.height() + h.y() - o.y());
    case Grip::Right:
      if (!(p.x() > 0 && p.x() < b.width)) return std::nullopt;
      if (h.x() + kHandle > b.width - m) h.setX(rightLimit);
      else if (h.x() <= fx + 6) h.setX(fx + 6);
      return QRect(fx, fy, s.width() + h.x() - o.x(), s.height());
    case Grip::Corner:
      if (!(p.x() > 0 && p.x() < b.width && p.y() > 0)) return std::nullopt;
      if (h.x() + kHandle > b.width - m) h.setX(rightLimit);
      else if (h.x() <= fx + 2 + m) h.setX(fx + 2 + m);
      if (h.y() + kHandle >= b.height - m) h.setY(topLimit);
      else if (h.y() <= fy + 2 + m) h.setY(fy + 2 + m);
      return QRect(fx, fy, s.width() + h.x() - o.x(), s.height() + h.y() - o.y());
    case Grip::Bottom:
      if (!(p.y() > 0 && p.y() < b.height && p.x() > 0)) return std::nullopt;
      if (h.y() <= m) h.setY(m);
      else if (h.y() >= fy + fh - 6) h.setY(fy + fh - 6);
      // The Bottom handle's origin lies 2 below the bottom edge, so the new bottom is h.y() + 2
      // and the height grows by as much as the origin drops, keeping the top edge where it was.
      return QRect(fx, h.y() + 2, s.width(), s.height() + o.y() - h.y());
    case Grip::Left:
      if (!(p.x() > 0 && p.x() < b.width)) return std::nullopt;
      if (h.x() < m) h.setX(m);
      else if (h.x() >= fx + fw - 10) h.setX(fx + fw - 10);
      // As with Bottom, the right edge stays put while the left edge follows the handle.
      return QRect(h.x() + 2, fy, s.width() + o.x() - h.x(), s.height());
    case Grip::Move: {
      if (!(p.x() < b.width && p.y() > 0)) return std::nullopt;
      // The whole frame is kept at least margin + 2 from each edge: width 600, margin 10 and fw
      // 100 allow x from 12 to 488.
      if (h.x() + fw > b.width - 2 - m) h.setX(b.width - 2 - m - fw);
      else if (h.x() < m + 2) h.setX(m + 2);
      if (h.y() + fh > b.height - 2 - m) h.setY(b.height - 2 - m - fh);
      else if (h.y() < m + 2) h.setY(m + 2);
      return QRect(h.x(), h.y(), fw, fh);
    }
    case Grip::None: break;
  }
  return std::nullopt;
}

QRect releasedObject(Grip grip, const QRect& object, const QRect& frame) {
  QRect r = object;
  switch (grip) {
    // The frame is the object widened by 2, so its origin + 2 and its size - 4 give the object
    // back: frame (8,18,54,34) gives object (10,20,50,30).
    case Grip::Move: r.moveTo(frame.x() + 2, frame.y() + 2); break;
    case Grip::Top:
    case Grip::Right:
    // These handles only move the upper or right edges, so the object keeps its own origin and
    // takes only the size.
    case Grip::Corner: r.setSize(QSize(frame.width() - 4, frame.height() - 4)); break;
    case Grip::Bottom:
    case Grip::Left:
      r = QRect(frame.x() + 2, frame.y() + 2, frame.width() - 4, frame.height() - 4);
      break;
    case Grip::None: break;
  }
  // An object dragged smaller than a handle could not be taken hold of again: it keeps
  // 4 pixels, the edge that was not dragged staying where it was.
  constexpr int kSmallest = 4;
  if (r.width() < kSmallest) {
    // A width of 1 at left 30 becomes left 27 and width 4, so the right edge stays at 30.
    if (grip == Grip::Left) r.setLeft(r.left() + r.width() - kSmallest);
    r.setWidth(kSmallest);
  }
  if (r.height() < kSmallest) {
    if (grip == Grip::Bottom) r.setTop(r.top() + r.height() - kSmallest);
    r.setHeight(kSmallest);
  }
  return r;
}

QString positionText(const QRect& frame) {
  // Adding 2 and subtracting 4 strip the frame's border, so the text shows the object's own box; x
  // and width are padded to 4 characters.
  return QStringLiteral("Position: %1,%2  Size: %3,%4")
      .arg(frame.x() + 2, 4)
      .arg(frame.y() + 2)
      .arg(frame.width() - 4, 4)
      .arg(frame.height() - 4);
}

// ---------------------------------------------------------------------------

void paintSelection(QPainter& painter, const QRect& frame, int canvasHeight) {
  // Converts the Y-up rectangles to widget coordinates using the canvas height.
  const CanvasFrame f(canvasHeight);
  painter.save();
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  const QRect w = f.toWidget(frame.x(), frame.y(), frame.width(), frame.height());
  // Shrunk by one pixel so that the 1-pixel pen's outline covers exactly the frame's pixels.
  painter.drawRect(w.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  for (Grip g : {Grip::Top, Grip::Right, Grip::Bottom, Grip::Left, Grip::Corner}) {
    const QRect h = handleRect(frame, g);
    painter.fillRect(f.toWidget(h.x(), h.y(), h.width(), h.height()), Qt::black);
  }
  painter.restore();
}

}  // namespace canvas
