/*
 * Builds the merge selection dialog around a merge::MergeSelection opened on the chosen file, with
 * a MergeListModel that reads the selection's LIST directly. The selection flows both ways.
 * showSelection pushes LIST's marks into the view as runs of rows with filling_ set, and
 * takeSelection pulls the view's selection back into LIST while filling_ is clear. NITEMS and
 * SETCOUNT keep the caption and the print buttons in step. Sorting, column clicks, criteria and
 * edits change LIST and then rebuild the view; printing sets up the owner's device and hands the
 * selected addresses with the adjustment to the owner's MERGEPRINT.
 */
#include "addressbook/mergedlg1.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "addressbook/dlgeditit.h"
#include "addressbook/mergedlg1listview.h"
#include "addressbook/mergelimitdlg.h"
#include "addressbook/mergeowner.h"
#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"
#include "merge/mergelistmodel.h"
#include "merge/mergelistsource.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printing/ownerwindow.h"

namespace addressbook {

using namespace layoutdialogs;

namespace {

// The columns: key, caption, width in characters.
const struct {
  const char* key;
  const char* caption;
  int width;
} kColumns[] = {{"TYPE", "Code", 5},         {"FIRSTNAME", "FirstName", 20}, {"LASTNAME", "LastName", 35},
                {"COMPANY", "Company", 50},  {"ADDRESS1", "Address1", 35},   {"ADDRESS2", "Address2", 35},
                {"CITY", "City", 20},        {"STATE", "State", 5},          {"ZIP", "ZIP", 10},
                {"RECNO", "RecNo", 6}};

const char* const kCaption = "Address Book selections for mail merge print";

// Any class other than ENVELOPES or LABELS, including an empty one, gets the post-card text, the
// only one of the three with an accelerator.
QString mergeButtonText(const QString& ownerClass) {
  if (ownerClass == QLatin1String("ENVELOPES")) return QStringLiteral("Print envelopes");
  if (ownerClass == QLatin1String("LABELS")) return QStringLiteral("Print labels");
  return QStringLiteral("&Print post cards");
}

}  // namespace

MERGEDLG1::MERGEDLG1(MergeOwner& owner, const QString& file)
    : DIALOGWINDOW(printing::ownerWindow(owner.mergePrintOwner())), owner_(owner) {
  setObjectName(QStringLiteral("MERGEDLG1"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 552, 319, QString::fromLatin1(kCaption));
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Sorted by:"), 446, 294, 35, 13);
  LISTVIEW1 = new MERGEDLG1LISTVIEW(this);
  LISTVIEW1->setObjectName(QStringLiteral("LISTVIEW1"));
  du.place(LISTVIEW1, 11, 11, 532, 260);
  COMBOBOX1 = gui::control<QComboBox>(this, "COMBOBOX1", du, 481, 292, 65, 13);
  // The buttons run a little wider than the resource's 54 units: the faces standing in for
  // the dialog font are wider, and "&Select record(s)" would touch its edges.
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Select record(s)"), 8, 294, 58, 13);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("Select &all"), 70, 294, 58, 13);
  PUSHBUTTON6 = pushButton(*this, du, "PUSHBUTTON6", QStringLiteral("&Print post cards"), 132, 294, 58, 13);
  PUSHBUTTON3 = pushButton(*this, du, "PUSHBUTTON3", QStringLiteral("Print l&ist"), 194, 294, 58, 13);
  PUSHBUTTON8 = pushButton(*this, du, "PUSHBUTTON8", QStringLiteral("New database"), 256, 294, 58, 13);
  PUSHBUTTON5 = pushButton(*this, du, "PUSHBUTTON5", QStringLiteral("A&djustments"), 318, 294, 58, 13);
  PUSHBUTTON7 = pushButton(*this, du, "PUSHBUTTON7", QStringLiteral("&Close"), 380, 294, 58, 13);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON6, PUSHBUTTON3, PUSHBUTTON8, PUSHBUTTON5, PUSHBUTTON7});
  tabOrder({"LISTVIEW1", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON6", "PUSHBUTTON3", "PUSHBUTTON8", "PUSHBUTTON5", "PUSHBUTTON7", "COMBOBOX1"});
  growWith(LISTVIEW1);

  PUSHBUTTON6->setText(mergeButtonText(owner.mergeOwnerClass()));
  for (const QString& choice : merge::MergeSelection::SORTCHOICES()) COMBOBOX1->addItem(choice);
  // Activation goes through LISTBOXSELECT, which sorts by the 1-based number of the chosen entry.
  connect(COMBOBOX1, &QComboBox::activated, this, [this] { LISTBOXSELECT(COMBOBOX1); });
  LISTVIEW1->LISTITEMDOUBLECLICK = [this](int row) { LISTITEMDOUBLECLICK(row); };
  // sectionClicked passes the logical section index, so a column the user has moved still maps to
  // its own kColumns key.
  connect(LISTVIEW1->header(), &QHeaderView::sectionClicked, this, &MERGEDLG1::LISTVIEWCOLUMNCLICK);

  // The busy cursor covers opening the file and the first fill; both exits below restore it.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  selection_ = std::make_unique<merge::MergeSelection>(file);
  // The list view reads the selection's own items: no address is copied for it.
  QList<merge::MergeListModel::Column> columns;
  for (const auto& c : kColumns) columns.append({QString::fromLatin1(c.key), QString::fromLatin1(c.caption)});
  // The model keeps reading selection_->LIST, which is why the destructor deletes the model before
  // selection_ goes.
  model_ = new merge::MergeListModel(selection_->LIST, std::move(columns), this);
  LISTVIEW1->setModel(model_);
  // The count follows every change of the selection, by mouse, keyboard or program.
  connect(LISTVIEW1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MERGEDLG1::takeSelection);
  if (!selection_->hasTable()) {
    // Nothing to list or print: the caption stays and no print can start.
    QApplication::restoreOverrideCursor();
    PUSHBUTTON6->setEnabled(false);
    PUSHBUTTON3->setEnabled(false);
    return;
  }
  BUILDLISTVIEWCOLUMNS();
  takeAdjustment(owner.mergePrintOwner());
  NCARDS = 0;
  device_ = owner.OPDEV;
  // Sort numbers are 1-based and combo indexes 0-based, e.g. sort number 5 is index 4.
  COMBOBOX1->setCurrentIndex(merge::MergeSelection::kLastNameSort - 1);
  CSPAR1 = COMBOBOX1->currentText();
  BUILDLISTVIEWITEMS();
  // The focus is set from the event loop one second after construction, not here.
  QTimer::singleShot(1000, this, [this] { focusList(); });
  NITEMS = selection_->LIST.SELECTEDCOUNT();
  SETCOUNT();
  QApplication::restoreOverrideCursor();
  // The warning comes after the cursor is restored, with the list already filled.
  if (!selection_->WRITEERROR().isEmpty())
    gui::messageBox(this, QStringLiteral("Address file not written"),
                    QStringLiteral("The address file cannot be written: %1. It is shown read-only.")
                        .arg(selection_->WRITEERROR()),
                    gui::Icon::Warning);
}

MERGEDLG1::~MERGEDLG1() {
  // The model reads the selection's items: it goes before them.
  delete model_;
}

int MERGEDLG1::SHOW() { return showModal(*this); }

void MERGEDLG1::BUILDLISTVIEWCOLUMNS() {
  QStringList captions;
  for (const auto& c : kColumns) captions << QString::fromLatin1(c.caption);
  // Widths are counted in average character widths, e.g. with 7 pixels per character LastName's 35
  // gives 245 pixels unless its heading is wider.
  const int perChar = LISTVIEW1->fontMetrics().averageCharWidth();
  for (int i = 0; i < int(std::size(kColumns)); ++i) {
    // Never narrower than the heading, so no caption is cut.
    const int heading = LISTVIEW1->header()->fontMetrics().horizontalAdvance(captions[i]) + 3 * perChar;
    LISTVIEW1->setColumnWidth(i, std::max(kColumns[i].width * perChar, heading));
  }
}

void MERGEDLG1::BUILDLISTVIEWITEMS() {
  // Set around the reset so the selection changes it triggers do not overwrite LIST's marks
  // through takeSelection.
  filling_ = true;
  model_->listChanged();
  showSelection();
  filling_ = false;
}

// LIST items are 1-based and model rows 0-based. A run of selected items first..i-1 becomes rows
// first-1..i-2, e.g. items 3 to 5 give first=3, stop at i=6, rows 2..4.
void MERGEDLG1::showSelection() {
  const merge::MergeList& list = selection_->LIST;
  QAbstractItemModel* model = LISTVIEW1->model();
  const int lastColumn = model->columnCount() - 1;
  QItemSelection shown;
  // i is advanced inside the loop, past an unselected item or a whole selected run.
  for (int i = 1; i <= list.count();) {
    if (!list.isSelected(i)) {
      ++i;
      continue;
    }
    const int first = i;
    while (i <= list.count() && list.isSelected(i)) ++i;
    shown.select(model->index(first - 1, 0), model->index(i - 2, lastColumn));
  }
  // ClearAndSelect replaces the whole view selection in one call, so unselected items lose any row
  // selection left from before.
  LISTVIEW1->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MERGEDLG1::SETSORT(int n) {
  selection_->SETSORT(n);
  BUILDLISTVIEWITEMS();
  NITEMS = selection_->LIST.SELECTEDCOUNT();
  SETCOUNT();
}

void MERGEDLG1::SETSELECTS(bool selectAll) {
  selection_->SETSELECTS(selectAll);
  // The same guard as in BUILDLISTVIEWITEMS, so only the selection's own marks are counted.
  filling_ = true;
  showSelection();
  filling_ = false;
  NITEMS = selection_->LIST.SELECTEDCOUNT();
  SETCOUNT();
}

void MERGEDLG1::SETCOUNT() {
  setWindowTitle(selection_->COUNTCAPTION(NITEMS));
  // Both print buttons need at least one selected address.
  PUSHBUTTON6->setEnabled(NITEMS != 0);
  PUSHBUTTON3->setEnabled(NITEMS != 0);
}

void MERGEDLG1::takeSelection() {
  // Ignored while the dialog fills the view itself, and when there is no table behind the list.
  if (filling_ || !selection_->hasTable()) return;
  merge::MergeList& list = selection_->LIST;
  // By runs of rows, as the view keeps them: thousands of rows are read at once.
  std::vector<bool> chosen(size_t(list.count()), false);
  for (const QItemSelectionRange& run : LISTVIEW1->selectionModel()->selection())
    for (int row = std::max(run.top(), 0); row <= run.bottom() && row < list.count(); ++row) chosen[size_t(row)] = true;
  // Every item is set, so rows the user deselected are cleared in LIST too.
  for (int i = 1; i <= list.count(); ++i) list.setSelected(i, chosen[size_t(i - 1)]);
  const int n = list.SELECTEDCOUNT();
  // SETCOUNT runs only when the count changes.
  if (n != NITEMS) {
    NITEMS = n;
    SETCOUNT();
  }
}

void MERGEDLG1::focusList() { LISTVIEW1->setFocus(); }

bool MERGEDLG1::hasAddresses() const { return selection_->hasTable() && selection_->RECSCOUNT() > 0; }

void MERGEDLG1::LISTVIEWCOLUMNCLICK(int column) {
  // Out-of-range sections and an empty or missing table are ignored.
  if (column < 0 || column >= int(std::size(kColumns)) || !hasAddresses()) return;
  selection_->LIST.COLUMNCLICK(QString::fromLatin1(kColumns[column].key));
  // The rebuild shows the new order together with the items' existing marks.
  BUILDLISTVIEWITEMS();
}

void MERGEDLG1::LISTBOXSELECT(QComboBox* box) {
  if (box != COMBOBOX1 || !selection_->hasTable()) return;
  CSPAR1 = COMBOBOX1->currentText().trimmed();
  SETSORT(COMBOBOX1->currentIndex() + 1);
}

void MERGEDLG1::LISTITEMDOUBLECLICK(int row) {
  // The row is 0-based and recNo takes a 1-based item, so row 0 is item 1.
  if (selection_->READONLY() || row < 0 || row >= selection_->LIST.count()) return;
  ITEMEDIT(selection_->LIST.recNo(row + 1));
}

void MERGEDLG1::ITEMEDIT(qint64 recNo) {
  if (selection_->READONLY()) return;
  // An address that cannot be read opens no editor.
  const std::optional<QStringList> stored = selection_->READADDRESS(recNo);
  if (!stored) return;
  DLGEDITIT editor(this, false, selection_->CODEPAGE());
  QString* values[] = {&editor.CLAST,  &editor.CFIRST, &editor.CCOMPANY, &editor.CADDRESS1,
                       &editor.CADDRESS2, &editor.CCITY, &editor.CSTATE,   &editor.CZIP,
                       &editor.CPHONE, &editor.CCODE,  &editor.EMAIL};
  // Stored fields fill the editor in the order of values, last name first and e-mail last.
  for (int i = 0; i < stored->size(); ++i) *values[i] = stored->at(i);
  editor.UPDATER();
  // A refused save keeps the editor open with the user's changes.
  editor.STORE = [&] {
    QStringList edited;
    for (const QString* v : values) edited << *v;
    QString why;
    if (selection_->WRITEADDRESS(recNo, edited, &why)) return true;
    gui::messageBox(&editor, QStringLiteral("Address not saved"), QStringLiteral("The address could not be saved: %1").arg(why),
                    gui::Icon::Warning, gui::Buttons::Ok);
    return false;
  };
  editor.SHOW();
  // The list is read again either way; the criteria's selection replaces one made by hand.
  selection_->BUILDLISTVIEWITEMS();
  BUILDLISTVIEWITEMS();
  NITEMS = selection_->LIST.SELECTEDCOUNT();
  SETCOUNT();
}

void MERGEDLG1::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON8")) {
    // The caller reads NEWDATABASE after the dialog ends; done closes the table as for Close.
    NEWDATABASE = true;
    done(0);
    return;
  }
  if (name == QLatin1String("PUSHBUTTON7")) {
    done(0);
    return;
  }
  // Everything else works on the addresses: without any there is nothing to do.
  if (!hasAddresses()) {
    focusList();
    return;
  }
  if (name == QLatin1String("PUSHBUTTON1")) selectRecords();
  else if (name == QLatin1String("PUSHBUTTON2")) {
    // Cleared so that a later "&Select record(s)" opens MERGELIMITDLG with empty criteria.
    selection_->CRITERIA = {};
    SETSELECTS(true);
  } else if (name == QLatin1String("PUSHBUTTON6")) print(false);
  else if (name == QLatin1String("PUSHBUTTON3")) print(true);
  else if (name == QLatin1String("PUSHBUTTON5")) adjust();
  // The focus goes back to the list after every action that has addresses to work on.
  focusList();
}

void MERGEDLG1::selectRecords() {
  MERGELIMITDLG criteria(this, selection_->CRITERIA);
  // Only a result of 1 applies the criteria; any other result leaves the selection as it was.
  if (criteria.SHOW() == 1) SETSELECTS();
}

void MERGEDLG1::adjust() { runAdjustments(this, owner_.mergePrintOwner()); }

void MERGEDLG1::print(bool list) {
  // With no device, or a setup the user cancels, nothing is counted or printed.
  if (!device_ || !device_->SETUP(this)) return;
  const int selected = selection_->LIST.SELECTEDCOUNT();
  if (selected == 0) {
    gui::messageBox(this, QStringLiteral("No addresses selected"),
                    QStringLiteral("An address item must be selected to continue print job."), gui::Icon::Warning);
    return;
  }
  NCARDS = selected;
  // The address list is printed as one copy, whatever the device had.
  if (list) device_->COPIES(1);
  // The selected addresses are read once here, and a pointer to them goes into mergeRequest for
  // the MERGEPRINT call below.
  const merge::MergeListSource addresses = selection_->LIST.SELECTEDADDRESSES();
  owner_.MERGEPRINT(mergeRequest(NCARDS, &addresses), list, *device_);
}

void MERGEDLG1::done(int result) {
  // The table is closed before the base class ends the dialog.
  selection_->CLOSE();
  DIALOGWINDOW::done(result);
}

}  // namespace addressbook
