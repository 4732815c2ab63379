#pragma once
// MERGEEDIT: the address list manager "Edit Address Book". It browses one address file,
// adds, edits and deletes addresses through the address editor under record locks, sorts
// the browse by one of six fields, and returns to the address file selection.

#include <QString>
#include <QStringList>
#include <functional>

#include "files/codepage.h"
#include "gui/commands.h"
#include "gui/dialogwindow.h"
#include "merge/addresssearch.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace addressbook {

class DLGEDITIT;
class MERGEDATA;

class MERGEEDIT : public gui::DIALOGWINDOW, public gui::CommandTarget {
  Q_OBJECT
 public:
  // Owner (the shell), control id and server (neither used), and the address file's name.
  MERGEEDIT(QWidget* owner, int id, void* server, const QString& file);
  ~MERGEEDIT() override;

  int SHOW();

  void ADD();
  void OPENEDIT();
  void DELETE();
  void RETURN();
  // Orders the browse: 1 record order, 2 CITY, 3 TYPE, 4 COMPANY, 5 LASTNAME, 6 STATE, 7 ZIP.
  void SETSORT(int n);
  // Asks for a range of last names and a code and shows only the addresses within it
  // (all of them again when everything is left empty).
  void SEARCH();
  void BUTTONCLICK(QAbstractButton* button) override;
  void LISTBOXSELECT(QComboBox* box);

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  // The shell's address list manager command, which "&Return" hands the file to.
  std::function<void(const QString& file)> EDITMERGE;

  QString CFILENAME;
  MERGEDATA* DATA = nullptr;
  QFrame* FRAME = nullptr;             // 101
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Add"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Edit"
  QPushButton* PUSHBUTTON3 = nullptr;  // "&Delete"
  QPushButton* PUSHBUTTON4 = nullptr;  // "&Return"
  QLabel* FIXEDTEXT1 = nullptr;        // "Sorted by:"
  QComboBox* COMBOBOXEX1 = nullptr;

 private:
  bool hasTable() const;
  bool hasRecord() const;
  // A file opened read-only because its folder could not be written is opened again; when it
  // still cannot be written the user is told once why the address cannot be `done` ("added",
  // "edited", "deleted"), and TRUE is returned.
  bool refuseReadOnly(const QString& done);
  // Filters the browse by the search criteria (none: every address).
  void applySearch();
  // Locks the current record, asking Retry / Cancel while another holds it.
  bool lockRecord(const QString& text);
  // Writes the editor's values into the current record, committed once: all of them for a
  // new address (`stored` empty), else those that differ from the record's `stored` texts.
  // FALSE, after telling the user why, when the address could not be written; the record
  // is then as it was (a new one is not there at all).
  bool writeBack(const DLGEDITIT& editor, const QStringList& stored);
  // Appends a record and writes the editor's values into it.
  bool addAddress(const DLGEDITIT& editor);
  // The code page of the open address file, which the editor's entries must keep to.
  files::CodePage codePage() const;
  void focusData();
  merge::AddressSearch search_;
  int sort_ = 5;  // the order SETSORT chose last
};

}  // namespace addressbook
