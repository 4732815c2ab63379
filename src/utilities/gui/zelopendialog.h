#pragma once
// ZELOPENDIALOG: the Open dialog with relabelled controls: each non-empty text replaces
// its control's label. The file list, Help button and read-only box have no
// counterpart in Qt's dialog, so their texts are kept but shown nowhere.

#include "utilities/gui/zelstandardfiledialog.h"

namespace utilities {

class ZELOPENDIALOG : public ZELSTANDARDFILEDIALOG {
  Q_OBJECT
 public:
  using ZELSTANDARDFILEDIALOG::ZELSTANDARDFILEDIALOG;
  bool SHOW() override { return run_(false); }

  QString LISTBOXTEXT, OKTEXT, CANCELTEXT, HELPTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT, CHECKTEXT;

 protected:
  void INITDLG(QFileDialog* dialog) override;
};

// Puts the non-empty texts on the dialog's controls.
void relabelFileDialog(QFileDialog* dialog, const QString& ok, const QString& cancel, const QString& folder,
                       const QString& name, const QString& types);

}  // namespace utilities
