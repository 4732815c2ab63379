#pragma once
// The address editor "Edit address" / "Add an address": eleven values, one per text field
// of the address record. It knows no table: its caller fills the values, calls UPDATER,
// shows it and, when RESULT is 1, stores the values.

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

namespace canvas {
class SMARTSLE;
}

namespace addressbook {

class DLGEDITIT : public QDialog {
  Q_OBJECT
 public:
  DLGEDITIT(QWidget* owner, bool add);

  // Puts the eleven values, trimmed, into their edits.
  void UPDATER();
  int SHOW();
  void BUTTONCLICK(QPushButton* button);

  QString CLAST, CFIRST, CCOMPANY, CADDRESS1, CADDRESS2, CCITY, CSTATE, CZIP, CPHONE, CCODE, EMAIL;
  int RESULT = 0;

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
  bool add_ = false;
};

}  // namespace addressbook
