/*
 * A Save As dialog that hides the read-only box through its style and relabels its controls after
 * the base set-up.
 */
#include "utilities/gui/zelsavedialog.h"

#include "utilities/gui/zelopendialog.h"

namespace utilities {

ZELSAVEDIALOG::ZELSAVEDIALOG(QWidget* owner, const QString& fileName) : ZELSTANDARDFILEDIALOG(owner, fileName) {
  SETSTYLE(OFN_HIDEREADONLY);
}

void ZELSAVEDIALOG::INITDLG(QFileDialog* dialog) {
  ZELSTANDARDFILEDIALOG::INITDLG(dialog);
  relabelFileDialog(dialog, OKTEXT, CANCELTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT);
}

}  // namespace utilities
