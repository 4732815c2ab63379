/*
 * Declares the prayer-card form's widgets and the dialog that acts on them. PrintDialog routes the
 * push buttons by object name, so PUSHBUTTON1 to PUSHBUTTON4 must keep those names. PCPRINTDLG
 * supplies only print_(), for PUSHBUTTON1, and keeps the count and form choice in its request
 * fields.
 */
#pragma once
// The prayer-card print dialog: the form PrayerCardPrintForm and its behaviour PCPRINTDLG.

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

class PrayerCardPrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit PrayerCardPrintForm(QWidget* parent);
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QGroupBox* GROUPBOX1 = nullptr;
  QRadioButton* RADIOBUTTON1 = nullptr;
  QRadioButton* RADIOBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON4 = nullptr;
  QRadioButton* RADIOBUTTON3 = nullptr;

 protected:
};

class PCPRINTDLG : public PrintDialog<PrayerCardPrintForm> {
  Q_OBJECT
 public:
  PCPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  ~PCPRINTDLG() override;

 protected:
  void print_() override;
};

}  // namespace printing
