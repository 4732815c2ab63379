#include "layoutdialogs/selectlayout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "canvas/contextmenu.h"  // editaids.h needs it complete
#include "canvas/editaids.h"
#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"
#include "layoutdialogs/renamelayout.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"

namespace layoutdialogs {

namespace {

constexpr int kValueRole = Qt::UserRole;
// A layout whose form id names no form of the kind: that id, for the message and the delete.
constexpr int kLostFormRole = Qt::UserRole + 1;

QString withoutTrailingBlanks(const QString& s) {
  qsizetype end = s.size();
  while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) --end;
  return s.left(end);
}

struct Entry {
  QString shown;
  QString value;
  QString key = shown.toCaseFolded();  // folded once, not at every comparison
  QString lostFormId = {};
};

// Fills an empty list in the order a sorted list box keeps: by shown text, letter
// case ignored, items that compare equal in the order they came. The order is the
// same on every workstation, whatever its language settings. One sort and one
// insertion, so that thousands of layouts list at once.
void fillSorted(QListWidget& list, QList<Entry> entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  QStringList shown;
  shown.reserve(entries.size());
  for (const Entry& e : entries) shown << e.shown;
  const int first = list.count();
  list.addItems(shown);
  // The values are no part of what the list shows: the view need not hear of each one.
  const QSignalBlocker quiet(list.model());
  for (int i = 0; i < entries.size(); ++i) {
    list.item(first + i)->setData(kValueRole, entries[i].value);
    if (!entries[i].lostFormId.isNull()) list.item(first + i)->setData(kLostFormRole, entries[i].lostFormId);
  }
}

// A form id as the user can read it: a damaged byte shows as "?".
QString readableId(QString id) {
  for (QChar& c : id)
    if (!c.isPrint()) c = QLatin1Char('?');
  return id;
}

// The layouts of one format, deleted ones never.
void filterToFormat(layouts::LAYOUTS& table, const QString& formatId) {
  const int foid = table.TABLE().fieldIndex(QStringLiteral("FOID"));
  table.SETFILTER([&table, formatId, foid] { return !table.DELETED() && table.TABLE().raw(foid).trimmed() == formatId; });
}

// A layout as the walk over the table found it: its format id, trimmed, and its name as stored.
struct Found {
  QString formatId;
  QString stored;
};

// Refills the layouts list with the layouts of `formatId` and, marked, those whose form id
// names no form of the kind (`formIds`): left out, they would be lost without a word. Only
// a forms table that was read (`formsRead`) can tell that a form is missing. False when the
// list stays empty.
bool listLayouts(QListWidget& list, const QList<Found>& found, const QString& formatId, const QSet<QString>& formIds,
                 bool formsRead) {
  const QSignalBlocker quiet(&list);
  list.clear();
  QList<Entry> entries;
  entries.reserve(found.size());
  for (const Found& f : found) {
    if (f.formatId == formatId) {
      entries.append({withoutTrailingBlanks(f.stored), f.stored});
    } else if (formsRead && !formIds.contains(f.formatId)) {
      const QString shown = withoutTrailingBlanks(f.stored) +
                            QStringLiteral("  (no form \"%1\")").arg(readableId(f.formatId));
      entries.append({shown, f.stored, shown.toCaseFolded(), f.formatId});
    }
  }
  fillSorted(list, std::move(entries));
  return list.count() > 0;
}

// The table as the dialog reads it: shared and read-only.
std::unique_ptr<layouts::LAYOUTS> openForReading() {
  return std::make_unique<layouts::LAYOUTS>(std::nullopt, true, true);
}

}  // namespace

DLGSELECTLAYOUT::DLGSELECTLAYOUT(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGSELECTLAYOUT"));
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  makeFrame(*this, du, 317, 192, QStringLiteral("Select a ticket layout"));
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Open"), 242, 84, 53, 13);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Rename"), 242, 110, 53, 12);
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Selected format:"), 22, 3, 53, 9);
  FIXEDTEXT2 = fixedText(*this, du, "FIXEDTEXT2", QStringLiteral("Selected layout:"), 22, 67, 126, 11);
  PUSHBUTTON3 = pushButton(*this, du, "PUSHBUTTON3", QStringLiteral("&Delete"), 242, 134, 53, 13);
  PUSHBUTTON4 = pushButton(*this, du, "PUSHBUTTON4", QStringLiteral("&Cancel"), 242, 158, 53, 13);
  PUSHBUTTON5 = pushButton(*this, du, "PUSHBUTTON5", QStringLiteral("&New"), 242, 16, 53, 12);
  LISTBOX1 = listBox(*this, du, "LISTBOX1", 21, 78, 201, 107);
  LISTBOX2 = listBox(*this, du, "LISTBOX2", 22, 12, 200, 52);
  // One line of one font each, as in a list box: the view measures one item, not
  // thousands, each time the layouts are listed.
  for (QListWidget* l : {LISTBOX1, LISTBOX2}) l->setUniformItemSizes(true);

  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4, PUSHBUTTON5});
  // Tab follows the dialog as it reads: the forms, the layouts, then the buttons.
  tabOrder({"LISTBOX2", "LISTBOX1", "PUSHBUTTON5", "PUSHBUTTON1", "PUSHBUTTON2", "PUSHBUTTON3", "PUSHBUTTON4"});
  // The dialog's own changes of the current item are made with the lists' signals
  // blocked, so only the user's reach these handlers.
  for (QListWidget* l : {LISTBOX1, LISTBOX2}) {
    connect(l, &QListWidget::currentRowChanged, this, [this, l] { LISTBOXSELECT(l); });
    connect(l, &QListWidget::itemDoubleClicked, this, [this, l] { LISTBOXCLICK(l); });
  }
}

void DLGSELECTLAYOUT::LISTBOXSELECT(QListWidget*) {}
void DLGSELECTLAYOUT::LISTBOXCLICK(QListWidget*) {}

SELECTLAYOUT::SELECTLAYOUT(QWidget* owner, const QString& formatId, const QString& title, const QString& kindText,
                           const QString& layoutName)
    : DLGSELECTLAYOUT(owner), CFOR(formatId), kindCode_(kindText.left(2)) {
  QString preselectName = layoutName;
  QString preselectId = formatId;
  fillFormats(kindCode_);

  auto table = openForReading();
  // The kind's layouts, gathered on the walk that finds its newest: the list of the
  // preselected format is then made without walking the table again.
  std::optional<QList<Found>> ofKind;
  if (preselectName.trimmed().isEmpty()) {
    // The newest saved layout of the kind, with its format.
    const QString kind = kindCode_;
    layouts::LAYOUTS& t = *table;
    const int foid = t.TABLE().fieldIndex(QStringLiteral("FOID"));
    const int lode = t.TABLE().fieldIndex(QStringLiteral("LODE"));
    t.SETFILTER([&t, kind, foid] {
      const QString id = t.TABLE().raw(foid);
      return !t.DELETED() && (kind.isEmpty() ? id.startsWith(QLatin1String("XXX")) : id.left(2) == kind);
    });
    QList<Found> found;
    const std::optional<layouts::LayoutKey> newest =
        t.NEWESTSAVED([&] { found.append({t.TABLE().raw(foid).trimmed(), t.TABLE().raw(lode)}); });
    preselectName = newest ? newest->name : QString();
    preselectId = newest ? newest->formatId : QString();
    if (!kind.isEmpty()) ofKind = std::move(found);
  }

  {
    const QSignalBlocker quiet(LISTBOX2);
    int row = LISTBOX2->count() > 0 ? 0 : -1;
    const QString id = preselectId.trimmed();
    if (!id.isEmpty()) {
      for (int i = 0; i < LISTBOX2->count(); ++i) {
        if (valueOf(*LISTBOX2, i).trimmed().startsWith(id)) {
          row = i;
          break;
        }
      }
    }
    LISTBOX2->setCurrentRow(row);
  }
  FID = CFOR = LISTBOX2->currentRow() >= 0 ? valueOf(*LISTBOX2, LISTBOX2->currentRow()).trimmed() : QString();

  // Every layout of a format of the kind was on that walk (the format's id begins with the kind).
  const bool gathered = ofKind && !CFOR.isEmpty() && CFOR.left(2) == kindCode_;
  const bool any = gathered ? listLayouts(*LISTBOX1, *ofKind, CFOR, formIds_, formsRead_) : fillLayouts(*table);
  if (any) {
    const QSignalBlocker quiet(LISTBOX1);
    if (preselectName.trimmed().isEmpty() || canvas::FINDITEMCS(*LISTBOX1, preselectName) == 0)
      LISTBOX1->setCurrentRow(0);
  }
  enableLayoutButtons(any);
  table->CLOSE();
  if (!title.isEmpty()) setWindowTitle(title);
}

int SELECTLAYOUT::SHOW() { return showModal(*this); }

QString SELECTLAYOUT::valueOf(const QListWidget& list, int row) {
  const QListWidgetItem* item = list.item(row);
  return item ? item->data(kValueRole).toString() : QString();
}

QString SELECTLAYOUT::currentLayoutValue() const { return valueOf(*LISTBOX1, LISTBOX1->currentRow()); }

void SELECTLAYOUT::fillFormats(const QString& kindCode) {
  const QSignalBlocker quiet(LISTBOX2);
  LISTBOX2->clear();
  if (kindCode.isEmpty()) return;
  QList<Entry> forms;
  for (const layouts::FormChoice& f : layouts::FORMSOFKIND(kindCode, &formsRead_)) {
    if (f.FOID.left(2) != kindCode) continue;
    forms.append({f.FODE, f.FOID});
    formIds_.insert(f.FOID.trimmed());
  }
  fillSorted(*LISTBOX2, std::move(forms));
}

bool SELECTLAYOUT::fillLayouts(layouts::LAYOUTS& table) {
  QList<Found> found;
  if (table.USED()) {
    // The format's layouts, and the kind's that name no form of it.
    const int foid = table.TABLE().fieldIndex(QStringLiteral("FOID"));
    const QString kind = kindCode_, formatId = CFOR;
    const QSet<QString>& formIds = formIds_;
    const bool formsRead = formsRead_;
    table.SETFILTER([&table, foid, kind, formatId, &formIds, formsRead] {
      if (table.DELETED()) return false;
      const QString stored = table.TABLE().raw(foid);
      const QString id = stored.trimmed();
      return id == formatId || (formsRead && !kind.isEmpty() && stored.left(2) == kind && !formIds.contains(id));
    });
    table.CLEARINDEX();
    const int lode = table.TABLE().fieldIndex(QStringLiteral("LODE"));
    for (table.GOTOP(); !table.EOF_(); table.SKIP())
      found.append({table.TABLE().raw(foid).trimmed(), table.TABLE().raw(lode)});
  }
  return listLayouts(*LISTBOX1, found, CFOR, formIds_, formsRead_);
}

void SELECTLAYOUT::enableLayoutButtons(bool on) {
  PUSHBUTTON1->setEnabled(on);
  PUSHBUTTON2->setEnabled(on);
  PUSHBUTTON3->setEnabled(on);
}

void SELECTLAYOUT::LISTBOXSELECT(QListWidget* list) {
  DLGSELECTLAYOUT::LISTBOXSELECT(list);
  if (list->objectName().toUpper() != QLatin1String("LISTBOX2")) return;
  const int row = LISTBOX2->currentRow();
  if (row >= 0) FID = valueOf(*LISTBOX2, row).trimmed();
  CFOR = row >= 0 ? valueOf(*LISTBOX2, row).trimmed() : QString();

  auto table = openForReading();
  const bool any = fillLayouts(*table);
  if (any) {
    const QSignalBlocker quiet(LISTBOX1);
    LISTBOX1->setCurrentRow(0);
  }
  enableLayoutButtons(any);
  table->CLOSE();
}

void SELECTLAYOUT::LISTBOXCLICK(QListWidget* list) {
  DLGSELECTLAYOUT::LISTBOXCLICK(list);
  const QString name = list->objectName().toUpper();
  if (name == QLatin1String("LISTBOX2")) {
    if (LISTBOX2->currentRow() >= 0) FID = valueOf(*LISTBOX2, LISTBOX2->currentRow()).trimmed();
  } else if (name == QLatin1String("LISTBOX1")) {
    choose();
  }
}

bool SELECTLAYOUT::refuseLostForm() {
  const QListWidgetItem* item = LISTBOX1->currentItem();
  const QVariant lost = item ? item->data(kLostFormRole) : QVariant();
  if (!lost.isValid()) return false;
  gui::messageBox(this, QStringLiteral("Layout cannot be opened"),
                  QStringLiteral("The layout \"%1\" is saved for the form id \"%2\", which names no form of this "
                                 "kind: the id is damaged, or the form has gone from the forms table. The layout "
                                 "can only be deleted.")
                      .arg(withoutTrailingBlanks(currentLayoutValue()), readableId(lost.toString())),
                  gui::Icon::Warning);
  return true;
}

bool SELECTLAYOUT::refuseReadOnly(const layouts::LAYOUTS& table, const QString& done) {
  if (!table.READONLY()) return false;
  const QString why = table.WRITEREFUSAL();
  gui::messageBox(this, QStringLiteral("Layout cannot be %1").arg(done),
                  why.isEmpty() ? QStringLiteral("The layout cannot be %1: the layouts table is open read-only.").arg(done)
                                : QStringLiteral("The layout cannot be %1: %2.").arg(done, why),
                  gui::Icon::Warning);
  return true;
}

void SELECTLAYOUT::choose() {
  if (refuseLostForm()) return;
  if (LISTBOX2->currentRow() >= 0 && LISTBOX1->currentRow() >= 0) {
    FID = valueOf(*LISTBOX2, LISTBOX2->currentRow()).trimmed();
    LDE = currentLayoutValue();
  }
  done(1);
}

void SELECTLAYOUT::BUTTONCLICK(QAbstractButton* button) {
  const QString name = button->objectName().toUpper();
  const bool layoutChosen = LISTBOX1->currentRow() >= 0 && LISTBOX1->currentRow() < LISTBOX1->count();
  if (name == QLatin1String("PUSHBUTTON1")) {
    choose();
  } else if (name == QLatin1String("PUSHBUTTON5")) {
    if (LISTBOX2->currentRow() >= 0) {
      FID = valueOf(*LISTBOX2, LISTBOX2->currentRow()).trimmed();
      LDE.clear();
    }
    done(1);
  } else if (name == QLatin1String("PUSHBUTTON4")) {
    done(0);
  } else if (name == QLatin1String("PUSHBUTTON2")) {
    if (layoutChosen) rename();
  } else if (name == QLatin1String("PUSHBUTTON3")) {
    if (layoutChosen) deleteLayout();
  }
}

void SELECTLAYOUT::rename() {
  if (refuseLostForm()) return;
  const QString formatId = CFOR;
  const QString oldName = currentLayoutValue();
  layouts::LAYOUTS table;
  if (!table.USED() || refuseReadOnly(table, QStringLiteral("renamed"))) return;
  RENAMELAYOUT dialog(this, oldName, formatId);
  if (dialog.SHOW() != 1) return;
  const QString newName = dialog.CNEWNAME;

  filterToFormat(table, formatId);
  // Another station may hold the record; giving up leaves everything as it is.
  if (table.FINDLAYOUT(formatId, oldName) &&
      !table.LOCKWITHRETRY(nullptr, QString::fromLatin1(layouts::kLockRenameText))) {
    table.CLOSE();
    return;
  }
  if (!table.EOF_() && table.FIELDPUT(QStringLiteral("LODE"), layouts::layoutName(newName)) && table.COMMIT())
    LRNMDEL = true;

  fillLayouts(table);
  {
    const QSignalBlocker quiet(LISTBOX1);
    int row = -1;
    for (int i = 0; i < LISTBOX1->count() && row < 0; ++i)
      if (QString::compare(layouts::layoutName(valueOf(*LISTBOX1, i)), newName, Qt::CaseInsensitive) == 0) row = i;
    LISTBOX1->setCurrentRow(row);
  }
  table.CLOSE();
}

void SELECTLAYOUT::deleteLayout() {
  const QVariant lost = LISTBOX1->currentItem() ? LISTBOX1->currentItem()->data(kLostFormRole) : QVariant();
  const QString formatId = lost.isValid() ? lost.toString() : CFOR;
  const QString shown = currentLayoutValue();
  layouts::LAYOUTS table;
  if (!table.USED() || refuseReadOnly(table, QStringLiteral("deleted"))) return;
  if (gui::messageBox(this, QStringLiteral("Delete selected item."),
                      QStringLiteral("The selected item will be permanently deleted."), gui::Icon::Question,
                      gui::Buttons::OkCancel) != gui::Ok)
    return;

  filterToFormat(table, formatId);
  if (table.FINDLAYOUT(formatId, shown) &&
      !table.LOCKWITHRETRY(nullptr, QString::fromLatin1(layouts::kLockDeleteText))) {
    table.CLOSE();
    return;
  }
  // Only the deleted mark: packing the shared table would renumber the records
  // that other windows and workstations stand on, and their next save would
  // overwrite another layout. The mark hides the record everywhere.
  if (!table.EOF_() && table.MATCHES(formatId, shown) && table.DELETE() && table.COMMIT()) LRNMDEL = true;

  const bool any = fillLayouts(table);
  if (any) {
    const QSignalBlocker quiet(LISTBOX1);
    LISTBOX1->setCurrentRow(0);
  }
  enableLayoutButtons(any);
  table.CLOSE();
}

}  // namespace layoutdialogs
