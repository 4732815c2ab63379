#pragma once
// The save layout dialog: asks for the name under which a designer saves its
// layout, refuses a blank one and asks before an existing layout of the same
// format is overwritten. It writes nothing; the designer saves under CLAY.

#include "gui/dialogwindow.h"
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace layouts {
class LAYOUTS;
}

namespace layoutdialogs {

// The form "DlgSaveLayout": its controls and nothing else.
class DLGSAVELAYOUT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit DLGSAVELAYOUT(QWidget* owner);

  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;        // "Enter name of layout"
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Save"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

};

class SAVELAYOUT : public DLGSAVELAYOUT {
  Q_OBJECT
 public:
  // `olsv`: the designer's open layouts table, where the name is looked up.
  // `title`: the caption, the form's own when empty. `layoutName`: the name
  // the designer holds (proposed unless it begins with "<CM>").
  SAVELAYOUT(QWidget* owner, layouts::LAYOUTS& olsv, const QString& title, const QString& layoutName,
             const QString& formatId);

  int SHOW();

  // The name to save under: after Save, the typed name trimmed and cut to the
  // stored 40 characters.
  QString CLAY;
  QString CFOR;

 protected:
  void BUTTONCLICK(QAbstractButton* button) override;

 private:
  layouts::LAYOUTS& olsv_;
};

}  // namespace layoutdialogs
