/*
 * A line edit that turns a released Enter into a Tab press, which moves the focus on.
 */
#include "canvas/slespecial.h"

#include <QApplication>
#include <QKeyEvent>

namespace canvas {

SLESPECIAL::SLESPECIAL(QWidget* owner) : QLineEdit(owner) { setProperty("stnEnterMovesOn", true); }

void SLESPECIAL::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The Tab is sent on release, after the edit has handled Enter. It goes to the widget with the
    // focus, or to this edit when none has it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QApplication::sendEvent(target, &tab);
  }
}

}  // namespace canvas
