#pragma once
// The common print dialogs: one count edit, a prompt, "&Print", "&Setup", "&Cancel" and
// "&Adjustments". The form PrintForm lays out a member of the family from its template
// row; CommonPrintDialog is the behaviour; BKPRINTDLG and the other nine members differ only
// in their row (title, prompt, geometry, divisor of the sheet count).

#include "gui/dialogwindow.h"
#include <memory>

#include "printing/printdialog.h"
#include "printing/request.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace print {
class PRINTINGDEVICE;
}

namespace printing {

class PrintOwner;

// One member of the family as its template gives it.
struct PrintDlgTemplate {
  const char* className;  // "BKPRINTDLG"
  const char* title;      // "Print Bookmarks"
  const char* prompt;     // the text of FIXEDTEXT1
  int divisor;            // copies per sheet when the form does not say
  bool entry26Step;       // FALSE: the divisor always decides (labels)
  int dialog[4], print[4], setup[4], cancel[4], adjust[4], edit[4], promptRect[4];
};

class PrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  PrintForm(QWidget* parent, const PrintDlgTemplate& t);

  QPushButton* PUSHBUTTON1 = nullptr;  // "&Print"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Setup"
  QPushButton* PUSHBUTTON3 = nullptr;  // "&Cancel"
  QPushButton* PUSHBUTTON4 = nullptr;  // "&Adjustments"
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;


 protected:
};

class CommonPrintDialog : public PrintDialog<PrintForm> {
  Q_OBJECT
 public:
  // Starts from `owner`'s NCARDS and print adjustment; copies and setup go to `device`, or
  // to a device of the dialog's own when none is given.
  CommonPrintDialog(PrintOwner& owner, print::PRINTINGDEVICE* device, const PrintDlgTemplate& t);
  ~CommonPrintDialog() override;

 protected:
  void print_() override;

 private:
  const PrintDlgTemplate& t_;
};

#define STN_PRINTDLG(NAME)                                                   \
  class NAME : public CommonPrintDialog {                                       \
   public:                                                                   \
    NAME(PrintOwner& owner, print::PRINTINGDEVICE* device);                  \
    static const PrintDlgTemplate TEMPLATE;                                  \
  };
STN_PRINTDLG(BKPRINTDLG)
STN_PRINTDLG(CAPRINTDLG)
STN_PRINTDLG(POPRINTDLG)
STN_PRINTDLG(ENPRINTDLG)
STN_PRINTDLG(LAPRINTDLG)
STN_PRINTDLG(BCPRINTDLG)
STN_PRINTDLG(FOPRINTDLG)
STN_PRINTDLG(RBPRINTDLG)
STN_PRINTDLG(INPRINTDLG)
STN_PRINTDLG(BUPRINTDLG)
#undef STN_PRINTDLG

}  // namespace printing
