#pragma once
// MERGEDLG1: the merge selection "Address Book selections for mail merge print". It lists
// the addresses of one address file, selects them by the addressee criteria or by hand,
// and hands the selected ones to its owner's merge print (copies or the address list).
// The choice itself lives in merge::MergeSelection; this is its window.

#include <QString>
#include <memory>

#include "addressbook/mergeadjustment.h"
#include "gui/dialogwindow.h"
#include "merge/mergeselection.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace print {
class PRINTINGDEVICE;
}
namespace merge {
class MergeListModel;
}

namespace addressbook {

class MERGEDLG1LISTVIEW;
class MergeOwner;

class MERGEDLG1 : public gui::DIALOGWINDOW, public MergeAdjustment {
  Q_OBJECT
 public:
  // Opens `file` (as the address file choice returned it) for `owner`'s merge print.
  MERGEDLG1(MergeOwner& owner, const QString& file);
  ~MERGEDLG1() override;

  int SHOW();

  int RECSCOUNT() const { return selection_->RECSCOUNT(); }
  void BUILDLISTVIEWCOLUMNS();
  // Shows the selection's items in list order with their selection.
  void BUILDLISTVIEWITEMS();
  void SETSORT(int n);
  void SETSELECTS(bool selectAll = false);
  void SETCOUNT();
  void ITEMEDIT(qint64 recNo);
  void LISTITEMDOUBLECLICK(int row);
  void LISTVIEWCOLUMNCLICK(int column);
  void BUTTONCLICK(QAbstractButton* button) override;
  void LISTBOXSELECT(QComboBox* box);

  // The choice behind the list (items, selection, criteria, table).
  merge::MergeSelection& selection() { return *selection_; }
  const merge::MergeSelection& selection() const { return *selection_; }

  int NCARDS = 0;  // addresses handed to the last print
  QString CSPAR1;
  int NITEMS = 0;  // selected items last counted
  // TRUE when the dialog ended by "New database": its caller starts the file choice again.
  bool NEWDATABASE = false;

  QLabel* FIXEDTEXT1 = nullptr;
  MERGEDLG1LISTVIEW* LISTVIEW1 = nullptr;
  QComboBox* COMBOBOX1 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&Select record(s)"
  QPushButton* PUSHBUTTON2 = nullptr;  // "Select &all"
  QPushButton* PUSHBUTTON6 = nullptr;  // merge print
  QPushButton* PUSHBUTTON3 = nullptr;  // "Print l&ist"
  QPushButton* PUSHBUTTON8 = nullptr;  // "New database"
  QPushButton* PUSHBUTTON5 = nullptr;  // "A&djustments"
  QPushButton* PUSHBUTTON7 = nullptr;  // "&Close"

  // Every way the dialog ends (buttons, close box, Escape) closes the table.
  void done(int result) override;

 private:
  bool hasAddresses() const;
  void print(bool list);
  void adjust();
  void selectRecords();
  void takeSelection();  // the list's selection after the user changed it
  void focusList();
  MergeOwner& owner_;
  std::unique_ptr<merge::MergeSelection> selection_;
  merge::MergeListModel* model_ = nullptr;  // the list view's rows: the selection's items
  print::PRINTINGDEVICE* device_ = nullptr;
  bool filling_ = false;
  // Shows the list's selection in the list view: one selection of whole runs of rows, so
  // that thousands of addresses select at once and not one at a time.
  void showSelection();
};

}  // namespace addressbook
