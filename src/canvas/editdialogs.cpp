/*
 * Shared building blocks for the small editing dialogs: a named push button and a fixed-size
 * frame.
 */
#include "canvas/editdialogs.h"

#include <QDialog>
#include <QPushButton>

#include "gui/dialogunits.h"

namespace canvas {

QPushButton* editDialogButton(QDialog* d, const char* name, const QString& text) {
  auto* b = new QPushButton(text, d);
  b->setObjectName(QLatin1String(name));
  // Without auto-default, a button that takes focus does not become the one Enter presses.
  b->setAutoDefault(false);
  return b;
}

void frameEditDialog(QDialog* d, const gui::DialogUnits& du, int w, int h, const QString& title) {
  d->setWindowTitle(title);
  d->setFont(gui::DialogUnits::dialogFont());
  // Both sizes are converted from dialog units to pixels by du.
  d->setFixedSize(du.x(w), du.y(h));
}

}  // namespace canvas
