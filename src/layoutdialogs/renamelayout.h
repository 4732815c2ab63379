#pragma once
// The rename layout dialog: asks for a new name for a saved layout and refuses
// one that another layout of the same format has, ignoring letter case. It
// only reads the layouts table; its owner applies the name.

#include "gui/dialogwindow.h"
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace layoutdialogs {

// The form "DlgRenameLayout": its controls and nothing else.
class DLGRENAMELAYOUT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit DLGRENAMELAYOUT(QWidget* owner);

  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"
  QLabel* FIXEDTEXT1 = nullptr;        // "Enter new name"

};

class RENAMELAYOUT : public DLGRENAMELAYOUT {
  Q_OBJECT
 public:
  // `formatId`: the format of the layout being retitled (its owner's CFOR).
  RENAMELAYOUT(QWidget* owner, const QString& currentName, const QString& formatId);

  // Runs the dialog modally; RESULT() is 1 when a new name was accepted.
  int SHOW();

  // The accepted name: trimmed and cut to the stored 40 characters.
  QString CNEWNAME;

 protected:
  void BUTTONCLICK(QAbstractButton* button) override;

 private:
  bool nameTaken(const QString& name) const;
  QString formatId_;
};

}  // namespace layoutdialogs
