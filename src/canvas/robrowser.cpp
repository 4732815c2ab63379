/*
 * A read-only record grid: every in-place edit is refused, and a double click on a cell is passed
 * up as OPENEDIT.
 */
#include "canvas/robrowser.h"

#include <QMouseEvent>
#include "gui/datawindow.h"

namespace canvas {

ROBROWSER::ROBROWSER(QWidget* owner) : QTableView(owner) { setEditTriggers(QAbstractItemView::NoEditTriggers); }

bool ROBROWSER::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  (void)index;
  (void)trigger;
  (void)event;
  // Returning false opens no editor, whatever the trigger.
  return BEGINEDITFIELD_();
}

void ROBROWSER::CELLDOUBLECLICK() {
  QWidget* owner = parentWidget();
  // A data window keeps its browse inside a view stack: its own owner is the one asked.
  for (QWidget* w = owner; w; w = w->parentWidget())
    if (auto* data = qobject_cast<gui::DATAWINDOW*>(w)) {
      owner = data;
      break;
    }
  QWidget* ownersOwner = owner ? owner->parentWidget() : nullptr;
  auto* target = dynamic_cast<gui::CommandTarget*>(ownersOwner);
  if (target && target->answers(QStringLiteral("OPENEDIT"))) target->perform(QStringLiteral("OPENEDIT"));
}

void ROBROWSER::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  // Only a cell counts: a double click on empty space does nothing more.
  if (indexAt(event->position().toPoint()).isValid()) CELLDOUBLECLICK();
}

}  // namespace canvas
