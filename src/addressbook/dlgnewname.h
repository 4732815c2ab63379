#pragma once
// "Rename File": asks for a new name of an address file and gives it to the file.

#include <QString>

#include "gui/dialogwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace addressbook {

class DLGNEWNAME : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `path`: the file to rename, in the data folder.
  DLGNEWNAME(QWidget* owner, const QString& path);

  int SHOW();  // 1: renamed, CNEWNAME holds the new name; 0: cancelled
  void BUTTONCLICK(QAbstractButton* button) override;

  QString CNEWNAME;

  QLabel* FIXEDTEXT1 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Rename"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

 private:
  void renameFile();
  QString path_;
};

}  // namespace addressbook
