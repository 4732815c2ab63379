#pragma once
// The address file selection "Select address file": lists the address files of the data
// folder and opens, makes, copies, erases or renames them. In merge mode only Open, Copy
// to and Return are offered.

#include <QString>

#include "gui/dialogwindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace addressbook {

class DLGFILESELECT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // The data dialog's arguments: owner, control id and server (neither used), and the
  // merge-mode flag. The list is filled and "SAMPLE.DBF" (or the first file) chosen.
  DLGFILESELECT(QWidget* owner, int id = 0, void* server = nullptr, bool mergeMode = false);

  // Chooses the listed file of that name (letter case ignored), else the first one.
  void SETFILE(const QString& name);
  // Fills the list again from the data folder; nothing is chosen afterwards.
  void GETFILES();
  // The pressed button's action, by the button's name.
  void BUTTONCLICK(QAbstractButton* button) override;
  // Runs the dialog modally through the question seam.
  int SHOW();

  // The chosen item's text, trimmed; empty when nothing is chosen.
  QString LISTBOX1() const;

  QString CDATAFILE;    // the file the caller is to open
  bool LSELECT = false; // TRUE: the caller opens CDATAFILE

  QLabel* FIXEDTEXT1 = nullptr;
  QListWidget* LISTBOX = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Open"
  QPushButton* PUSHBUTTON3 = nullptr;  // "&New"
  QPushButton* PUSHBUTTON4 = nullptr;  // "&Delete"
  QPushButton* PUSHBUTTON5 = nullptr;  // "Rena&me"
  QPushButton* PUSHBUTTON6 = nullptr;  // "Copy to"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Return"

 protected:
  void reject() override;  // the frame's close box: as "&Return"

 private:
  void open();
  void makeNew(bool copy);
  void erase();
  void rename();
  void leave();
  // A data folder that cannot be written is said at once, before a question whose answer
  // could not be carried out: the address file cannot be `done`. TRUE then.
  bool refuseReadOnly(const QString& done);
  void selectRow(int position);  // 1-based; anything else chooses nothing
  int positionOf(const QString& name) const;
};

}  // namespace addressbook
