#pragma once

#include "gui/dialogwindow.h"
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace canvas {

// Edits the text of a rotatable text field. CTEXT: in, the field's text; out, after
// "&OK", the edited text without surrounding blanks, lines joined by CR LF; after
// "&Cancel", the text as given.
class EDITDESC1 : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  EDITDESC1(QWidget* owner, const QString& text);

  QString CTEXT;

  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"
  QPlainTextEdit* MULTILINEEDIT1 = nullptr;

 private:
  void BUTTONCLICK(QPushButton* button);
};

}  // namespace canvas
