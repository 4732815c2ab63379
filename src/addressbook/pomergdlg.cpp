/*
 * Runs the older post-card selection over one address file. The constructor opens the data window,
 * marks every record listed and sorts by LASTNAME. The criteria dialog re-marks the file and
 * De-select clears one record's mark. Each print copies the listed records to the merge copy and
 * hands them to the owner's MERGEPRINT.
 */
#include "addressbook/pomergdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "addressbook/mergelimitdlg.h"
#include "addressbook/mergeowner.h"
#include "addressbook/pomergdat.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"
#include "layouts/preferences.h"
#include "merge/mergecopy.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "printing/ownerwindow.h"

namespace addressbook {

using namespace layoutdialogs;

namespace {
// Index fields by SETSORT number minus one; entry 0 is unused because number 1 clears the index
// instead.
const char* const kSortFields[] = {nullptr, "CITY", "TYPE", "COMPANY", "LASTNAME", "STATE", "ZIP"};
// Combo texts in the same order as kSortFields, so combo index i sorts through SETSORT(i + 1); the
// text CODE stands for the field TYPE.
const char* const kSortTexts[] = {"<none>", "CITY", "CODE", "COMPANY", "LASTNAME", "STATE", "ZIP"};
}  // namespace

POMERGDLG::POMERGDLG(MergeOwner& owner, int, void*, const QString& file)
    : DIALOGWINDOW(printing::ownerWindow(owner.mergePrintOwner())), owner_(owner) {
  setObjectName(QStringLiteral("POMERGDLG"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 536, 294, QStringLiteral("Address Book selections for mail merge print"));
  CHECKBOX1 = gui::control<QCheckBox>(this, "CHECKBOX1", QStringLiteral("Process in reverse order"), du, 8, 10, 120, 10);
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Sorted by:"), 382, 10, 40, 10);
  COMBOBOX1 = gui::control<QComboBox>(this, "COMBOBOX1", du, 424, 8, 104, 13);
  FRAME = gui::control<QFrame>(this, "FRAME100", du, 8, 28, 520, 229);
  FRAME->setFrameShape(QFrame::Box);
  FRAME->setFrameShadow(QFrame::Sunken);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("S&elect addressee(s)"), 8, 268, 80, 14);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&De-select addressee(s)"), 94, 268, 86, 14);
  PUSHBUTTON3 = pushButton(*this, du, "PUSHBUTTON3", QStringLiteral("Print &List"), 186, 268, 56, 14);
  PUSHBUTTON5 = pushButton(*this, du, "PUSHBUTTON5", QStringLiteral("&Adjustments"), 248, 268, 56, 14);
  PUSHBUTTON6 = pushButton(*this, du, "PUSHBUTTON6", QStringLiteral("&Print post cards"), 310, 268, 68, 14);
  PUSHBUTTON7 = pushButton(*this, du, "PUSHBUTTON7", QStringLiteral("&Close"), 472, 268, 56, 14);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON5, PUSHBUTTON6, PUSHBUTTON7});

  for (const char* text : kSortTexts) COMBOBOX1->addItem(QString::fromLatin1(text));
  connect(COMBOBOX1, &QComboBox::activated, this, [this] { LISTBOXSELECT(COMBOBOX1); });
  DATA = new POMERGDAT(this, file);
  DATA->setGeometry(FRAME->geometry().adjusted(3, 3, -3, -3));
  DATA->show();
  growWith(FRAME);
  tabOrder({controlNamed(QStringLiteral("CHECKBOX1")), COMBOBOX1, DATA->BROWSER(), controlNamed(QStringLiteral("PUSHBUTTON1"))});

  takeAdjustment(owner.mergePrintOwner());
  NCARDS = 0;
  // Keeps the run's device now; print uses this pointer rather than OPDEV.
  device_ = owner.OPDEV;
  // Every record is marked listed first, then SETLIMITS passes the still empty criteria over the
  // file.
  if (hasTable()) markAll(false);
  COMBOBOX1->setCurrentIndex(4);
  CSPAR1 = COMBOBOX1->currentText();
  CRITERIA = {};
  SETLIMITS();
  SETSORT(5);
  if (hasTable()) {
    DATA->SERVER()->GOTOP();
    // Hides the mark LIST and titles the TYPE column CODE, the name the combo box uses for it.
    DATA->REMOVECOLUMN(QStringLiteral("LIST"));
    DATA->SETCOLUMN(QStringLiteral("TYPE"), {QStringLiteral("CODE"), 0, QString()});
    DATA->REFRESH();
  }
  CHECKBOX1->hide();
}

int POMERGDLG::SHOW() {
  if (DATA) DATA->BROWSER()->setFocus();
  return layoutdialogs::showModal(*this);
}

bool POMERGDLG::hasTable() const { return DATA && DATA->SERVER()->USED(); }

void POMERGDLG::markAll(bool byCriteria) {
  db::DBSERVER& server = *DATA->SERVER();
  db::Table& t = server.TABLE();
  const merge::AddressCriteria criteria = CRITERIA;
  // Clears the filter so the loop visits every record and not just the listed ones; afterwards the
  // LISTED filter is set again and the cursor goes to the top.
  t.clearFilter();
  // The whole file at once when nobody holds a record of it, else record by record,
  // passing over a record another user holds.
  const bool wholeFile = t.flock();
  for (t.goTop(); !t.eof(); t.skip()) {
    // A record that cannot be locked keeps its old mark.
    if (!wholeFile && !t.rlock()) continue;
    // Without criteria every record is listed; otherwise LISTIT decides from the record's raw
    // field values.
    const bool listed = !byCriteria || merge::LISTIT(criteria, [&t](const QString& n) { return t.raw(n); });
    t.put(QStringLiteral("LIST"), listed);
  }
  t.commit();
  t.unlock();
  t.setFilter(&merge::LISTED);
  t.goTop();
}

void POMERGDLG::SETLIMITS() {
  if (!hasTable()) return;
  DATA->setUpdatesEnabled(false);
  markAll(true);
  DATA->setUpdatesEnabled(true);
}

void POMERGDLG::SETSORT(int n) {
  // Valid numbers are 1 to 7: for example, 3 indexes on kSortFields[2], TYPE, while 1 returns to
  // record order.
  if (!hasTable() || n < 1 || n > int(std::size(kSortFields))) return;
  db::DBSERVER& server = *DATA->SERVER();
  if (n == 1) server.CLEARINDEX();
  else server.CREATEINDEX(files::inDataFolder(QStringLiteral("esort.ntx")), QString::fromLatin1(kSortFields[n - 1]));
  server.GOTOP();
  DATA->REFRESH();
}

void POMERGDLG::UPDATEPARAMS() {
  db::Table t;
  if (!t.open(layouts::PREFERENCESFILE(), false, false)) return;
  t.goTop();
  if (!t.eof()) {
    const layouts::Preferences& p = layouts::CURRENTPREFERENCES();
    t.put(QStringLiteral("LPMFEDGE"), p.LPMFEDGE);
    t.put(QStringLiteral("LRITEDGE"), p.LRITEDGE);
    t.put(QStringLiteral("LPSETSIZ"), p.LPSETSIZ);
    t.commit();
  }
  t.close();
}

void POMERGDLG::LISTBOXSELECT(QComboBox* box) {
  if (box != COMBOBOX1) return;
  // Choosing combo index 2, CODE, calls SETSORT(3) and sorts on TYPE; each choice then writes the
  // paper preferences.
  CSPAR1 = COMBOBOX1->currentText().trimmed();
  SETSORT(COMBOBOX1->currentIndex() + 1);
  UPDATEPARAMS();
}

void POMERGDLG::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON7")) {
    // Close works even without a table and returns 0; an open file is closed first.
    setResult(0);
    if (hasTable()) DATA->SERVER()->CLOSE();
    done(0);
    return;
  }
  if (!hasTable()) return;
  if (name == QLatin1String("PUSHBUTTON1")) {
    MERGELIMITDLG criteria(this, CRITERIA);
    // Only a confirmed criteria dialog re-marks the file; after Cancel the marks stay as they
    // were.
    if (criteria.SHOW() == 1) {
      SETLIMITS();
      DATA->REFRESH();
      UPDATEPARAMS();
    }
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    deselect();
  } else if (name == QLatin1String("PUSHBUTTON6")) {
    print(false);
  } else if (name == QLatin1String("PUSHBUTTON3")) {
    print(true);
  } else if (name == QLatin1String("PUSHBUTTON5")) {
    adjust();
  }
}

void POMERGDLG::deselect() {
  db::DBSERVER& server = *DATA->SERVER();
  if (server.EOF_()) return;
  const int answer = gui::messageBox(this, QStringLiteral("Temporally remove selected item?"),
                                     QStringLiteral("Remove this item from list until the next sort."),
                                     gui::Icon::Question, gui::Buttons::OkCancel);
  if (answer != gui::Ok) return;
  // When the record cannot be locked, the removal is dropped without a message.
  if (!server.RLOCK()) return;
  server.FIELDPUT(QStringLiteral("LIST"), false);
  server.COMMIT();
  server.UNLOCK();
  // Steps off the cleared record to the one before it, or to the top when it was first, before the
  // browse is redrawn.
  server.SKIP(-1);
  if (server.BOF()) server.GOTOP();
  DATA->REFRESH();
}

void POMERGDLG::adjust() { runAdjustments(this, owner_.mergePrintOwner()); }

void POMERGDLG::print(bool list) {
  // Without a device, or when the printer setup is cancelled, the print ends before anything is
  // written.
  if (!device_ || !device_->SETUP(this)) return;
  db::DBSERVER& server = *DATA->SERVER();
  server.GOTOP();
  if (server.EOF_()) {
    gui::messageBox(this, QStringLiteral("No addresses selected"),
                    QStringLiteral("An address item must be selected to continue print job."), gui::Icon::Warning);
    return;
  }
  // The run prints exactly the addresses written to the merge copy; when that copy cannot
  // be written or read back there is nothing sound to print, so nothing is.
  QString error;
  const bool written = merge::WRITEMERGECOPY(server.TABLE(), &error);
  DATA->REFRESH();
  const std::optional<merge::MemoryMergeSource> addresses =
      written ? merge::READMERGECOPY() : std::optional<merge::MemoryMergeSource>();
  if (!addresses) {
    gui::messageBox(this, QStringLiteral("Merge print"),
                    QStringLiteral("The addresses could not be copied to %1. %2")
                        .arg(QString::fromLatin1(merge::MERGECOPYFILE), error),
                    gui::Icon::Warning);
    return;
  }
  NCARDS = addresses->count();
  // The result tells the caller what was last printed: 2 for a list, 1 for post cards.
  setResult(list ? 2 : 1);
  // A list is printed once, whatever copy count the setup gave.
  if (list) device_->COPIES(1);
  owner_.MERGEPRINT(mergeRequest(NCARDS, &*addresses), list, *device_);
}

}  // namespace addressbook
