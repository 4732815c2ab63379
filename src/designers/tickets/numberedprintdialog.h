#pragma once
// The numbered print dialogs: TKPRINTDLG ("Print Coupons/Tickets") and TPPRINTDLG
// ("Print pages") over the form NumberedPrintForm.

#include "gui/dialogwindow.h"
#include <memory>

#include "designers/tickets/print/numbermap.h"
#include "printing/printdialog.h"
#include "printing/request.h"
#include "designers/tickets/numberedlayout.h"
#include "designers/tickets/numberedrequest.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {
class PRINTINGDEVICE;
}

namespace designers {

// The form of both numbered dialogs. `tickets` builds "TKPrintDlg" (numbering buttons and
// the prefix box), otherwise "TPPrintDlg" (the prefix list).
class NumberedPrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  NumberedPrintForm(QWidget* parent, bool tickets);

  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QPushButton* PUSHBUTTON4 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;  // count
  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QLineEdit* SINGLELINEEDIT2 = nullptr;  // start
  QGroupBox* GROUPBOX1 = nullptr;        // tickets only
  QRadioButton* RADIOBUTTON1 = nullptr;  // tickets only
  QRadioButton* RADIOBUTTON2 = nullptr;  // tickets only
  QCheckBox* CHECKBOX1 = nullptr;        // tickets only: the prefix box
  QLabel* FIXEDTEXT3 = nullptr;
  QLabel* FIXEDTEXT4 = nullptr;
  QComboBox* COMBOBOX1 = nullptr;
  QLabel* FIXEDTEXT5 = nullptr;
  QCheckBox* CHECKBOX2 = nullptr;
  QLabel* FIXEDTEXT6 = nullptr;          // pages only
  QListWidget* LISTBOX1 = nullptr;       // pages only


 protected:
  virtual void LISTBOXSELECT(QWidget* control) { (void)control; }
};

class NumberedPrintDialog : public printing::PrintDialog<NumberedPrintForm, NumberedRequest> {
  Q_OBJECT
 public:
  ~NumberedPrintDialog() override;

  // A new number map from NSTART, NCARDS, LROW and the owner's copies per sheet.
  tickets::NUMBERMAP NUMMAP() const;

  // The overflow question.
  static constexpr const char* kOverflowCaption = "Warning! Overflow will occur";
  static constexpr const char* kOverflowText =
      "Quantity requested will excede number range for specified starting number. Continue print?";
  // The number a run from `start` must stay below (tickets::overflowLimit).
  static qint64 overflowLimit(const QString& start);

 protected:
  NumberedPrintDialog(printing::PrintOwner& owner, print::PRINTINGDEVICE* device, NumberedLayout numbers, bool tickets);
  void print_() override;
  // The numbering choice proposes its count.
  void otherControl(const QString& name) override;
  void LISTBOXSELECT(QWidget* control) override;

 private:
  bool pageSelection_();
  void enableNumbering_(bool on);
  bool tickets_;
  NumberedLayout numbers_;
};

class TKPRINTDLG : public NumberedPrintDialog {
 public:
  TKPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device, NumberedLayout numbers)
      : NumberedPrintDialog(owner, device, numbers, true) {}
};

class TPPRINTDLG : public NumberedPrintDialog {
 public:
  TPPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device, NumberedLayout numbers)
      : NumberedPrintDialog(owner, device, numbers, false) {}
};

}  // namespace designers
