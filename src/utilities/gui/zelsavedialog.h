#pragma once
// ZELSAVEDIALOG: the Save As dialog with relabelled controls, as ZELOPENDIALOG.

#include "utilities/gui/zelstandardfiledialog.h"

namespace utilities {

class ZELSAVEDIALOG : public ZELSTANDARDFILEDIALOG {
  Q_OBJECT
 public:
  explicit ZELSAVEDIALOG(QWidget* owner = nullptr, const QString& fileName = QStringLiteral("*.*"));
  bool SHOW() override { return run_(true); }

  QString LISTBOXTEXT, OKTEXT, CANCELTEXT, HELPTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT;

 protected:
  void INITDLG(QFileDialog* dialog) override;
};

}  // namespace utilities
