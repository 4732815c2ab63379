#pragma once
// The print dialog of a list of drawn numbers: the form RafflePrintForm and its behaviour
// RPRINTDLG.

#include "gui/dialogwindow.h"
#include <memory>

#include "printing/printdialog.h"
#include "printing/request.h"

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {
class PRINTINGDEVICE;
}

namespace printing {

class PrintOwner;

class RafflePrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit RafflePrintForm(QWidget* parent);
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;

 protected:
};

class RPRINTDLG : public RafflePrintForm {
  Q_OBJECT
 public:
  RPRINTDLG(QWidget* parent, print::PRINTINGDEVICE* device);
  ~RPRINTDLG() override;

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  DialogDevice device_;
};

}  // namespace printing
