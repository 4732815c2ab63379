/*
 * Lets the user drag a rectangle or a line over a window and draws it as it changes. TRACKSTART
 * records the cursor as the start point, covers the window with an Overlay child, grabs the mouse
 * for the window and runs a nested loop with an event filter on the whole application. The filter
 * consumes mouse and key input, moves the end point through move_, repaints the overlay and ends
 * the loop on the left button's release or when the window goes. Points are kept in screen
 * coordinates, and paint_ maps them back into the overlay.
 */
#include "utilities/gui/zelmousetrackselection.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>

namespace utilities {

// Paints the outline over the window it covers; it takes no input of its own.
class ZELMOUSETRACKSELECTION::Overlay : public QWidget {
 public:
  Overlay(QWidget* parent, const ZELMOUSETRACKSELECTION* tracker) : QWidget(parent), tracker_(tracker) {
    // Mouse events pass through to the window below, and no background is erased, so the window's
    // own picture stays under the outline.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Covering the parent's rectangle puts the overlay's origin at the window's origin, which
    // paint_ relies on.
    setGeometry(parent->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    tracker_->paint_(p);
  }

 private:
  const ZELMOUSETRACKSELECTION* tracker_;
};

ZELMOUSETRACKSELECTION::ZELMOUSETRACKSELECTION(QWidget* window) : window_(window) {}

ZELMOUSETRACKSELECTION::~ZELMOUSETRACKSELECTION() { DESTROY(); }

void ZELMOUSETRACKSELECTION::DESTROY() {
  // Ends a running tracking loop; TRACKSTART does its own cleanup after exec returns.
  if (loop_) loop_->exit();
  delete overlay_;
  overlay_ = nullptr;
}

QRect ZELMOUSETRACKSELECTION::TRACKRECT() const { return QRect(left_, top_, right_ - left_, bottom_ - top_); }

QString ZELMOUSETRACKSELECTION::sizeLabel() const {
  // A point has no size to show.
  if (left_ == right_ && top_ == bottom_) return {};
  return QStringLiteral("%1x%2").arg(qAbs(right_ - left_)).arg(qAbs(bottom_ - top_));
}

void ZELMOUSETRACKSELECTION::NORMALIZERECT_() {
  if (right_ < left_) std::swap(left_, right_);
  if (bottom_ < top_) std::swap(top_, bottom_);
}

ZELMOUSETRACKSELECTION& ZELMOUSETRACKSELECTION::TRACKSTART() {
  const QPoint start = QCursor::pos();
  // The start is recorded even when no tracking follows, and TRACKRECT is then an empty rectangle
  // at the cursor.
  left_ = right_ = startX_ = start.x();
  top_ = bottom_ = startY_ = start.y();
  if (!window_ || tracking_) return *this;
  tracking_ = true;
  delete overlay_;
  overlay_ = new Overlay(window_, this);
  overlay_->show();
  overlay_->raise();
  // While tracking, all mouse input goes to the window and the arrow cursor is shown.
  window_->grabMouse(Qt::ArrowCursor);
  QEventLoop loop;
  loop_ = &loop;
  qApp->installEventFilter(this);
  loop.exec();
  qApp->removeEventFilter(this);
  loop_ = nullptr;
  // The window may have been destroyed while the loop ran.
  if (window_) window_->releaseMouse();
  delete overlay_;
  overlay_ = nullptr;
  tracking_ = false;
  return *this;
}

void ZELMOUSETRACKSELECTION::move_(const QPoint& global) {
  const int width = window_->width(), height = window_->height();
  QPoint p = window_->mapFromGlobal(global);
  // Rectangle mode clamps the point to the client area: on a window 200 pixels wide, a cursor at
  // local x 250 becomes 200 and x -5 becomes 0.
  if (!lineMode_) {
    // The right and bottom edges themselves are allowed: a selection may reach them.
    p.setX(qBound(0, p.x(), width));
    p.setY(qBound(0, p.y(), height));
  }
  // Outside the client area (line mode only) the end stays at its last position inside.
  if (p.x() < 0 || p.x() > width || p.y() < 0 || p.y() > height) return;
  const QPoint g = window_->mapToGlobal(p);
  // Each move rebuilds the rectangle from the start point, which undoes any swap the previous
  // normalization made.
  left_ = startX_;
  top_ = startY_;
  right_ = g.x();
  bottom_ = g.y();
  // Rectangle mode keeps left <= right and top <= bottom, while line mode keeps the direction of
  // the drag.
  if (!lineMode_) NORMALIZERECT_();
}

bool ZELMOUSETRACKSELECTION::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(event);
      // Presses and double-clicks also move the end point.
      if (window_) move_(me->globalPosition().toPoint());
      if (overlay_) overlay_->update();
      const bool done = event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton;
      if ((done || !window_) && loop_) loop_->exit();
      // Every mouse event is consumed, so no other widget sees it.
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
      return true;  // only the left button's release ends tracking
    default:
      return false;
  }
}

void ZELMOUSETRACKSELECTION::paint_(QPainter& p) const {
  if (left_ == right_ && top_ == bottom_) return;
  const QPoint origin = window_ ? window_->mapToGlobal(QPoint(0, 0)) : QPoint();
  // The points are global, and shifting by the window's global origin draws them in overlay
  // coordinates.
  p.translate(-origin);
  // Difference with white inverts what lies below, as the screen outline would.
  p.setCompositionMode(QPainter::CompositionMode_Difference);
  if (lineMode_) {
    p.setPen(Qt::white);
    p.drawLine(left_, top_, right_, bottom_);
  } else {
    const int l = qMin(left_, right_), r = qMax(left_, right_), t = qMin(top_, bottom_), b = qMax(top_, bottom_);
    // The four edges must not overlap, since a pixel drawn twice in Difference mode is inverted
    // back. With l 10, r 20, t 5 and b 15, the top row covers x 10-19 at y 5, the sides sit at x
    // 10 and x 19 for y 6-14, and the bottom row covers x 11-18 at y 14.
    p.fillRect(l, t, r - l, 1, Qt::white);
    p.fillRect(l, t + 1, 1, b - t - 1, Qt::white);
    p.fillRect(r - 1, t + 1, 1, b - t - 1, Qt::white);
    p.fillRect(l + 1, b - 1, r - l - 2, 1, Qt::white);
  }
  if (showCoords_) {
    const QString text = sizeLabel();
    const QFontMetrics fm(p.font());
    const QSize extent(fm.horizontalAdvance(text), fm.height());
    // Centres the label on the outline: with left 10, right 110 and a text 40 pixels wide, x =
    // (120 - 40) / 2 = 40.
    const int x = (left_ + right_ - extent.width()) >> 1;
    const int y = (top_ + bottom_ - extent.height()) >> 1;
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(x, y), extent), Qt::AlignLeft | Qt::AlignTop, text);
  }
}

}  // namespace utilities
