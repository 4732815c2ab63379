#pragma once
// The door-hanger print dialog: the form HangerPrintForm ("Print Door Hangers") and its
// behaviour HAPRINTDLG, which adds the side choice NFORM to the print request.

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

namespace designers {

class HangerPrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit HangerPrintForm(QWidget* parent);

  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QPushButton* PUSHBUTTON4 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QRadioButton* RADIOBUTTON1 = nullptr;  // left side
  QRadioButton* RADIOBUTTON2 = nullptr;  // right side
  QGroupBox* GROUPBOX1 = nullptr;
  QRadioButton* RADIOBUTTON3 = nullptr;  // both sides
  QRadioButton* RADIOBUTTON4 = nullptr;  // single
  QLabel* FIXEDTEXT2 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;


 protected:
};

class HAPRINTDLG : public printing::PrintDialog<HangerPrintForm> {
  Q_OBJECT
 public:
  HAPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device);
  ~HAPRINTDLG() override;

 protected:
  void print_() override;
  // The side choice proposes its count.
  void otherControl(const QString& name) override;
};

}  // namespace designers
