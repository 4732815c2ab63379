/*
 * Each form is a widget class whose controls are public pointers, null until its constructor
 * creates them. PCPRINTDLG and SIPRINTDLG derive from the PrintDialog template over their form and
 * override print_, and SIPRINTDLG also overrides otherControl for its size choice. RPRINTDLG
 * derives from its form directly and handles clicks in BUTTONCLICK with a DialogDevice of its own.
 */
#pragma once
// The print dialogs no designer opens: prayer cards (PCPRINTDLG over PostcardPrintForm), signs
// (SIPRINTDLG over SignPrintForm) and a list of drawn numbers (RPRINTDLG over RafflePrintForm).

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

class PostcardPrintForm : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit PostcardPrintForm(QWidget* parent);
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

class PCPRINTDLG : public PrintDialog<PostcardPrintForm> {
  Q_OBJECT
 public:
  PCPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  ~PCPRINTDLG() override;

 protected:
  void print_() override;
};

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

class SIPRINTDLG : public PrintDialog<SignPrintForm> {
  Q_OBJECT
 public:
  SIPRINTDLG(PrintOwner& owner, print::PRINTINGDEVICE* device);
  ~SIPRINTDLG() override;
  // Starts false, and print_ sets it to true when the 5 1/2'' x 8 1/2'' form is checked.
  bool LLAND = false;

 protected:
  void print_() override;
  // The side choice proposes its count and sides.
  void otherControl(const QString& name) override;
};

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

// Unlike the other two dialogs it does not use PrintDialog, so it keeps its own device and does
// its own button dispatch.
class RPRINTDLG : public RafflePrintForm {
  Q_OBJECT
 public:
  RPRINTDLG(QWidget* parent, print::PRINTINGDEVICE* device);
  ~RPRINTDLG() override;

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  // The device for Print and Setup: either the one passed to the constructor, or one it owns when
  // that was null.
  DialogDevice device_;
};

}  // namespace printing
