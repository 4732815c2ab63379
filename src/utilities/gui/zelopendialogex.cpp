/*
 * Relabels the plain Open dialog each time Qt shows it, from the event hook rather than from
 * set-up.
 */
#include "utilities/gui/zelopendialogex.h"

#include <QEvent>

#include "utilities/gui/zelopendialog.h"

namespace utilities {

bool ZELOPENDIALOGEX::DISPATCH(QFileDialog* dialog, QEvent* event) {
  if (event->type() == QEvent::Show)
    relabelFileDialog(dialog, OKTEXT, CANCELTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT);
  return false;
}

}  // namespace utilities
