/*
 * Runs a nested event loop that makes one window modal. DOMODAL calls PREMODAL_, which releases
 * any mouse grab, sets an arrow cursor, remembers the active window, disables the other visible
 * and enabled top-level windows and shows the pump window. It then runs the loop with an event
 * filter on the whole application, and POSTMODAL_ undoes each step. The loop ends through
 * STOPMODAL, through the pump window's destruction, or at the first event filtered after that
 * window is gone; STOP and loop_ carry this state between the methods.
 */
#include "utilities/gui/zelmessagepump.h"

#include <QApplication>
#include <QEventLoop>

namespace utilities {

ZELMESSAGEPUMP::ZELMESSAGEPUMP(QWidget* window, bool windowOnly) : window_(window), windowOnly_(windowOnly) {}

QList<QWidget*> ZELMESSAGEPUMP::ZELENUMTHREADWINDOWS() { return QApplication::topLevelWidgets(); }

QList<QPointer<QWidget>> ZELMESSAGEPUMP::ZELDISABLEWINDOWS(const QList<QWidget*>& windows,
                                                         const QList<QWidget*>& exceptions) {
  QList<QPointer<QWidget>> done;
  for (QWidget* w : windows) {
    // Hidden windows and windows already disabled are skipped, so they are not listed and are not
    // enabled again afterwards.
    if (!w || !w->isVisible() || !w->isEnabled() || exceptions.contains(w)) continue;
    w->setEnabled(false);
    done.append(w);
  }
  return done;
}

void ZELMESSAGEPUMP::ZELENABLEWINDOWS(const QList<QPointer<QWidget>>& windows, const QList<QWidget*>& exceptions) {
  for (const QPointer<QWidget>& w : windows)
    if (w && !exceptions.contains(w.data())) w->setEnabled(true);
}

bool ZELMESSAGEPUMP::FILTERMESSAGE(QObject* target, QEvent* event) const {
  switch (event->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: case QEvent::Wheel: case QEvent::KeyPress: case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: case QEvent::Shortcut: case QEvent::ContextMenu:
    case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd: case QEvent::TabletPress:
    case QEvent::NonClientAreaMouseButtonPress: case QEvent::NonClientAreaMouseButtonDblClick:
      break;
    default:
      return false;  // painting, timers and the rest of Qt's own work go on
  }
  auto* widget = qobject_cast<QWidget*>(target);
  // Input to objects that are not widgets passes, while input to any widget is dropped once the
  // pump window is gone.
  if (!widget || !window_) return !widget ? false : true;
  if (widget == window_) return false;
  // Unless the pump is window-only, input to the pump window's descendants passes as well.
  if (!windowOnly_ && window_->isAncestorOf(widget)) return false;
  return true;
}

bool ZELMESSAGEPUMP::eventFilter(QObject* watched, QEvent* event) {
  // Besides the destroyed connection, a missing pump window also ends the loop at the next event
  // the filter sees.
  if (!window_) {
    STOP = true;
    if (loop_) loop_->exit();
  }
  return FILTERMESSAGE(watched, event);
}

ZELMESSAGEPUMP& ZELMESSAGEPUMP::PREMODAL_() {
  // Otherwise a widget still holding the mouse would keep getting mouse input while the other
  // windows are cut off.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  cursorSet_ = true;
  const QList<QWidget*> windows = ZELENUMTHREADWINDOWS();
  if (!ACTIVEWINDOW) ACTIVEWINDOW = QApplication::activeWindow();
  disabled_ = ZELDISABLEWINDOWS(windows, {window_.data()});
  if (window_ && !window_->isVisible()) window_->show();
  return *this;
}

ZELMESSAGEPUMP& ZELMESSAGEPUMP::POSTMODAL_() {
  // Only an override cursor set by PREMODAL_ is restored, which keeps the override cursor stack
  // balanced.
  if (cursorSet_) QApplication::restoreOverrideCursor();
  cursorSet_ = false;
  ZELENABLEWINDOWS(disabled_, {});
  if (ACTIVEWINDOW) {
    ACTIVEWINDOW->activateWindow();
    ACTIVEWINDOW->setFocus();
  } else if (QWidget* focus = QApplication::focusWidget()) {
    focus->clearFocus();
  }
  ACTIVEWINDOW = nullptr;
  disabled_.clear();
  return *this;
}

ZELMESSAGEPUMP& ZELMESSAGEPUMP::DOMODAL() {
  PREMODAL_();
  // STOP is reset here so that an earlier STOPMODAL does not end this run at once.
  STOP = false;
  QEventLoop loop;
  loop_ = &loop;
  QMetaObject::Connection gone;
  if (window_)
    gone = connect(window_, &QObject::destroyed, &loop, [this] {
      STOP = true;
      if (loop_) loop_->exit();
    });
  // The filter sits on the application, so every event of every object passes through eventFilter.
  qApp->installEventFilter(this);
  // One loop: it ends by STOPMODAL, by the pump window going, or by the application's
  // exit, which ends every loop of the thread and is left for the outer one to see.
  if (!STOP && window_) loop.exec();
  qApp->removeEventFilter(this);
  // Dropping the connection means a later destruction of the window cannot reach a loop that no
  // longer exists.
  disconnect(gone);
  loop_ = nullptr;
  return POSTMODAL_();
}

ZELMESSAGEPUMP& ZELMESSAGEPUMP::STOPMODAL() {
  STOP = true;
  if (loop_) loop_->exit();
  return *this;
}

}  // namespace utilities
