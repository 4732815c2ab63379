#pragma once
// Small editing dialogs, laid out in dialog units. Each is shown through
// gui::asker().dialog(); the caller reads its public fields afterwards.

#include <QDate>
#include <QDialog>

#include "gui/dialogwindow.h"
#include <QString>
#include <QVariant>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class DBSERVER;
}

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

// Picks the starting month of a calendar. SDATE: the date picked, after "&OK";
// null when the dialog was closed.
class SELECTMONTH : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SELECTMONTH(QWidget* owner);

  QDate SDATE;

  QCalendarWidget* MONTHCALENDAR1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
};

// Asks for the distance of a left margin guide. NMSET: the number the typed text
// begins with, in inches, after "&OK"; 0 when it begins with none.
class MARGINSET : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit MARGINSET(QWidget* owner);

  double NMSET = 0.0;

  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

  // The number `text` begins with (blanks skipped), 0 when none.
  static double leadingNumber(const QString& text);
};

// A title-less child form with one edit field holding one value.
class DLGIHOLD : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // With a server, the edit's value is the server's field of the same name.
  explicit DLGIHOLD(QWidget* owner, int id = 0, db::DBSERVER* server = nullptr);

  QVariant SINGLELINEEDIT1() const;
  void SINGLELINEEDIT1(const QVariant& value);

  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_ = nullptr;
  QVariant value_;
  db::DBSERVER* server_ = nullptr;
};

}  // namespace canvas
