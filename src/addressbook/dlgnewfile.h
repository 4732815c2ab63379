#pragma once
// "Open new file" / "Copy to new file": asks for the name of a new address file and makes
// it from the template, or in copy mode from the file chosen in the file selection.

#include <QString>

#include "gui/dialogwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace addressbook {

class DLGNEWFILE : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `owner` is the file selection, whose chosen file a copy is made from.
  DLGNEWFILE(QWidget* owner, bool copy = false);

  int SHOW();  // 1: the file was made, CFILENAME names it; 0: cancelled
  void BUTTONCLICK(QAbstractButton* button) override;

  QString CFILENAME;
  bool LCOPY = false;

  QLabel* FIXEDTEXT1 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

 private:
  void make();
};

}  // namespace addressbook
