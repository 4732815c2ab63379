#include "addressbook/mergeedit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <algorithm>

#include "addressbook/dlgeditit.h"
#include "addressbook/dlgsearch.h"
#include "addressbook/mergedata.h"
#include "gui/ask.h"
#include "layoutdialogs/dialogframe.h"

namespace addressbook {

using namespace layoutdialogs;

namespace {
const gui::CommandTable<MERGEEDIT>& commands() {
  static const gui::CommandTable<MERGEEDIT> table{
      {"OPENEDIT", &MERGEEDIT::OPENEDIT}, {"ADD", &MERGEEDIT::ADD},       {"DELETE", &MERGEEDIT::DELETE},
      {"RETURN", &MERGEEDIT::RETURN},     {"SEARCH", &MERGEEDIT::SEARCH},
  };
  return table;
}

// The sort choices and the field each orders by (none for record order).
const struct {
  const char* text;
  const char* field;
} kSorts[] = {{"<none>", nullptr},     {"CITY", "CITY"},   {"CODE", "TYPE"}, {"COMPANY", "COMPANY"},
              {"LASTNAME", "LASTNAME"}, {"STATE", "STATE"}, {"ZIP", "ZIP"}};
}  // namespace

MERGEEDIT::MERGEEDIT(QWidget* owner, int, void*, const QString& file) : DIALOGWINDOW(owner), CFILENAME(file) {
  setObjectName(QStringLiteral("MERGEEDIT"));
  const gui::DialogUnits du;
  makeFrame(*this, du, 536, 322, QStringLiteral("Edit Address Book"));
  FRAME = gui::control<QFrame>(this, "FRAME101", du, 6, 8, 520, 282);
  FRAME->setFrameShape(QFrame::Box);
  FRAME->setFrameShadow(QFrame::Sunken);
  PUSHBUTTON1 = pushButton(*this, du, "PUSHBUTTON1", QStringLiteral("&Add"), 44, 299, 54, 14);
  PUSHBUTTON2 = pushButton(*this, du, "PUSHBUTTON2", QStringLiteral("&Edit"), 120, 299, 54, 14);
  PUSHBUTTON3 = pushButton(*this, du, "PUSHBUTTON3", QStringLiteral("&Delete"), 198, 299, 54, 14);
  PUSHBUTTON4 = pushButton(*this, du, "PUSHBUTTON4", QStringLiteral("&Return"), 279, 299, 54, 14);
  FIXEDTEXT1 = fixedText(*this, du, "FIXEDTEXT1", QStringLiteral("Sorted by:"), 365, 300, 36, 10);
  COMBOBOXEX1 = gui::control<QComboBox>(this, "COMBOBOXEX1", du, 403, 297, 77, 13);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3, PUSHBUTTON4});

  // The data window fills the frame; it is the manager's own child, so its browse's
  // double click reaches OPENEDIT here.
  DATA = new MERGEDATA(this, CFILENAME);
  DATA->setGeometry(FRAME->geometry().adjusted(3, 3, -3, -3));
  DATA->show();
  growWith(FRAME);
  for (const auto& s : kSorts) COMBOBOXEX1->addItem(QString::fromLatin1(s.text));
  COMBOBOXEX1->setCurrentIndex(4);
  connect(COMBOBOXEX1, &QComboBox::activated, this, [this] { LISTBOXSELECT(COMBOBOXEX1); });
  if (hasTable()) setWindowTitle(QStringLiteral("Edit ") + QFileInfo(DATA->SERVER()->FILESPEC()).completeBaseName());
  SETSORT(5);
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, &MERGEEDIT::SEARCH);
}

MERGEEDIT::~MERGEEDIT() = default;

int MERGEEDIT::SHOW() {
  focusData();
  return showModal(*this);
}

bool MERGEEDIT::answers(const QString& name) const { return commands().has(name); }
bool MERGEEDIT::perform(const QString& name) { return commands().call(*this, name); }

bool MERGEEDIT::hasTable() const { return DATA && DATA->SERVER()->USED(); }
bool MERGEEDIT::hasRecord() const { return hasTable() && !DATA->SERVER()->EOF_(); }

void MERGEEDIT::focusData() {
  if (DATA) DATA->BROWSER()->setFocus();
}

void MERGEEDIT::BUTTONCLICK(QAbstractButton* button) {
  const QString name = nameOf(button);
  if (name == QLatin1String("PUSHBUTTON1")) ADD();
  else if (name == QLatin1String("PUSHBUTTON2")) OPENEDIT();
  else if (name == QLatin1String("PUSHBUTTON3")) DELETE();
  else if (name == QLatin1String("PUSHBUTTON4")) RETURN();
}

void MERGEEDIT::LISTBOXSELECT(QComboBox* box) {
  if (box == COMBOBOXEX1) SETSORT(COMBOBOXEX1->currentIndex() + 1);
}

void MERGEEDIT::SETSORT(int n) {
  if (!hasTable() || n < 1 || n > 7) return;
  sort_ = n;
  db::DBSERVER& server = *DATA->SERVER();
  if (n == 1) {
    server.CLEARINDEX();
    server.GOTOP();
  } else {
    server.CREATEINDEX(QStringLiteral("esort.ntx"), QString::fromLatin1(kSorts[n - 1].field));
  }
  DATA->REFRESH();
}

bool MERGEEDIT::writeBack(const DLGEDITIT& e, const QStringList& stored) {
  db::DBSERVER& server = *DATA->SERVER();
  const std::pair<const char*, const QString*> fields[] = {
      {"LASTNAME", &e.CLAST}, {"FIRSTNAME", &e.CFIRST}, {"COMPANY", &e.CCOMPANY}, {"ADDRESS1", &e.CADDRESS1},
      {"ADDRESS2", &e.CADDRESS2}, {"CITY", &e.CCITY}, {"STATE", &e.CSTATE}, {"ZIP", &e.CZIP},
      {"PHONE", &e.CPHONE}, {"TYPE", &e.CCODE}, {"EMAIL", &e.EMAIL}};
  const bool adding = stored.isEmpty();
  // Only what the user changed is written: a value left alone keeps its stored bytes.
  bool ok = true;
  DATA->writingAddress = true;
  // The merge mark reads false in every reader, not blank.
  if (adding) ok = server.FIELDPUT(QStringLiteral("LIST"), false);
  for (const auto& [field, value] : fields) {
    const QString name = QString::fromLatin1(field);
    if (!adding && server.FIELDGETRAW(name) == *value) continue;
    ok = ok && server.FIELDPUT(name, *value);
  }
  DATA->writingAddress = false;
  if (ok && server.COMMIT()) return true;
  // All of the address or none of it: a record the disk took only part of is put back.
  const QString reason = server.STATUS().message;
  server.ROLLBACK();
  if (adding) {
    gui::messageBox(this, QStringLiteral("Address not added"),
                    QStringLiteral("The address could not be added: %1").arg(reason), gui::Icon::Warning,
                    gui::Buttons::Ok);
  } else {
    gui::messageBox(this, QStringLiteral("Address not saved"),
                    QStringLiteral("The address could not be saved: %1").arg(reason), gui::Icon::Warning,
                    gui::Buttons::Ok);
  }
  return false;
}

bool MERGEEDIT::addAddress(const DLGEDITIT& editor) {
  db::DBSERVER& server = *DATA->SERVER();
  if (!server.APPEND()) {
    // Nothing is written when no record could be added, so no other address changes.
    gui::messageBox(this, QStringLiteral("Address not added"),
                    QStringLiteral("The address could not be added: %1").arg(server.STATUS().message),
                    gui::Icon::Warning, gui::Buttons::Ok);
    return false;
  }
  const bool ok = writeBack(editor, {});
  server.UNLOCK();
  return ok;
}

files::CodePage MERGEEDIT::codePage() const { return DATA->SERVER()->TABLE().codePage(); }

void MERGEEDIT::ADD() {
  if (!hasTable() || refuseReadOnly(QStringLiteral("added"))) {
    focusData();
    return;
  }
  DLGEDITIT editor(this, true, codePage());
  // A failed add keeps the editor open with what was typed, so the user can try again.
  editor.STORE = [this, &editor] { return addAddress(editor); };
  editor.SHOW();
  DATA->REFRESH();
  focusData();
}

bool MERGEEDIT::refuseReadOnly(const QString& done) {
  db::DBSERVER& server = *DATA->SERVER();
  if (server.WRITEREFUSAL().isEmpty()) return false;
  // Opened where nothing could be written: the folder may take the change by now, as it may
  // a layout's save. The browse keeps its order, search and record.
  const qint64 at = server.RECNO();
  server.INIT(server.FILESPEC(), true, false);
  if (hasTable()) {
    applySearch();
    SETSORT(sort_);
    server.GOTO(at);
  }
  DATA->REFRESH();
  if (!hasTable()) return true;
  const QString why = server.WRITEREFUSAL();
  if (why.isEmpty()) return false;
  // Said once, before an editor or a question whose answer could not be stored; no lock is
  // asked for, as no other user holds the address.
  gui::messageBox(this, QStringLiteral("Address cannot be %1").arg(done),
                  QStringLiteral("The address cannot be %1: %2.").arg(done, why), gui::Icon::Warning, gui::Buttons::Ok);
  return true;
}

bool MERGEEDIT::lockRecord(const QString& text) {
  while (!DATA->SERVER()->RLOCK()) {
    const int answer = gui::messageBox(nullptr, QStringLiteral("Network lock unattainable"), text,
                                       gui::Icon::Question, gui::Buttons::RetryCancel);
    if (answer != gui::Retry) return false;
  }
  return true;
}

void MERGEEDIT::OPENEDIT() {
  if (!hasRecord() || refuseReadOnly(QStringLiteral("edited")) ||
      !lockRecord(QStringLiteral("Record in use by another"))) {
    focusData();
    return;
  }
  db::DBSERVER& server = *DATA->SERVER();
  DLGEDITIT editor(this, false, codePage());
  const std::pair<QString*, const char*> fields[] = {
      {&editor.CLAST, "LASTNAME"}, {&editor.CFIRST, "FIRSTNAME"}, {&editor.CCOMPANY, "COMPANY"},
      {&editor.CADDRESS1, "ADDRESS1"}, {&editor.CADDRESS2, "ADDRESS2"}, {&editor.CCITY, "CITY"},
      {&editor.CSTATE, "STATE"}, {&editor.CZIP, "ZIP"}, {&editor.CPHONE, "PHONE"}, {&editor.CCODE, "TYPE"},
      {&editor.EMAIL, "EMAIL"}};
  QStringList stored;
  for (const auto& [value, field] : fields) stored << (*value = server.FIELDGETRAW(QString::fromLatin1(field)));
  editor.UPDATER();
  editor.STORE = [this, &editor, &stored] { return writeBack(editor, stored); };
  editor.SHOW();
  DATA->REFRESH();
  server.UNLOCK();
  focusData();
}

void MERGEEDIT::DELETE() {
  if (!hasRecord() || refuseReadOnly(QStringLiteral("deleted")) ||
      !lockRecord(QStringLiteral("Record in use by another, can not delete."))) {
    focusData();
    return;
  }
  db::DBSERVER& server = *DATA->SERVER();
  const int answer = gui::messageBox(this, QStringLiteral("Permanently delete selected item?"),
                                     QStringLiteral("Are you sure you want to delete this line item?"),
                                     gui::Icon::Question, gui::Buttons::OkCancel);
  if (answer == gui::Ok) {
    server.DELETE();
    server.COMMIT();
    server.GOTOP();
    DATA->REFRESH();
  }
  server.UNLOCK();
  focusData();
}

void MERGEEDIT::SEARCH() {
  if (!hasTable()) return;
  db::DBSERVER& server = *DATA->SERVER();
  // The codes of the file, for the drop-down list, read a block of the file at a time.
  QStringList codes;
  server.CLEARFILTER();
  server.TABLE().visitRecords([&codes](const db::Table& t) {
    const QString code = t.text(QStringLiteral("TYPE")).trimmed();
    if (!code.isEmpty() && !codes.contains(code)) codes << code;
  });
  // Codes that differ only in case keep one order, whichever record showed them first.
  std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  DLGSEARCH dialog(this, codes);
  dialog.setCriteria(search_);
  dialog.SHOW();
  search_ = dialog.criteria();
  applySearch();
  server.GOTOP();
  DATA->REFRESH();
  focusData();
}

void MERGEEDIT::applySearch() {
  db::DBSERVER& server = *DATA->SERVER();
  if (search_.isEmpty()) {
    server.CLEARFILTER();
  } else {
    const merge::AddressSearch wanted = search_;
    server.SETFILTER([&server, wanted] {
      return wanted.matches(server.FIELDGETRAW(QStringLiteral("LASTNAME")), server.FIELDGETRAW(QStringLiteral("TYPE")));
    });
  }
}

void MERGEEDIT::RETURN() {
  if (hasTable()) {
    DATA->SERVER()->COMMIT();
    DATA->SERVER()->CLOSE();
  }
  done(1);
  if (EDITMERGE) EDITMERGE(CFILENAME);
}

}  // namespace addressbook
