#pragma once
// The Preferences dialog: the form SYSSETDLG (the controls of the resource "SysSetDlg")
// and its behaviour SYSSET (shows and stores the current preferences).

#include "gui/dialogwindow.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace shell {

class SYSSETDLG : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SYSSETDLG(QWidget* owner);

  QGroupBox* GROUPBOX1 = nullptr;
  QRadioButton* RADIOBUTTON1 = nullptr;
  QRadioButton* RADIOBUTTON2 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;
  QGroupBox* GROUPBOX2 = nullptr;
  QRadioButton* RADIOBUTTON3 = nullptr;
  QRadioButton* RADIOBUTTON4 = nullptr;
  QCheckBox* CHECKBOX1 = nullptr;
  QPushButton* PUSHBUTTON3 = nullptr;
  QCheckBox* CHECKBOX2 = nullptr;

 private:
  QButtonGroup* feedGroup_ = nullptr;
  QButtonGroup* landscapeGroup_ = nullptr;
};

class SYSSET : public SYSSETDLG {
  Q_OBJECT
 public:
  // The form, with its controls set from the current preferences.
  explicit SYSSET(QWidget* owner);

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;

 private:
  void update_();
  void resetDefaults_();
};

}  // namespace shell
