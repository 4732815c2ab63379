#pragma once
// "Select Addressee(s)": edits the criteria by which the merge selection picks addresses.

#include "gui/dialogwindow.h"
#include "merge/addresscriteria.h"

class QLineEdit;
class QPushButton;

namespace addressbook {

class MERGELIMITDLG : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `criteria`: the owner's criteria, shown now and replaced by "&Select".
  MERGELIMITDLG(QWidget* owner, merge::AddressCriteria& criteria);

  int SHOW();  // 1 after "&Select", 0 after "&Cancel" or the close box
  void BUTTONCLICK(QAbstractButton* button) override;

  QLineEdit* SINGLELINEEDIT1 = nullptr;  // code
  QLineEdit* SINGLELINEEDIT2 = nullptr;  // last name
  QLineEdit* SINGLELINEEDIT3 = nullptr;  // ZIP code
  QLineEdit* SINGLELINEEDIT4 = nullptr;  // company
  QPushButton* PUSHBUTTON1 = nullptr;    // "&Select"
  QPushButton* PUSHBUTTON2 = nullptr;    // "&Cancel"

 private:
  void POSTINIT();
  merge::AddressCriteria& criteria_;
};

}  // namespace addressbook
