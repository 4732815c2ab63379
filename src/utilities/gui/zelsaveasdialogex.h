#pragma once
// ZELSAVEASDIALOGEX: the plain Save As dialog whose controls take the caller's texts as
// the dialog opens, as ZELOPENDIALOGEX.

#include "utilities/gui/zelstandardfiledialog.h"

namespace utilities {

class ZELSAVEASDIALOGEX : public ZELSTANDARDFILEDIALOG {
  Q_OBJECT
 public:
  using ZELSTANDARDFILEDIALOG::ZELSTANDARDFILEDIALOG;
  bool SHOW() override { return run_(true); }

  QString LISTBOXTEXT, OKTEXT, CANCELTEXT, HELPTEXT, COMBODRIVETEXT, EDITTEXT, COMBOFILTERSTEXT;

 protected:
  bool DISPATCH(QFileDialog* dialog, QEvent* event) override;
};

}  // namespace utilities
