#pragma once
// The address editor "Edit address" / "Add an address": eleven values, one per text field
// of the address record. It knows no table: its caller fills the values, calls UPDATER,
// and stores the values through STORE when the user saves (or itself, when RESULT() is 1).

#include <QString>
#include <array>
#include <functional>

#include "files/codepage.h"
#include "gui/dialogwindow.h"

class QLabel;
class QPushButton;

namespace canvas {
class SMARTSLE;
}

namespace addressbook {

class DLGEDITIT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `page`: the code page of the table the values are bound for; the edits take only
  // characters it holds.
  DLGEDITIT(QWidget* owner, bool add, files::CodePage page = files::CodePage::Cp1252);

  // Puts the eleven values, trimmed, into their edits. Only the edits the user then
  // changes are checked and stored: the others keep their values as they were given.
  void UPDATER();
  int SHOW();
  void BUTTONCLICK(QAbstractButton* button) override;

  QString CLAST, CFIRST, CCOMPANY, CADDRESS1, CADDRESS2, CCITY, CSTATE, CZIP, CPHONE, CCODE, EMAIL;
  // Run by Save once the values hold what the edits show. FALSE (the caller has told the
  // user why) keeps the dialog open with everything typed, and the values as they were.
  std::function<bool()> STORE;

  // The edits, in the order Enter walks them: last name, first name, company, the two
  // address lines, city, state, zip, phone, code, e-mail.
  std::array<canvas::SMARTSLE*, 11> SINGLELINEEDIT{};
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Save"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QString*, 11> values();
  void save();
  // The state and phone checks; FALSE with the beep and the focus back in the edit.
  bool checkState();
  bool checkPhone();
  bool edited(int i) const;  // the user changed edit `i` (every edit of a new address)
  bool add_ = false;
  files::CodePage page_ = files::CodePage::Cp1252;
};

}  // namespace addressbook
