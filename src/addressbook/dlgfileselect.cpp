#include "addressbook/dlgfileselect.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <algorithm>

#include "addressbook/dlgnewfile.h"
#include "addressbook/dlgnewname.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"
#include "merge/addressfiles.h"

namespace addressbook {

using namespace layoutdialogs;

DLGFILESELECT::DLGFILESELECT(QWidget* owner, int, void*, bool mergeMode) : DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("DLGFILESELECT"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 300, 152, QStringLiteral("Select address file"));
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Select file:"), 8, 10, 46, 10);
  LISTBOX = listBox(*this, du, "LISTBOX1", 58, 8, 234, 112);
  const struct {
    QPushButton** button;
    const char* name;
    const char* text;
  } buttons[] = {{&PUSHBUTTON1, "PUSHBUTTON1", "&Open"},  {&PUSHBUTTON3, "PUSHBUTTON3", "&New"},
                 {&PUSHBUTTON4, "PUSHBUTTON4", "&Delete"}, {&PUSHBUTTON5, "PUSHBUTTON5", "Rena&me"},
                 {&PUSHBUTTON6, "PUSHBUTTON6", "Copy to"}, {&PUSHBUTTON2, "PUSHBUTTON2", "&Return"}};
  int x = 8;
  for (const auto& b : buttons) {
    *b.button = pushButton(*this, du, b.name, QString::fromLatin1(b.text), x, 130, 44, 14);
    x += 48;
  }
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON3, PUSHBUTTON4, PUSHBUTTON5, PUSHBUTTON6, PUSHBUTTON2});
  // Opening: the list, the sample file chosen, and in merge mode no changes to the folder.
  GETFILES();
  SETFILE(QStringLiteral("SAMPLE.DBF"));
  if (mergeMode)
    for (QPushButton* b : {PUSHBUTTON3, PUSHBUTTON4, PUSHBUTTON5}) b->setEnabled(false);
}

int DLGFILESELECT::SHOW() { return showModal(*this); }

namespace {
// Why the program will not open the item's file; empty for a file it opens.
constexpr int kRefusalRole = Qt::UserRole + 1;

// An item's file name: the text, unless the text says more than the name.
QString fileOf(const QListWidgetItem& item) {
  const QVariant name = item.data(Qt::UserRole);
  return (name.isValid() ? name.toString() : item.text()).trimmed();
}
}  // namespace

QString DLGFILESELECT::LISTBOX1() const {
  const QListWidgetItem* item = LISTBOX->currentItem();
  return item && item->isSelected() ? fileOf(*item) : QString();
}

void DLGFILESELECT::GETFILES() {
  QStringList inUse;
  QMap<QString, QString> refused;
  QStringList names = merge::ADDRESSFILES(&inUse, &refused);
  // A file the program will not open stays in sight, marked, so the user can learn why.
  names << refused.keys();
  // The list box's sorting style: alphabetical, letter case ignored.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  LISTBOX->clear();
  for (const QString& name : names) {
    // A file another copy of the program holds stays in the list, marked, so it does not
    // seem lost.
    QString mark;
    if (inUse.contains(name)) mark = QStringLiteral("  (in use by another copy of Stationcraft)");
    else if (refused.contains(name)) mark = QStringLiteral("  (cannot be opened)");
    if (mark.isEmpty()) {
      LISTBOX->addItem(name);
      continue;
    }
    auto* item = new QListWidgetItem(name + mark, LISTBOX);
    item->setData(Qt::UserRole, name);
    if (refused.contains(name)) {
      item->setData(kRefusalRole, refused.value(name));
      item->setToolTip(refused.value(name));
    }
  }
  selectRow(0);
}

int DLGFILESELECT::positionOf(const QString& name) const {
  for (int i = 0; i < LISTBOX->count(); ++i)
    if (fileOf(*LISTBOX->item(i)).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

void DLGFILESELECT::selectRow(int position) {
  if (position >= 1 && position <= LISTBOX->count()) {
    LISTBOX->setCurrentRow(position - 1, QItemSelectionModel::ClearAndSelect);
  } else {
    LISTBOX->clearSelection();
    LISTBOX->setCurrentRow(-1);
  }
}

void DLGFILESELECT::SETFILE(const QString& name) {
  const int n = positionOf(name);
  selectRow(n ? n : 1);
}

void DLGFILESELECT::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) open();
  else if (name == QLatin1String("PUSHBUTTON3")) makeNew(false);
  else if (name == QLatin1String("PUSHBUTTON6")) makeNew(true);
  else if (name == QLatin1String("PUSHBUTTON4")) erase();
  else if (name == QLatin1String("PUSHBUTTON5")) rename();
  else if (name == QLatin1String("PUSHBUTTON2")) leave();
}

void DLGFILESELECT::open() {
  const QString chosen = LISTBOX1();
  const QListWidgetItem* item = chosen.isEmpty() ? nullptr : LISTBOX->currentItem();
  if (const QString why = item ? item->data(kRefusalRole).toString() : QString(); !why.isEmpty()) {
    // Nothing is handed on: the caller would refuse it too, after this dialog has gone.
    gui::messageBox(this, QStringLiteral("Address file cannot be opened"), why, gui::Icon::Warning);
    return;
  }
  // A file erased or renamed elsewhere since the list was read is not handed on.
  if (!chosen.isEmpty() && !merge::ADDRESSFILEEXISTS(chosen)) {
    QApplication::beep();
    GETFILES();
    selectRow(1);
    return;
  }
  CDATAFILE = chosen.isEmpty() ? QString::fromLatin1(merge::DEFAULTADDRESSFILE) : chosen;
  LSELECT = true;
  done(1);
}

bool DLGFILESELECT::refuseReadOnly(const QString& done) {
  const QString why = merge::FOLDERWRITEREFUSAL();
  if (why.isEmpty()) return false;
  gui::messageBox(this, QStringLiteral("Address file cannot be %1").arg(done),
                  QStringLiteral("The address file cannot be %1: %2.").arg(done, why), gui::Icon::Warning,
                  gui::Buttons::Ok);
  return true;
}

void DLGFILESELECT::makeNew(bool copy) {
  if (copy && LISTBOX1().isEmpty()) {
    QApplication::beep();
    return;
  }
  if (refuseReadOnly(copy ? QStringLiteral("copied") : QStringLiteral("made"))) return;
  DLGNEWFILE dialog(this, copy);
  if (dialog.SHOW() != 1) return;
  CDATAFILE = dialog.CFILENAME;
  LSELECT = true;
  if (!copy) {
    done(1);
    return;
  }
  GETFILES();
  SETFILE(CDATAFILE);
}

void DLGFILESELECT::erase() {
  const QString previous = CDATAFILE;
  CDATAFILE = LISTBOX1();
  if (!merge::ADDRESSFILEEXISTS(CDATAFILE)) {
    QApplication::beep();
    return;
  }
  if (refuseReadOnly(QStringLiteral("deleted"))) {
    CDATAFILE = previous;
    return;
  }
  int n = LISTBOX->currentRow() + 1;
  if (n == LISTBOX->count()) --n;
  // Named in the question: the user sees which book OK erases.
  const QString erasing = CDATAFILE;
  const int answer = gui::messageBox(this, QStringLiteral("Delete selected file."),
                                     QStringLiteral("The selected file %1 will be permanently deleted.").arg(erasing),
                                     gui::Icon::Question, gui::Buttons::OkCancel);
  QString error;
  const bool erased = answer == gui::Ok && merge::ERASEADDRESSFILE(erasing, &error);
  if (erased) {
    // The erased file is nobody's choice any more: an earlier one that still exists stands.
    CDATAFILE = previous.compare(erasing, Qt::CaseInsensitive) != 0 && merge::ADDRESSFILEEXISTS(previous)
                    ? previous
                    : QString();
  } else if (answer == gui::Ok) {
    // A file that stays after the user confirmed is never passed over in silence.
    gui::messageBox(this, QStringLiteral("Address file cannot be deleted"),
                    QStringLiteral("The address file cannot be deleted: %1.").arg(error), gui::Icon::Warning,
                    gui::Buttons::Ok);
  }
  GETFILES();
  // The choice moves on only from a file that is gone; a kept one stays chosen.
  if (const int kept = erased ? 0 : positionOf(erasing)) n = kept;
  selectRow(n);
}

void DLGFILESELECT::rename() {
  CDATAFILE = LISTBOX1();
  if (!merge::ADDRESSFILEEXISTS(CDATAFILE)) {
    QApplication::beep();
    return;
  }
  if (refuseReadOnly(QStringLiteral("renamed"))) return;
  int n = LISTBOX->currentRow() + 1;
  DLGNEWNAME dialog(this, files::inDataFolder(CDATAFILE));
  if (dialog.SHOW() == 1) {
    GETFILES();
    n = positionOf(dialog.CNEWNAME);
  }
  selectRow(n >= 1 && n <= LISTBOX->count() ? n : 1);
}

void DLGFILESELECT::leave() {
  // Only a file that is there is handed on.
  if (LSELECT && !merge::ADDRESSFILEEXISTS(CDATAFILE)) LSELECT = false;
  done(0);
}

void DLGFILESELECT::reject() { leave(); }

}  // namespace addressbook
