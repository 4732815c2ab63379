#pragma once
// The Font Selection dialog for rich text. The caller writes the values, calls
// SETVALUES, asks the dialog through gui::asker().dialog() and, when the result is
// 1, applies only the attributes whose changed flag is set.

#include <QDialog>

#include "gui/dialogwindow.h"
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace richedit {
class RICHEDIT20;
}

namespace canvas {

class NEWGETFONT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  enum Style { Regular = 1, Italic = 2, Bold = 3, BoldItalic = 4 };

  explicit NEWGETFONT(QWidget* owner = nullptr);
  ~NEWGETFONT() override;

  // The values, in and out.
  QString CFACE;  // trimmed
  int NSTYLE = 0;  // Style
  int NSIZE = 0;   // points
  bool LULIN = false;
  bool LSTKO = false;
  int NRED = 0;
  int NGREEN = 0;
  int NBLUE = 0;
  // Set when the user changed the attribute: a face, style or size picked in its list,
  // a box clicked, a colour confirmed. They never turn back.
  bool LCFACE = false;
  bool LCSTYLE = false;
  bool LCSIZE = false;
  bool LCULIN = false;
  bool LCSTKO = false;
  bool LCCOLOR = false;

  // Shows the values in the lists, boxes and sample.
  void SETVALUES();
  // Formats the whole sample with the values.
  void SETSAMPLE();

  // The user picked the current item of `list` (one of the three lists).
  void LISTBOXSELECT(QListWidget* list);
  // The user clicked `button` (a push button or check box of the dialog).
  void BUTTONCLICK(QWidget* button);
  // The user changed the text of the face or size box: the list follows.
  void EDITCHANGE(QLineEdit* edit);
  // The face or size box lost the focus: its text becomes the value.
  void EDITFOCUSCHANGE(QLineEdit* edit);

  QListWidget* LISTBOX1 = nullptr;  // faces
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "Color"
  QListWidget* LISTBOX2 = nullptr;  // sizes
  QLabel* FIXEDTEXT3 = nullptr;
  QCheckBox* CHECKBOX1 = nullptr;  // "Underlined"
  QCheckBox* CHECKBOX2 = nullptr;  // "Strikeout"
  QListWidget* LISTBOX3 = nullptr;  // styles
  QLabel* FIXEDTEXT4 = nullptr;
  QLineEdit* SINGLELINEEDIT1 = nullptr;  // face
  QLineEdit* SINGLELINEEDIT2 = nullptr;  // size
  QLineEdit* SINGLELINEEDIT3 = nullptr;  // style, read-only
  QPushButton* PUSHBUTTON2 = nullptr;    // "&OK"
  QPushButton* PUSHBUTTON3 = nullptr;    // "&Cancel"
  richedit::RICHEDIT20* RICHEDIT1 = nullptr;  // the sample

  static const QStringList& styleNames();  // "Regular", "Italic", "Bold", "Bold Italic"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void POSTINIT();
  void quietly(QListWidget* list, int row);

  bool quiet_ = false;     // the dialog itself is moving a list
  bool pressing_ = false;  // a mouse button is down on a list: its click decides
  QListWidget* moved_ = nullptr;  // the list whose current item the mouse moved, until it is taken
};

}  // namespace canvas
