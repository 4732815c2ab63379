/*
 * Declares the sign print dialog's form, whose public widget pointers its constructor fills, and
 * SIPRINTDLG, which builds on PrintDialog over that form. SIPRINTDLG gives the Print action and
 * the handling of the size choices, and exposes LLAND for callers to read after the dialog ends.
 */
#pragma once
// The sign print dialog: the form SignPrintForm and its behaviour SIPRINTDLG.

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

// Every widget pointer stays null until this form's constructor creates the widget.
class SignPrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SignPrintForm(QWidget* parent);
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QPushButton* PUSHBUTTON4 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QGroupBox* GROUPBOX1 = nullptr;
  QRadioButton* RADIOBUTTON1 = nullptr;
  QRadioButton* RADIOBUTTON2 = nullptr;
  QRadioButton* RADIOBUTTON3 = nullptr;

 protected:
};

// The constructor takes the owner's values first, and only then sets up the count field and size
// choices from them.
class SIPRINTDLG : public PrintDialog<SignPrintForm> {
  Q_OBJECT
 public:
  SIPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  ~SIPRINTDLG() override;
  // Set by print_ when the "5 1/2'' x 8 1/2''" choice is checked.
  bool LLAND = false;

 protected:
  // Ends the dialog with 1 only when the count is 1 or more and a printer is there.
  void print_() override;
  // The side choice proposes its count and sides.
  void otherControl(const QString& name) override;
};

}  // namespace printing
