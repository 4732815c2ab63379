#pragma once
// The print dialogs no designer opens: prayer cards (PCPRINTDLG over DLGPCPRINT), signs
// (SIPRINTDLG over DLGSIPRINT) and a list of drawn numbers (RPRINTDLG over DLGRPRINT).

#include <QDialog>
#include <memory>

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

class PRINTOWNER;

class DLGPCPRINT : public QDialog {
  Q_OBJECT
 public:
  explicit DLGPCPRINT(QWidget* parent);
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
  int RESULT() const { return result(); }
  void ENDDIALOG(int result = 0) { done(result); }

 protected:
  virtual void BUTTONCLICK(QAbstractButton* control) { (void)control; }
};

class PCPRINTDLG : public DLGPCPRINT, public PRINTREQUEST {
  Q_OBJECT
 public:
  PCPRINTDLG(PRINTOWNER& owner, print::PRINTINGDEVICE* device);
  ~PCPRINTDLG() override;

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  PRINTOWNER& owner_;
  DialogDevice device_;
};

class DLGSIPRINT : public QDialog {
  Q_OBJECT
 public:
  explicit DLGSIPRINT(QWidget* parent);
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
  int RESULT() const { return result(); }
  void ENDDIALOG(int result = 0) { done(result); }

 protected:
  virtual void BUTTONCLICK(QAbstractButton* control) { (void)control; }
};

class SIPRINTDLG : public DLGSIPRINT, public PRINTREQUEST {
  Q_OBJECT
 public:
  SIPRINTDLG(PRINTOWNER& owner, print::PRINTINGDEVICE* device);
  ~SIPRINTDLG() override;
  bool LLAND = false;

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  PRINTOWNER& owner_;
  DialogDevice device_;
};

class DLGRPRINT : public QDialog {
  Q_OBJECT
 public:
  explicit DLGRPRINT(QWidget* parent);
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  int RESULT() const { return result(); }
  void ENDDIALOG(int result = 0) { done(result); }

 protected:
  virtual void BUTTONCLICK(QAbstractButton* control) { (void)control; }
};

class RPRINTDLG : public DLGRPRINT {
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
