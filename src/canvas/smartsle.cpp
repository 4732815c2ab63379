#include "canvas/smartsle.h"

#include "canvas/editaids.h"
#include <QKeyEvent>

namespace canvas {

namespace {

QList<SMARTSLE*> smartFields(const SMARTSLE* field, qsizetype* position) {
  QList<SMARTSLE*> fields;
  *position = -1;
  for (QWidget* w : ACONTROLS(field->window())) {
    if (w == field) *position = fields.size();
    if (auto* s = qobject_cast<SMARTSLE*>(w)) fields.append(s);
  }
  return fields;
}

void focusOn(SMARTSLE* target) {
  if (!target) return;
  target->selectAll();
  target->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// Enter is the field's own: its dialog gives it no default button (see DIALOGWINDOW).
SMARTSLE::SMARTSLE(QWidget* owner) : QLineEdit(owner) { setProperty("stnEnterMovesOn", true); }

// In the list of fields, `position` is F's own index.
void SMARTSLE::NEXTSLE(SMARTSLE* field) {
  if (!field) return;
  qsizetype i = -1;
  const QList<SMARTSLE*> fields = smartFields(field, &i);
  if (i < 0) return;
  focusOn(i + 1 < fields.size() ? fields.at(i + 1) : fields.first());
}

void SMARTSLE::SLEDOWN(SMARTSLE* field) {
  if (!field) return;
  qsizetype i = -1;
  const QList<SMARTSLE*> fields = smartFields(field, &i);
  if (i < 0) return;
  focusOn(i + 1 < fields.size() ? fields.at(i + 1) : fields.last());
}

void SMARTSLE::SLEUP(SMARTSLE* field) {
  if (!field) return;
  qsizetype i = -1;
  const QList<SMARTSLE*> fields = smartFields(field, &i);
  if (i < 0) return;
  focusOn(i > 0 ? fields.at(i - 1) : fields.first());
}

void SMARTSLE::keyReleaseEvent(QKeyEvent* event) {
  // The arrows count before the edit's own handling, Enter after it.
  if (!event->isAutoRepeat()) {
    if (event->key() == Qt::Key_Up) SLEUP(this);
    if (event->key() == Qt::Key_Down) SLEDOWN(this);
  }
  QLineEdit::keyReleaseEvent(event);
  if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) NEXTSLE(this);
}

}  // namespace canvas
