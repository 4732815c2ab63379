/*
 * Tests the address-book manager window (MERGEEDIT) against real table files written into the
 * fixture's data folder. Each test writes tables, opens the manager on one, and drives its buttons
 * and its editor, search and file-select dialogs through a scripted asker that answers each dialog
 * or message. It then reads the file back to check records, sizes and bytes. The Manager fixture
 * seeds maildata.dbf with three addresses and supplies helpers that read the browse by column
 * caption and click rows. OtherStation forks a second process that holds a record lock, and a
 * child test re-run in its own process is killed at each write to check that an add is all or
 * nothing.
 */
#include <QAction>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <algorithm>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "addressbook/addressbook.h"
#include "addressbook/dlgeditit.h"
#include "addressbook/dlgfileselect.h"
#include "addressbook/dlgsearch.h"
#include "addressbook/mergedata.h"
#include "addressbook/mergeedit.h"
#include "addressbook/scripted.h"
#include "canvas/contextmenu.h"
#include "canvas/editaids.h"
#include "canvas/smartsle.h"
#include "merge/addressfiles.h"
#include "merge/fixture.h"
#include "shell/designerwindow.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/utilitywindows.h"
#include "support/testutil.h"

using namespace addresstest;
using addressbook::DLGEDITIT;
using addressbook::DLGFILESELECT;
using addressbook::MERGEEDIT;

namespace {

// Indexes into the editor's SINGLELINEEDIT array, kLast being 0 and kEmail 10; every test that
// types into a field relies on this order matching the editor's edits.
enum { kLast, kFirst, kCompany, kAddress1, kAddress2, kCity, kState, kZip, kPhone, kCode, kEmail };

// Another workstation: a second process that holds one record of a table locked until released.
class OtherStation {
 public:
  // Forks a child that opens the table itself, goes to recNo and takes a record lock, then reports
  // '1' or '0' through fromChild_. The child then blocks on toChild_ until release() closes the
  // parent's write end. Returns true only after the child has reported a held lock, so the lock is
  // in force when the caller goes on.
  bool lock(const QString& path, qint64 recNo) {
    // Both pipes must exist before the fork so that parent and child inherit the same four
    // descriptors.
    if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return false;
    pid_ = ::fork();
    // In the child, close the ends it does not use; closing its own copy of toChild_[1] is what
    // lets the later read see end-of-file once the parent closes its copy.
    if (pid_ == 0) {
      ::close(toChild_[1]);
      ::close(fromChild_[0]);
      // A Table of the child's own, so the lock is held by a process other than the test's.
      db::Table t;
      const bool ok = t.open(path, true, false) && t.goTo(recNo) && t.rlock();
      // '1' only when open, goTo and rlock all succeed; the && stops at the first failure, so a
      // failed open never tries the lock.
      const char c = ok ? '1' : '0';
      (void)!::write(fromChild_[1], &c, 1);
      // Nothing is ever written to toChild_, so this read returns only when release() closes the
      // parent's end. _exit then ends the forked copy of the test process without running its
      // static destructors or exit handlers.
      char wait;
      (void)!::read(toChild_[0], &wait, 1);
      ::_exit(0);
    }
    ::close(toChild_[0]);
    ::close(fromChild_[1]);
    // Starts as '0' so that a child that dies before writing (read returns 0) counts as a failed
    // lock.
    char c = '0';
    // The read blocks until the child has tried the lock, which orders the test after the lock
    // attempt.
    return ::read(fromChild_[0], &c, 1) == 1 && c == '1';
  }
  // Closing toChild_[1] wakes the blocked child, and waitpid waits for it to exit, so the test's
  // next step runs only after the other station is gone.
  void release() {
    // pid_ is -1 before lock() and after a previous release(), so release() may be called more
    // than once and the destructor may call it again.
    if (pid_ <= 0) return;
    ::close(toChild_[1]);
    ::close(fromChild_[0]);
    ::waitpid(pid_, nullptr, 0);
    // Marks that no child is left, making later calls no-ops.
    pid_ = -1;
  }
  // Ends and reaps the child even when an ASSERT leaves the test early, so no process is left
  // blocked on the pipe.
  ~OtherStation() { release(); }

 private:
  // -1 means no child; 0 is only ever seen inside the child itself.
  pid_t pid_ = -1;
  // [0] is the read end and [1] the write end; both are -1 until pipe() fills them.
  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
};

// Fixture over DataFolder: each test gets maildata.dbf with three addresses plus a ScriptedAsker
// that the tests load with answers before acting.
class Manager : public DataFolder {
 protected:
  // The seed order Young, Adams, Miller makes Miller record 3, which the lock, edit and delete
  // tests rely on; the browse shows them sorted as Adams, Miller, Young.
  void SetUp() override {
    DataFolder::SetUp();
    writeTable(path("address.str"), {});
    writeTable(path("maildata.dbf"), {address("Young", "Yves", "B", "York", "NY", "10001", "212-555-0101"),
                                      address("Adams", "Amy", "C", "Austin", "TX", "73301"),
                                      address("Miller", "Max", "A", "Mesa", "AZ", "85201")});
  }
  // The browse's column of `caption`, row by row.
  static QStringList column(MERGEEDIT& m, const QString& caption) {
    // Looks for the column whose header is caption. If none matches, c ends at columnCount, every
    // index is invalid, and each row yields an empty string.
    QAbstractItemModel* model = m.DATA->BROWSER()->model();
    int c = 0;
    while (c < model->columnCount() && model->headerData(c, Qt::Horizontal).toString() != caption) ++c;
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, c).data().toString();
    return out;
  }
  // All header captions left to right, used to check the browse's column order.
  static QStringList captions(MERGEEDIT& m) {
    QAbstractItemModel* model = m.DATA->BROWSER()->model();
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c) out << model->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  // Clicks the row whose last name is `last`.
  static void clickRow(MERGEEDIT& m, const QString& last, bool twice = false) {
    // Lets pending events settle so the browse has its rows before they are read.
    QApplication::processEvents();
    // indexOf gives -1 when no row has that last name, which fails the ASSERT; inside a void
    // helper, that ASSERT only returns from the helper.
    const int row = int(column(m, "LASTNAME").indexOf(last));
    ASSERT_GE(row, 0) << last.toStdString();
    QTableView* view = m.DATA->BROWSER();
    // Column 2 is LASTNAME in the caption order the first test checks. Scrolling first keeps the
    // cell on screen in long tables, so visualRect gives a point inside the viewport.
    view->scrollTo(view->model()->index(row, 2));
    const QPoint at = view->visualRect(view->model()->index(row, 2)).center();
    // A double click opens the editor on that row, as the editing tests use it.
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    else QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  }
  // Shorthand for an asker answer that runs act on the address editor dialog.
  static std::function<int(QDialog&)> editing(std::function<void(DLGEDITIT&)> act) {
    return acting<DLGEDITIT>(std::move(act));
  }
  // Only the questions of kind "message", each as "caption / text"; the dialogs the asker answered
  // are left out.
  QStringList messages() const {
    QStringList out;
    for (const auto& a : asker.asked)
      if (a.kind == "message") out << a.caption + " / " + a.text;
    return out;
  }
  // Every question the code under test puts is recorded in asked, in order, and answered from what
  // the test queued with answer and answerDialog.
  gui::ScriptedAsker asker;
};

}  // namespace

// One menu action runs file select, then the manager, then file select again; the depth counter
// checks that the second selection comes after the manager has returned, not from inside it.
TEST_F(Manager, TheUtilitiesMenuRunsSelectionManagerAndBackWithoutNesting) {
  addressbook::registerAddressBook();
  shell::APP app;
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->show();
  // Cleared so that the kinds checked below hold only what the menu action asks.
  asker.asked.clear();  // what the shell asked at its start (no preferences table here)
  // The size before, to show that the add appends exactly one record and the delete does not
  // shrink the file.
  const qint64 size = QFileInfo(path("maildata.dbf")).size();
  // depth rises on entering a scripted dialog and falls on leaving it; deepest stays 1 only if no
  // scripted dialog opens while another is still running.
  int depth = 0, deepest = 0;
  asker
      .answerDialog(acting<DLGFILESELECT>([&](DLGFILESELECT& s) {
        // Choosing MAILDATA.DBF in capitals still opens maildata.dbf, whose title is checked next.
        s.SETFILE("MAILDATA.DBF");
        click(s.PUSHBUTTON1);
      }))
      .answerDialog(acting<MERGEEDIT>([&](MERGEEDIT& m) {
        // The manager opens with the LASTNAME sort, so the browse shows Adams, Miller, Young.
        deepest = std::max(deepest, ++depth);
        EXPECT_EQ(m.windowTitle(), QString("Edit maildata"));
        EXPECT_EQ(m.COMBOBOXEX1->currentText(), QString("LASTNAME"));
        EXPECT_EQ(captions(m), QStringList({"CODE", "FIRSTNAME", "LASTNAME", "COMPANY", "ADDRESS1", "ADDRESS2",
                                            "CITY", "STATE", "ZIP", "PHONE", "EMAIL"}));
        EXPECT_EQ(column(m, "LASTNAME"), QStringList({"Adams", "Miller", "Young"}));
        // Add opens the editor answered by the third script; Baker then sorts between Adams and
        // Miller.
        click(m.PUSHBUTTON1);  // Add
        EXPECT_EQ(column(m, "LASTNAME"), QStringList({"Adams", "Baker", "Miller", "Young"}));
        clickRow(m, "Miller");
        click(m.PUSHBUTTON3);  // Delete
        EXPECT_EQ(column(m, "LASTNAME"), QStringList({"Adams", "Baker", "Young"}));
        // After Miller is deleted the current row is back at the first row.
        EXPECT_EQ(m.DATA->BROWSER()->currentIndex().row(), 0);
        click(m.PUSHBUTTON4);  // Return
        --depth;
      }))
      .answerDialog(editing([](DLGEDITIT& e) {
        // The add script types Baker and Bo, then puts "il" at the start of State; the stored
        // value is checked below as "IL".
        EXPECT_EQ(e.windowTitle(), QString("Add an address"));
        QTest::keyClicks(e.SINGLELINEEDIT[kLast], "Baker");
        QTest::keyClicks(e.SINGLELINEEDIT[kFirst], "Bo");
        e.SINGLELINEEDIT[kState]->setCursorPosition(0);
        QTest::keyClicks(e.SINGLELINEEDIT[kState], "il");
        click(e.PUSHBUTTON1);
      }))
      .answer(gui::Ok)  // the delete confirmation
      .answerDialog(acting<DLGFILESELECT>([&](DLGFILESELECT& s) {
        deepest = std::max(deepest, ++depth);
        EXPECT_EQ(s.LISTBOX1(), QString("maildata.dbf"));
        // PUSHBUTTON2 leaves the second selection, which ends the menu action.
        click(s.PUSHBUTTON2);
        --depth;
      }));
  // The dialogs are modal, so the whole script runs inside this trigger.
  shellWindow->MENU()->item(27643)->trigger();

  QStringList kinds;
  for (const auto& a : asker.asked) kinds << a.kind + ":" + a.caption;
  // Five questions in this order: select, manager, editor, delete confirmation and select again.
  EXPECT_EQ(kinds, QStringList({"dialog:Select address file", "dialog:Edit maildata", "dialog:Add an address",
                                "message:Permanently delete selected item?", "dialog:Select address file"}));
  // asked[3] is the delete confirmation, the fourth entry in kinds.
  EXPECT_EQ(asker.asked[3].text, QString("Are you sure you want to delete this line item?"));
  EXPECT_EQ(deepest, 1);
  // The added address is the fourth record, its merge mark false; the deleted one stays in the file.
  db::Table t;
  ASSERT_TRUE(t.open(path("maildata.dbf"), true, true));
  // Three seed records plus Baker; the deleted Miller stays in the file as record 3 with its
  // deleted mark.
  EXPECT_EQ(t.recCount(), 4);
  t.goTo(4);
  EXPECT_EQ(t.text("LASTNAME"), QString("Baker"));
  EXPECT_EQ(t.text("STATE"), QString("IL"));
  // A new address is stored with LIST "F", the false merge mark.
  EXPECT_EQ(t.raw("LIST"), QString("F"));
  t.goTo(3);
  EXPECT_TRUE(t.deleted());
  // Exactly one record length more: the append added one record and the delete only marked Miller
  // in place.
  EXPECT_EQ(QFileInfo(path("maildata.dbf")).size(), size + t.recordLength());
  delete shellWindow;
  // Clears the shell's list of utility windows so later tests start without them.
  shell::utilityWindows() = {};
}

// The default file is looked for under NETPATH first: net holds one address, and empty holds no
// data file.
TEST_F(Manager, TheDefaultFileOpensInTheNetworkFolderOrLocallyAfterAWarning) {
  QDir(dir.path()).mkdir("net");
  QDir(dir.path()).mkdir("empty");
  writeTable(path("net/maildata.dbf"), {address("Networked")});
  db::Table::create(path("net/layout.dbf"), {{"LODE", 'C', 40, 0}});
  // NETPATH is given with a trailing slash.
  layouts::CURRENTPREFERENCES().NETPATH = path("net") + "/";
  {
    // Scoped, so this manager closes before NETPATH is changed for the second part.
    MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
    EXPECT_EQ(QFileInfo(m.DATA->SERVER()->FILESPEC()).canonicalFilePath(),
              QFileInfo(path("net/maildata.dbf")).canonicalFilePath());
    EXPECT_EQ(column(m, "LASTNAME"), QStringList({"Networked"}));
  }
  // No question at all when the network copy exists.
  EXPECT_TRUE(asker.asked.empty());

  layouts::CURRENTPREFERENCES().NETPATH = path("empty") + "/";
  // The warning that the network folder has no data files is answered Ok, and the manager then
  // uses the local three addresses.
  asker.answer(gui::Ok);
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  EXPECT_EQ(messages(), QStringList({"Invalid network path / No data files could be found, local data files will be used."}));
  EXPECT_EQ(column(m, "LASTNAME"), QStringList({"Adams", "Miller", "Young"}));
}

// Record 3 (Miller) is held by a second process: Edit and Delete each ask Retry/Cancel and change
// nothing.
TEST_F(Manager, ARecordHeldByAnotherProcessIsNeitherEditedNorDeleted) {
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  m.show();
  const QByteArray before = testutil::readFile(path("maildata.dbf"));
  OtherStation other;
  ASSERT_TRUE(other.lock(path("maildata.dbf"), 3));  // Miller
  clickRow(m, "Miller");

  // Edit asks once, Retry makes it ask again, and Cancel gives up, which gives two messages;
  // Delete then asks once and is cancelled, for three in all.
  asker.answer(gui::Retry).answer(gui::Cancel);
  click(m.PUSHBUTTON2);  // Edit
  asker.answer(gui::Cancel);
  click(m.PUSHBUTTON3);  // Delete
  EXPECT_EQ(messages(), QStringList({"Network lock unattainable / Record in use by another",
                                     "Network lock unattainable / Record in use by another",
                                     "Network lock unattainable / Record in use by another, can not delete."}));
  for (const auto& a : asker.asked) {
    EXPECT_EQ(a.icon, gui::Icon::Question);
    EXPECT_EQ(a.buttons, gui::Buttons::RetryCancel);
  }
  // The file is byte for byte as before: neither the refused edit nor the refused delete wrote
  // anything.
  EXPECT_EQ(testutil::readFile(path("maildata.dbf")), before);

  // Once the other station lets go, the same Edit goes through.
  other.release();
  // Cleared so that the empty messages() below covers only the second Edit.
  asker.asked.clear();
  asker.answerDialog(editing([](DLGEDITIT& e) {
    EXPECT_EQ(e.windowTitle(), QString("Edit address"));
    EXPECT_EQ(e.SINGLELINEEDIT[kLast]->text(), QString("Miller"));
    e.SINGLELINEEDIT[kCity]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[kCity], "Phoenix");
    click(e.PUSHBUTTON1);
  }));
  click(m.PUSHBUTTON2);
  EXPECT_TRUE(messages().isEmpty());
  // In LASTNAME order the cities are Austin (Adams), Phoenix (Miller) and York (Young).
  EXPECT_EQ(column(m, "CITY"), QStringList({"Austin", "Phoenix", "York"}));
  db::Table t;
  ASSERT_TRUE(t.open(path("maildata.dbf"), true, true));
  EXPECT_EQ(t.recCount(), 3);
  t.goTo(3);
  EXPECT_EQ(t.text("CITY"), QString("Phoenix"));
  // The field the user did not touch stays as it was.
  EXPECT_EQ(t.text("FIRSTNAME"), QString("Max"));
}

TEST_F(Manager, TheBrowseRepaintedUnderTheEditorNeverMovesTheRecordBeingEdited) {
  std::vector<Address> rows;
  // Names Name000 to Name299, zero-padded to three digits, so that text order equals number order.
  for (int i = 0; i < 300; ++i) rows.push_back(address(QStringLiteral("Name%1").arg(i, 3, 10, QChar('0'))));
  writeTable(path("many.dbf"), rows);
  MERGEEDIT m(nullptr, 0, nullptr, "many.dbf");
  m.show();
  clickRow(m, "Name005");
  // While the editor is open, the browse behind it scrolls and paints other rows. If painting
  // moved the table's current record, the save would land on a row other than Name005.
  asker.answerDialog(editing([&](DLGEDITIT& e) {
    // The browse behind the editor paints other records meanwhile.
    m.DATA->BROWSER()->scrollToBottom();
    m.grab();
    e.SINGLELINEEDIT[kCity]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[kCity], "Edited");
    click(e.PUSHBUTTON1);
  }));
  click(m.PUSHBUTTON2);
  db::Table t;
  ASSERT_TRUE(t.open(path("many.dbf"), true, true));
  // Counts records carrying the new city; exactly one may, and it must be Name005.
  int edited = 0;
  for (t.goTop(); !t.eof(); t.skip(1))
    if (t.text("CITY") == "Edited") {
      ++edited;
      EXPECT_EQ(t.text("LASTNAME"), QString("Name005"));
    }
  EXPECT_EQ(edited, 1);
}

// A phone cleared in the editor is stored as blanks, and a double-clicked row is the one edited.
TEST_F(Manager, EditStoresAClearedPhoneAsEmptyAndADoubleClickEditsThatRow) {
  writeTable(path("old.dbf"), {address("Oldstyle", "Olga", "", "", "", "", "613-555-0101"), address("Other")});
  MERGEEDIT m(nullptr, 0, nullptr, "old.dbf");
  m.show();
  QApplication::processEvents();
  asker.answerDialog(editing([](DLGEDITIT& e) {
    EXPECT_EQ(e.SINGLELINEEDIT[kLast]->text(), QString("Oldstyle"));
    e.SINGLELINEEDIT[kPhone]->setFocus();
    e.SINGLELINEEDIT[kPhone]->selectAll();
    QTest::keyClick(e.SINGLELINEEDIT[kPhone], Qt::Key_Delete);
    // An empty phone shows only its picture's separators, "-   -" once trimmed.
    EXPECT_EQ(e.SINGLELINEEDIT[kPhone]->displayText().trimmed(), QString("-   -"));  // an empty edit
    click(e.PUSHBUTTON1);
  }));
  clickRow(m, "Oldstyle", true);
  // Only the editor was shown; no message came.
  ASSERT_EQ(asker.asked.size(), 1u);
  db::Table t;
  ASSERT_TRUE(t.open(path("old.dbf"), true, true));
  // Twelve spaces fill the whole PHONE field, so neither the picture's dashes nor the old number
  // is kept.
  EXPECT_EQ(t.raw("PHONE"), QString(12, ' '));
  EXPECT_EQ(t.text("LASTNAME"), QString("Oldstyle"));
}

TEST_F(Manager, SortChoicesOrderTheBrowse) {
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  // Each case is the combo item to choose, the column to read and the expected order. Item 0 shows
  // file order (Young, Adams, Miller), and item 4 returns to the LASTNAME order.
  const struct {
    int item;
    const char* column;
    QStringList order;
  } sorts[] = {{0, "LASTNAME", {"Young", "Adams", "Miller"}},
               {2, "LASTNAME", {"Miller", "Young", "Adams"}},
               {1, "CITY", {"Austin", "Mesa", "York"}},
               {6, "ZIP", {"10001", "73301", "85201"}},
               {4, "LASTNAME", {"Adams", "Miller", "Young"}}};
  for (const auto& s : sorts) {
    m.COMBOBOXEX1->setCurrentIndex(s.item);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand.
    emit m.COMBOBOXEX1->activated(s.item);
    EXPECT_EQ(column(m, s.column), s.order) << s.item;
  }
  // Sorting leaves esort.ntx in the data folder.
  EXPECT_TRUE(QFile::exists(path("esort.ntx")));
}

// With a missing file or an empty table, Edit, Delete and a sort change ask nothing and do
// nothing.
TEST_F(Manager, EveryCommandWantsATableAndEditAndDeleteARecord) {
  writeTable(path("empty.dbf"), {});
  for (const char* file : {"missing.dbf", "empty.dbf"}) {
    MERGEEDIT m(nullptr, 0, nullptr, file);
    for (QPushButton* b : {m.PUSHBUTTON2, m.PUSHBUTTON3}) m.BUTTONCLICK(b);
    m.SETSORT(1);
    EXPECT_TRUE(asker.asked.empty()) << file;
  }
  MERGEEDIT missing(nullptr, 0, nullptr, "missing.dbf");
  // Add and Search on a missing file ask nothing, and Add does not create the file.
  missing.BUTTONCLICK(missing.PUSHBUTTON1);  // Add: no table to add to
  missing.perform("SEARCH");
  EXPECT_TRUE(asker.asked.empty());
  EXPECT_FALSE(QFile::exists(path("missing.dbf")));

  // An empty file takes its first address.
  MERGEEDIT empty(nullptr, 0, nullptr, "empty.dbf");
  asker.answerDialog(editing([](DLGEDITIT& e) {
    QTest::keyClicks(e.SINGLELINEEDIT[kLast], "First");
    click(e.PUSHBUTTON1);
  }));
  // On an empty table, Add still opens the editor and stores the first address.
  empty.ADD();
  EXPECT_EQ(lastNames(path("empty.dbf")), QStringList({"First"}));
}

TEST_F(Manager, AnAddThatTheFileRefusesWritesNothing) {
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  const QByteArray before = testutil::readFile(path("maildata.dbf"));
  // A second Table in this process holds a lock on the whole file, so the manager's append is
  // refused.
  db::Table other;  // holds the whole file, as a packing workstation would
  ASSERT_TRUE(other.open(path("maildata.dbf"), true, false));
  ASSERT_TRUE(other.flock());
  asker.answerDialog(editing([](DLGEDITIT& e) {
         QTest::keyClicks(e.SINGLELINEEDIT[kLast], "Refused");
         click(e.PUSHBUTTON1);
       }))
      .answer(gui::Ok);
  m.ADD();
  ASSERT_EQ(messages().size(), 1);
  // One message explains the refusal, answered by the queued Ok, and the file's bytes stay as they
  // were.
  EXPECT_TRUE(messages()[0].startsWith("Address not added / ")) << messages()[0].toStdString();
  EXPECT_EQ(testutil::readFile(path("maildata.dbf")), before);
}

namespace {
// The records another reader finds in an address file, read to the file's end and decoded
// strictly in the file's own code page: the fields named in `fields` (by commas) joined by
// "|", quoted, so a blank record shows.
QStringList readerRecords(const QString& path, const QString& fields = QStringLiteral("LASTNAME")) {
  // Runs the Python dbfread reader with strict decoding, so any byte the file's code page cannot
  // decode makes the script fail and exitCode non-zero. Each record prints as the repr of its
  // fields joined by "|", for example 'Young', so a blank record still shows as ''.
  const auto r = testutil::run(testutil::debianPython(),
                               {"-c",
                                "import sys, dbfread\n"
                                "for rec in dbfread.DBF(sys.argv[1], char_decode_errors='strict'):\n"
                                "    print(repr('|'.join(rec[f] for f in sys.argv[2].split(','))))",
                                path, fields});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // SkipEmptyParts drops the empty piece after the final newline.
  return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}
}  // namespace

// A disk that fills up: an added address is there whole or not at all, an edit is all or
// nothing, and each failure says why.
TEST_F(Manager, AFullDiskLosesNoAddressAndSaysWhy) {
  const QString file = path("maildata.dbf");
  // Three records as read before anything is attempted.
  const QStringList readBefore = readerRecords(file);
  ASSERT_EQ(readBefore.size(), 3);
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  m.show();
  QApplication::processEvents();
  const QByteArray before = testutil::readFile(file);
  asker.answerDialog(editing([](DLGEDITIT& e) {
         QTest::keyClicks(e.SINGLELINEEDIT[kLast], "Fuller");
         click(e.PUSHBUTTON1);
       }))
      .answer(gui::Ok);
  {
    // Room for a few bytes more, not for a record.
    testutil::FullDisk full(before.size() + 20);
    // Add runs under a size limit: its one message ends with the system's text for EFBIG, and the
    // file and the outside reader's records are unchanged.
    m.ADD();
  }
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Address not added / The address could not be added: ")) << messages()[0].toStdString();
  EXPECT_TRUE(messages()[0].endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << messages()[0].toStdString();
  EXPECT_EQ(testutil::readFile(file), before);
  EXPECT_EQ(readerRecords(file), readBefore);
  // The browse still shows three rows: the refused address is not shown as if it had been added.
  EXPECT_EQ(column(m, "LASTNAME").size(), 3);

  // An edit changes the record in place: a full disk does not stop it.
  asker.answerDialog(editing([](DLGEDITIT& e) {
    e.SINGLELINEEDIT[kLast]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[kLast], "Adamson");
    click(e.PUSHBUTTON1);
  }));
  {
    // The limit equals the current size: an edit that rewrites a record in place does not grow the
    // file, so it still saves.
    testutil::FullDisk full(before.size());
    clickRow(m, "Adams", true);
  }
  // File order is unchanged: Adams became Adamson in its own record 2.
  EXPECT_EQ(lastNames(file), QStringList({"Young", "Adamson", "Miller"}));

  // A device that fails the write part-way: the record is put back whole.
  const QByteArray edited = testutil::readFile(file);
  asker.answerDialog(editing([](DLGEDITIT& e) {
         e.SINGLELINEEDIT[kLast]->selectAll();
         QTest::keyClicks(e.SINGLELINEEDIT[kLast], "Torn");
         click(e.PUSHBUTTON1);
         // The refused save keeps the editor and the change.
         EXPECT_TRUE(e.isVisible());
         EXPECT_EQ(e.SINGLELINEEDIT[kLast]->text(), QString("Torn"));
       }))
      .answer(gui::Ok);
  // Fails every record write while header writes go through. Inside the script the refused save
  // leaves the editor open with "Torn", and the queued Ok answers the second message.
  db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Record; });
  clickRow(m, "Miller", true);
  // Clears the fault so the later reads and writes work normally.
  db::setWriteFault({});
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[1].startsWith("Address not saved / The address could not be saved: ")) << messages()[1].toStdString();
  // The file equals the bytes after the Adamson edit: the failed write put Miller's record back
  // whole.
  EXPECT_EQ(testutil::readFile(file), edited);
  EXPECT_EQ(readerRecords(file), QStringList({"'Young'", "'Adamson'", "'Miller'"}));
}

// The add a full disk refuses keeps the editor open with what was typed: once there is
// room, Save adds that address.
TEST_F(Manager, AFailedAddKeepsTheEditorAndWhatWasTyped) {
  // The first Save runs under the size limit and fails; the second runs after the limit's scope
  // ends and adds the same typed address.
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  m.show();
  const QByteArray before = testutil::readFile(path("maildata.dbf"));
  asker.answerDialog(editing([&](DLGEDITIT& e) {
         QTest::keyClicks(e.SINGLELINEEDIT[kLast], "Fuller");
         QTest::keyClicks(e.SINGLELINEEDIT[kFirst], "Fay");
         {
           testutil::FullDisk full(before.size() + 20);
           click(e.PUSHBUTTON1);
         }
         EXPECT_TRUE(e.isVisible());
         EXPECT_EQ(e.SINGLELINEEDIT[kLast]->text(), QString("Fuller"));
         EXPECT_EQ(e.SINGLELINEEDIT[kFirst]->text(), QString("Fay"));
         // The failed save left no partial bytes in the file.
         EXPECT_EQ(testutil::readFile(path("maildata.dbf")), before);
         click(e.PUSHBUTTON1);
       }))
      .answer(gui::Ok);
  m.ADD();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Address not added / The address could not be added: ")) << messages()[0].toStdString();
  // Fuller becomes record 4 with the first name typed before the failure.
  EXPECT_EQ(lastNames(path("maildata.dbf")), QStringList({"Young", "Adams", "Miller", "Fuller"}));
  EXPECT_TRUE(column(m, "LASTNAME").contains("Fuller"));
  db::Table t;
  ASSERT_TRUE(t.open(path("maildata.dbf"), true, true) && t.goTo(4));
  EXPECT_EQ(t.text("FIRSTNAME"), QString("Fay"));
}

// What the child below types into a new address, by edit.
const std::pair<int, const char*> kKilledAddress[] = {
    {kLast, "Fuller"}, {kFirst, "Fay"}, {kCompany, "Fuller & Sons"}, {kAddress1, "1 Main St"}, {kCity, "Fresno"}};

// Runs in a process of its own, started by the test below: adds one address to the data
// folder's maildata.dbf and kills itself at the given write to the disk.
TEST(ManagerAddChild, AddsUntilKilled) {
  // The parent passes "folder|killAt" in STN_ADD_CHILD; without exactly two parts the test is
  // skipped, so a normal run does nothing here.
  const QStringList args = qEnvironmentVariable("STN_ADD_CHILD").split('|');
  if (args.size() != 2) GTEST_SKIP() << "run by Manager.AnAddKilledAtAnyWriteLeavesNoAddressOrTheWholeOne";
  files::setDataFolder(args[0]);
  db::setHideDeleted(true);
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  gui::ScriptedAsker asker;
  asker.answerDialog(acting<DLGEDITIT>([](DLGEDITIT& e) {
    // Fills five fields of the new address from kKilledAddress, then saves.
    for (const auto& [edit, text] : kKilledAddress) QTest::keyClicks(e.SINGLELINEEDIT[edit], text);
    click(e.PUSHBUTTON1);
  }));
  // The child dies at write number args[1]; if the add needs fewer writes, it completes and
  // reaches the check below.
  db::setWriteFault(testutil::killAtWrite(args[1].toInt()));
  m.ADD();
  db::setWriteFault({});
  // Reached only when the add completed; the editor must have been the only question.
  EXPECT_EQ(asker.asked.size(), 1u) << "only the editor is shown";
}

// A program killed at any write of Address Add leaves, at the next start, the addresses
// as they were or those and the whole new one: never a blank or half-written address.
TEST_F(Manager, AnAddKilledAtAnyWriteLeavesNoAddressOrTheWholeOne) {
  // Kills the child at write 0, 1, 2 and so on until a run completes, capped at 30.
  const QByteArray before = testutil::readFile(path("maildata.dbf"));
  const QStringList names = lastNames(path("maildata.dbf"));
  const QStringList added = names + QStringList{"Fuller"};
  bool completed = false;
  int kills = 0;
  for (int killAt = 0; killAt < 30 && !completed; ++killAt) {
    SCOPED_TRACE(killAt);
    // Each run starts again from the original bytes.
    ASSERT_TRUE(testutil::writeFile(path("maildata.dbf"), before));
    completed = testutil::runChildUntilKilled("ManagerAddChild.AddsUntilKilled", "STN_ADD_CHILD",
                                              dir.path() + "|" + QString::number(killAt));
    if (!completed) ++kills;
    const QStringList after = lastNames(path("maildata.dbf"));
    // A killed run may leave the three old addresses; any other result must be exactly those plus
    // the whole Fuller record.
    if (!completed && after == names) continue;
    ASSERT_EQ(after, added);
    db::Table t;
    ASSERT_TRUE(t.open(path("maildata.dbf"), true, true) && t.goTo(4));
    EXPECT_EQ(t.text("FIRSTNAME"), QString("Fay"));
    EXPECT_EQ(t.text("COMPANY"), QString("Fuller & Sons"));
    EXPECT_EQ(t.text("CITY"), QString("Fresno"));
    EXPECT_EQ(t.text("ADDRESS1"), QString("1 Main St"));
    EXPECT_EQ(t.raw("LIST"), QString("F"));
    EXPECT_FALSE(t.deleted());
  }
  // Some run must complete within the 30 tries.
  EXPECT_TRUE(completed);
  EXPECT_GE(kills, 3);  // the record, the header's date and count
  // After the last run the outside reader decodes the file and finds the four addresses.
  EXPECT_EQ(readerRecords(path("maildata.dbf")), QStringList({"'Young'", "'Adams'", "'Miller'", "'Fuller'"}));
}

TEST_F(Manager, SearchShowsTheAddressesWithinTheRangeAndCode) {
  // Codes FAM and WORK. The range b to d with code "fam" keeps only Brown and Dodd: Adams lies
  // before b, Evans after d, and Baker is WORK.
  writeTable(path("people.dbf"), {address("Adams", "", "FAM"), address("Baker", "", "WORK"),
                                  address("Brown", "", "FAM"), address("Dodd", "", "FAM"), address("Evans", "", "FAM")});
  MERGEEDIT m(nullptr, 0, nullptr, "people.dbf");
  asker.answerDialog(acting<addressbook::DLGSEARCH>([](addressbook::DLGSEARCH& s) {
    // The code list holds a blank entry plus each distinct code once.
    EXPECT_EQ(s.COMBOBOXEX1->count(), 3);  // blank, FAM, WORK
    QTest::keyClicks(s.SINGLELINEEDIT1, "b");
    QTest::keyClicks(s.SINGLELINEEDIT2, "d");
    s.COMBOBOXEX1->setCurrentText("fam");
    // The expected column shows the range and code apply although the dialog is closed with
    // reject.
    s.reject();
  }));
  m.perform("SEARCH");
  EXPECT_EQ(column(m, "LASTNAME"), QStringList({"Brown", "Dodd"}));
  asker.answerDialog(acting<addressbook::DLGSEARCH>([](addressbook::DLGSEARCH& s) {
    // The next search opens with the last range still in its fields; clearing both and the code
    // shows all five.
    EXPECT_EQ(s.SINGLELINEEDIT1->text(), QString("b"));
    s.SINGLELINEEDIT1->clear();
    s.SINGLELINEEDIT2->clear();
    s.COMBOBOXEX1->setCurrentText("");
    s.reject();
  }));
  m.perform("SEARCH");
  EXPECT_EQ(column(m, "LASTNAME").size(), 5);
}

// The search's codes are those of the shown addresses, one of each, in one order however the
// records lie in the file: codes that differ only in case stand capitals first.
TEST_F(Manager, TheSearchCodesKeepOneOrderWhateverTheRecordOrder) {
  // Codes that differ only in case (fam, FAM; WORK, work) plus GONE on Cole. The third writeTable
  // argument names Cole's record in each file (3, then 5 after the reversal), and GONE is not
  // among the codes.
  std::vector<Address> rows{address("Adams", "", "fam"), address("Baker", "", "WORK"), address("Cole", "", "GONE"),
                            address("Dodd", "", "FAM"),  address("Evans", "", "work"), address("Ford", "", "Zed"),
                            address("Gray", "", "fam")};
  writeTable(path("ahead.dbf"), rows, {3});
  std::reverse(rows.begin(), rows.end());
  writeTable(path("behind.dbf"), rows, {5});
  for (const char* file : {"ahead.dbf", "behind.dbf"}) {
    MERGEEDIT m(nullptr, 0, nullptr, file);
    QStringList codes;
    asker.answerDialog(acting<addressbook::DLGSEARCH>([&codes](addressbook::DLGSEARCH& s) {
      for (int i = 0; i < s.COMBOBOXEX1->count(); ++i) codes << s.COMBOBOXEX1->itemText(i);
      s.reject();
    }));
    m.perform("SEARCH");
    // Blank first, then case-insensitive order, with the capital form before the lower-case one of
    // the same code.
    EXPECT_EQ(codes, QStringList({"", "FAM", "fam", "WORK", "work", "Zed"})) << file;
  }
}

TEST_F(Manager, TenThousandAddressesMakeNoWidgetPerRecord) {
  std::vector<Address> rows;
  for (int i = 0; i < 10000; ++i)
    rows.push_back(address(QStringLiteral("Name%1").arg((i * 7919) % 10000, 5, 10, QChar('0')), "F", "T", "City"));
  writeTable(path("big.dbf"), rows);
  QElapsedTimer timer;
  timer.start();
  MERGEEDIT m(nullptr, 0, nullptr, "big.dbf");
  m.show();
  QApplication::processEvents();
  const qint64 opened = timer.elapsed();
  QTableView* view = m.DATA->BROWSER();
  ASSERT_EQ(view->model()->rowCount(), 10000);
  view->scrollToBottom();
  QApplication::processEvents();
  std::printf("10000 addresses: opened in LASTNAME order in %lld ms, scrolled to the end in %lld ms\n",
              static_cast<long long>(opened), static_cast<long long>(timer.elapsed() - opened));
  // Fewer than 100 child widgets for 10000 rows: the browse builds no widget per record.
  EXPECT_LT(m.findChildren<QWidget*>().size(), 100);
  // In LASTNAME order the last row is Name09999.
  EXPECT_EQ(view->model()->index(9999, 2).data().toString(), QString("Name09999"));
}

// The editor's pictures and checks apply to what the user edits: every other value goes
// back to the file byte for byte.
TEST_F(Manager, AnEditWritesOnlyTheFieldsTheUserChanged) {
  // One address with a Canadian postal code and a spaced phone; all 11 fields are saved as raw
  // text for comparison.
  writeTable(path("canada.dbf"), {address("Tremblay", "Jean", "B", "Ottawa", "ON", "K1A 0B1", "613 555 01")});
  db::Table before;
  ASSERT_TRUE(before.open(path("canada.dbf"), true, true));
  QStringList stored;
  for (int i = 0; i < 11; ++i) stored << before.raw(i);
  before.close();

  MERGEEDIT m(nullptr, 0, nullptr, "canada.dbf");
  m.show();
  asker.answerDialog(editing([](DLGEDITIT& e) {
    // The editor shows the postal code as stored, although it differs from the digits-only form.
    EXPECT_EQ(e.SINGLELINEEDIT[kZip]->displayText().trimmed(), QString("K1A 0B1"));
    e.SINGLELINEEDIT[kFirst]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[kFirst], "Jeanne");
    click(e.PUSHBUTTON1);
  }));
  // Only FIRSTNAME changes. Every other field must read back exactly as stored, though the
  // editor's pictures and checks would format phone and zip differently.
  m.OPENEDIT();
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
  db::Table t;
  ASSERT_TRUE(t.open(path("canada.dbf"), true, true));
  for (int i = 0; i < 11; ++i) {
    if (t.structure()[i].name == "FIRSTNAME") EXPECT_EQ(t.text("FIRSTNAME"), QString("Jeanne"));
    else EXPECT_EQ(t.raw(i), stored[i]) << t.structure()[i].name.toStdString();
  }
}

// A character Windows-1252 cannot hold is refused as it is typed or pasted, with a message
// naming the field and the character; everything the code page holds is kept exactly.
TEST_F(Manager, CharactersTheFileCannotHoldAreRefusedAtEntryAndTheRestIsKeptExactly) {
  // Each case pastes one text into one field. refused names the character that makes the whole
  // paste refused; when it is null, the text must be stored exactly.
  struct Case {
    int edit;
    const char* text;
    const char* refused;  // the character named, or null when the text is kept
  } cases[] = {
      {kFirst, "Zoë", nullptr},
      {kCompany, "“Quotes” & Co, 5 €", nullptr},
      {kAddress1, "Łódź", "Ł"},
      {kAddress2, "東京 Trading Co", "東"},
      {kCity, "Köln 😀", "😀"},
  };
  MERGEEDIT m(nullptr, 0, nullptr, "maildata.dbf");
  m.show();
  asker.answerDialog(editing([&](DLGEDITIT& e) {
    for (const Case& c : cases) {
      QLineEdit* edit = e.SINGLELINEEDIT[c.edit];
      const QString was = edit->text();
      edit->selectAll();
      // insert over a selection acts like a paste; a refused paste leaves the field's previous
      // text.
      edit->insert(QString::fromUtf8(c.text));  // as a paste does
      EXPECT_EQ(edit->text(), c.refused ? was : QString::fromUtf8(c.text)) << c.text;
    }
    // Typed, one key at a time: the refused key alone is left out.
    e.SINGLELINEEDIT[kLast]->selectAll();
    // Typed one key at a time, only the Ł is refused, leaving "ukasz".
    e.SINGLELINEEDIT[kLast]->del();
    testutil::typeText(e.SINGLELINEEDIT[kLast], QString::fromUtf8("Łukasz"));
    EXPECT_EQ(e.SINGLELINEEDIT[kLast]->text(), QString("ukasz"));
    click(e.PUSHBUTTON1);
  }));
  clickRow(m, "Young");
  m.OPENEDIT();
  const QStringList shown = messages();
  // Four messages: three refused pastes and one refused key. Each names the field and the
  // character with its code point.
  ASSERT_EQ(shown.size(), 4) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("Character not allowed / \"Address #1\" cannot hold the character \"Ł\" (U+0141)")))
      << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains(QString::fromUtf8("\"Address #2\" cannot hold the character \"東\" (U+6771)")));
  EXPECT_TRUE(shown[2].contains(QString::fromUtf8("\"City\" cannot hold the character \"😀\" (U+1F600)")));
  EXPECT_TRUE(shown[3].contains(QString::fromUtf8("\"Last name\" cannot hold the character \"Ł\"")));

  db::Table t;
  ASSERT_TRUE(t.open(path("maildata.dbf"), true, true));
  ASSERT_TRUE(t.locate([](const db::Table& r) { return r.text("LASTNAME") == "ukasz"; }));
  EXPECT_EQ(t.text("FIRSTNAME"), QString::fromUtf8("Zoë"));
  EXPECT_EQ(t.text("COMPANY"), QString::fromUtf8("“Quotes” & Co, 5 €"));
  // The refused Łódź left Young's first address line as it was, empty, and the refused city left
  // York.
  EXPECT_EQ(t.text("ADDRESS1"), QString());
  EXPECT_EQ(t.text("CITY"), QString("York"));
  const QByteArray bytes = testutil::readFile(path("maildata.dbf"));
  // No '?' anywhere in the file, so no character was stored as a substitute.
  EXPECT_FALSE(bytes.contains('?'));
}

// A table named like an address file whose fields are not an address's is refused with a
// message naming the field, and never written.
TEST_F(Manager, AFileWithTheWrongFieldTypesIsRefusedNamingTheField) {
  // Two address-shaped tables: one whose EMAIL is a memo and one whose ZIP is 5 characters wide.
  db::Structure memo = merge::ADDRESSSTRUCTURE();
  memo[10] = {"EMAIL", 'M', 10, 0};
  db::Structure narrow = merge::ADDRESSSTRUCTURE();
  narrow[8] = {"ZIP", 'C', 5, 0};
  writeTable(path("memo.dbf"), {address("Memo")}, {}, memo);
  writeTable(path("narrow.dbf"), {address("Narrow")}, {}, narrow);
  // The file list leaves out both and keeps maildata.dbf.
  const QStringList listed = merge::ADDRESSFILES();
  EXPECT_FALSE(listed.contains("memo.dbf"));
  EXPECT_FALSE(listed.contains("narrow.dbf"));
  EXPECT_TRUE(listed.contains("maildata.dbf"));
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"memo.dbf", "memo.dbf is not an address file: its field EMAIL is a memo field, where an address holds text of 42 characters."},
      {"narrow.dbf", "narrow.dbf is not an address file: its field ZIP is text of 5 characters, where an address holds text of 10 characters."},
  };
  for (const Case& c : cases) {
    asker.asked.clear();
    const QByteArray before = testutil::readFile(path(c.file));
    {
      MERGEEDIT m(nullptr, 0, nullptr, c.file);
      // Opening, editing and adding on such a file gives exactly one message, and the file's bytes
      // stay unchanged.
      m.OPENEDIT();
      m.ADD();
    }
    EXPECT_EQ(messages(), QStringList{QString("Not an address file / ") + c.message});
    EXPECT_EQ(testutil::readFile(path(c.file)), before) << c.file;
    QString error;
    // MAKEADDRESSFILE refuses the same file and reports the same text, without the "Not an address
    // file / " caption.
    EXPECT_FALSE(merge::MAKEADDRESSFILE("copy.dbf", path(c.file), &error));
    EXPECT_EQ(error, c.message);
  }
}

namespace {
// An address file as another program writes it in a DOS code page ("cp437", "cp850"),
// holding René Müller of Köln.
void writeDosFile(const QString& file, const char* codePage) {
  // Removed first so that each call starts from a new table. The Python dbf package then writes a
  // db3 table in the given code page with one record: René Müller of Köln.
  QFile::remove(file);
  const auto made = testutil::run(
      testutil::debianPython(),
      {"-c",
       "import sys, dbf\n"
       "t = dbf.Table(sys.argv[1], 'TYPE C(5); FIRSTNAME C(20); LASTNAME C(20); COMPANY C(35); ADDRESS1 C(35); "
       "ADDRESS2 C(35); CITY C(20); STATE C(2); ZIP C(10); PHONE C(12); EMAIL C(42); LIST L', dbf_type='db3', "
       "codepage=sys.argv[2])\n"
       "t.open(dbf.READ_WRITE)\n"
       "t.append(('', 'René', 'Müller', '', '', '', 'Köln', '', '', '', '', False))\n"
       "t.close()\n",
       file, codePage});
  // A failure of the Python script stops the calling test, with its error output shown.
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
}

}  // namespace

// An address file another program wrote in code page 437 shows its own letters, and an
// edit writes them back in that code page.
TEST_F(Manager, AnAddressFileMarkedWithCodePage437ShowsItsOwnLetters) {
  writeDosFile(path("dos.dbf"), "cp437");
  MERGEEDIT m(nullptr, 0, nullptr, "dos.dbf");
  m.show();
  // value(0) is empty if the browse has no row, and trimmed because text fields are padded with
  // spaces.
  EXPECT_EQ(column(m, "FIRSTNAME").value(0).trimmed(), QString::fromUtf8("René"));
  EXPECT_EQ(column(m, "CITY").value(0).trimmed(), QString::fromUtf8("Köln"));
  asker.answerDialog(editing([](DLGEDITIT& e) {
    e.SINGLELINEEDIT[kCity]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[kCity], "Zurich");
    click(e.PUSHBUTTON1);
  }));
  clickRow(m, QString::fromUtf8("Müller"));
  m.OPENEDIT();
  m.RETURN();
  // The strict reader decodes in the file's own code page, so René and Müller read back correctly
  // only if the edit wrote them in that code page.
  EXPECT_EQ(readerRecords(path("dos.dbf"), "FIRSTNAME,LASTNAME,CITY"), QStringList{QString::fromUtf8("'René|Müller|Zurich'")});
}

// An address file in a DOS code page takes at entry only what that code page holds: "€"
// is refused as it is typed, naming the field, the character and the code page, the
// editor stays with everything else typed, and Save stores it.
TEST_F(Manager, AnAddressFileInADosCodePageRefusesAtEntryWhatItCannotHold) {
  // Each case is a code page, a name using letters that page holds, and the code page's name as
  // the message shows it.
  const struct Case {
    const char* codePage;
    const char* name;  // letters that code page holds
    const char* shown;
  } cases[] = {{"cp437", "Ünal", "code page 437"}, {"cp850", "Ørsted", "code page 850"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    writeDosFile(path("dos.dbf"), c.codePage);
    asker.asked.clear();
    {
      MERGEEDIT m(nullptr, 0, nullptr, "dos.dbf");
      m.show();
      asker.answerDialog(editing([&](DLGEDITIT& e) {
        testutil::typeText(e.SINGLELINEEDIT[kLast], QString::fromUtf8(c.name));
        // Typing "5 € Shop" drops only the €, leaving "5  Shop" with two spaces; the single
        // message names the Company field, the € and the code page.
        testutil::typeText(e.SINGLELINEEDIT[kCompany], QString::fromUtf8("5 € Shop"));
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.SINGLELINEEDIT[kLast]->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(e.SINGLELINEEDIT[kCompany]->text(), QString("5  Shop"));
        click(e.PUSHBUTTON1);
      }));
      m.ADD();
      m.RETURN();
    }
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("Character not allowed / \"Company\" cannot hold the character "
                                                        "\"€\" (U+20AC): only the letters and signs of %1 can be "
                                                        "stored there.")
                                          .arg(c.shown)});
    // Müller's record (empty company) comes first and the new record second, both read back in the
    // file's own code page.
    EXPECT_EQ(readerRecords(path("dos.dbf"), "LASTNAME,COMPANY"),
              QStringList({QString::fromUtf8("'Müller|'"), QString::fromUtf8("'%1|5  Shop'").arg(QString::fromUtf8(c.name))}));
  }
}
