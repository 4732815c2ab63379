/*
 * Relabels the plain Save As dialog each time it is shown, and leaves every event for Qt to
 * handle.
 */
#include "utilities/gui/zelsaveasdialogex.h"

#include <QEvent>

#include "utilities/gui/zelopendialog.h"

namespace utilities {

bool ZELSAVEASDIALOGEX::DISPATCH(QFileDialog* dialog, QEvent* event) {
  if (event->type() == QEvent::Show)
    relabelFileDialog(dialog, OKTEXT, CANCELTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT);
  return false;
}

}  // namespace utilities
