#pragma once
// The numbered print dialogs: TKPRINTDLG ("Print Coupons/Tickets") and TPPRINTDLG
// ("Print pages") over the form NumberedPrintForm, and the page selection PAGESELECT
// ("Select Pages") of booklet recalculation.

#include "gui/dialogwindow.h"
#include <memory>

#include "designers/tickets/numbermap.h"
#include "printing/printdialog.h"
#include "printing/request.h"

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

// The numbered print request: the print request widened by the numbering fields.
struct NumberedRequest : printing::PrintRequest {
  QString NSTART;     // the start text as typed
  bool LROW = true;   // consecutive (TRUE) or booklet numbering
  bool LNONO = false; // numbers without prefix
  int NPMODE = 1;     // 1 standard, 2 text and images only, 3 numbers only, 4 booklet recalculation
  bool LSAMPLE = false;
  tickets::NUMBERMAP ATNUMS;   // filled by the page selection
  int NSITEM = 0;     // first map entry to print (1-based)
  int NPAGES = 0;     // sheets to print from there
  QString CPFX;       // the prefix printed before every number unless LNONO
};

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
  NumberedPrintDialog(printing::PrintOwner& owner, print::PRINTINGDEVICE* device, bool tickets);
  void print_() override;
  // The numbering choice proposes its count.
  void otherControl(const QString& name) override;
  void LISTBOXSELECT(QWidget* control) override;

 private:
  bool pageSelection_();
  void enableNumbering_(bool on);
  bool tickets_;
};

class TKPRINTDLG : public NumberedPrintDialog {
 public:
  TKPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device) : NumberedPrintDialog(owner, device, true) {}
};

class TPPRINTDLG : public NumberedPrintDialog {
 public:
  TPPRINTDLG(printing::PrintOwner& owner, print::PRINTINGDEVICE* device) : NumberedPrintDialog(owner, device, false) {}
};

class PageSelectForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit PageSelectForm(QWidget* parent);

  QCheckBox* CHECKBOX2 = nullptr;
  QLineEdit* SINGLELINEEDIT2 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QLineEdit* SINGLELINEEDIT3 = nullptr;
  QCheckBox* CHECKBOX3 = nullptr;
  QLineEdit* SINGLELINEEDIT4 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QLineEdit* SINGLELINEEDIT5 = nullptr;
  QLineEdit* SINGLELINEEDIT6 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;


 protected:
};

class PAGESELECT : public PageSelectForm {
  Q_OBJECT
 public:
  // Over the open numbered dialog, whose number map it builds.
  explicit PAGESELECT(NumberedPrintDialog& owner);

  // TRUE when the choice is acceptable, after writing the owner's NSITEM and NPAGES.
  bool CLIPARRAY();

  static constexpr const char* kRangeCaption = "Numbers out of range";
  static constexpr const char* kRangeText = "Ticket numbers must be between specified start and end.";
  static constexpr const char* kNoChoiceCaption = "No pages selected";
  static constexpr const char* kNoChoiceText = "Tick one of the two choices to say which pages to print.";

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  void locate_(int x, int* remaining);
  NumberedPrintDialog& owner_;
};

}  // namespace designers
