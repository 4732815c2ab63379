#pragma once
// POMERGDLG: the older post-card selection "Address Book selections for mail merge print".
// It marks the addresses of one file as listed (the mark LIST is written into the file),
// narrows them by criteria that must all match, lets the user take single ones out, and on
// a print writes the listed complete addresses to "merge.dbf" and hands exactly those to
// its owner's merge print. No menu opens it.

#include <QString>

#include "addressbook/mergeadjustment.h"
#include "gui/dialogwindow.h"
#include "merge/addresscriteria.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace print {
class PRINTINGDEVICE;
}

namespace addressbook {

class MergeOwner;
class POMERGDAT;

class POMERGDLG : public gui::DIALOGWINDOW, public MergeAdjustment {
  Q_OBJECT
 public:
  // Owner, control id and data server (neither used), and the address file's name.
  POMERGDLG(MergeOwner& owner, int id, void* server, const QString& file);

  int SHOW();
  void BUTTONCLICK(QAbstractButton* button) override;
  void LISTBOXSELECT(QComboBox* box);
  // Marks every record of the file listed or not by the criteria.
  void SETLIMITS();
  // Orders the browse: 1 record order, 2-7 a fresh index "esort.ntx" on CITY, TYPE,
  // COMPANY, LASTNAME, STATE or ZIP; anything else changes nothing.
  void SETSORT(int n);
  // Writes the three paper preferences into "sysset.dbf" when it opens exclusively.
  void UPDATEPARAMS();

  int NCARDS = 0;  // records the last print put into "merge.dbf"
  QString CSPAR1;
  merge::AddressCriteria CRITERIA;

  POMERGDAT* DATA = nullptr;
  QFrame* FRAME = nullptr;             // 100: the data window's place
  QCheckBox* CHECKBOX1 = nullptr;      // "Process in reverse order", hidden
  QPushButton* PUSHBUTTON1 = nullptr;  // "S&elect addressee(s)"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&De-select addressee(s)"
  QPushButton* PUSHBUTTON3 = nullptr;  // "Print &List"
  QPushButton* PUSHBUTTON5 = nullptr;  // "&Adjustments"
  QPushButton* PUSHBUTTON6 = nullptr;  // "&Print post cards"
  QPushButton* PUSHBUTTON7 = nullptr;  // "&Close"
  QComboBox* COMBOBOX1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;        // "Sorted by:"

 private:
  bool hasTable() const;
  // Writes the mark of every record of the file; `listed` decides it.
  void markAll(bool byCriteria);
  void deselect();
  void print(bool list);
  void adjust();
  MergeOwner& owner_;
  print::PRINTINGDEVICE* device_ = nullptr;
};

}  // namespace addressbook
