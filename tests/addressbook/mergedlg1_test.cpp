#include <QComboBox>
#include <QCryptographicHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QTreeView>

#include "addressbook/dlgeditit.h"
#include "addressbook/dlgfileselect.h"
#include "addressbook/mergedlg1.h"
#include "addressbook/mergedlg1listview.h"
#include "addressbook/mergeit.h"
#include "addressbook/mergelimitdlg.h"
#include "addressbook/scripted.h"
#include "addressbook/standinowner.h"
#include "canvas/contextmenu.h"
#include "canvas/editaids.h"
#include "canvas/smartsle.h"
#include "merge/fixture.h"
#include "merge/otherprocess.h"
#include "print/printingdevice.h"
#include "printing/printadjust.h"

using namespace addresstest;
using addressbook::MERGEDLG1;

namespace {

// TYPE FIRSTNAME LASTNAME COMPANY ADDRESS1 ADDRESS2 CITY STATE ZIP PHONE EMAIL
Address row(const QString& type, const QString& last, const QString& city, const QString& company = {}) {
  return {type, QString(), last, company, "1 Main", QString(), city, "NY", "10001", QString(), QString()};
}

// Gives the SHA-256 of the whole file, or an empty array when the file cannot be opened; tests
// compare these to prove that no byte changed.
QByteArray digest(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                     : QByteArray();
}

class MergeDialog : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    // The two records with neither a name nor a company are not listed, so twelve records show as
    // ten rows.
    writeTable(path("address.str"), {});
    // Twelve records; the 4th and 8th have no first name, last name or company.
    writeTable(path("maildata.dbf"),
               {row("B", "Young", "York"), row("C", "Adams", "Austin"), row("A", "Miller", "Mesa"),
                row("A", "", "Nowhere"), row("B", "Baker", "Boston"), row("A", "Smith", "Salem"),
                row("C", "Clark", "Camden"), row("B", "", "Nil"), row("A", "Davis", "Dover"),
                row("B", "Evans", "Erie"), row("C", "", "Fargo", "Ford Co"), row("A", "Green", "Gary")});
    // Prints must reach this device; the print test checks it by address.
    owner.OPDEV = &device;
    device.setPdfFile(path("out.pdf"));
  }

  // The row of `last` in column LastName; invalid when none shows it.
  static QModelIndex rowOf(MERGEDLG1& d, const QString& last) {
    // Column 2 holds the last name. Only the first match is returned, so rowOf(d, "") finds the
    // Ford Co row, because the two blank records are never shown.
    QAbstractItemModel* m = d.LISTVIEW1->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 2).data().toString() == last) return m->index(r, 2);
    return {};
  }
  static bool isSelected(MERGEDLG1& d, const QString& last) {
    return d.LISTVIEW1->selectionModel()->isRowSelected(rowOf(d, last).row(), {});
  }
  static int rows(MERGEDLG1& d) { return d.LISTVIEW1->model()->rowCount(); }
  static int selectedRows(MERGEDLG1& d) { return int(d.LISTVIEW1->selectionModel()->selectedRows().size()); }
  // Clicks the row of `last` (with `modifiers`), twice for a double click.
  static void clickRow(MERGEDLG1& d, const QString& last, Qt::KeyboardModifiers modifiers = {}, bool twice = false) {
    const QModelIndex item = rowOf(d, last);
    ASSERT_TRUE(item.isValid()) << last.toStdString();
    // The row must be on screen first, because visualRect of an off-screen row gives a point the
    // viewport cannot hit.
    d.LISTVIEW1->scrollTo(item);
    const QPoint at = d.LISTVIEW1->visualRect(item).center();
    if (twice) QTest::mouseDClick(d.LISTVIEW1->viewport(), Qt::LeftButton, modifiers, at);
    else QTest::mouseClick(d.LISTVIEW1->viewport(), Qt::LeftButton, modifiers, at);
  }
  static void clickHeader(MERGEDLG1& d, int column) {
    QHeaderView* h = d.LISTVIEW1->header();
    // The header is scrolled to the section, and events are processed, so that
    // sectionViewportPosition reflects the new offset before the click point is taken.
    d.LISTVIEW1->horizontalScrollBar()->setValue(h->sectionPosition(column));
    QApplication::processEvents();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
  }
  static QStringList shownColumn(MERGEDLG1& d, int column) {
    QStringList out;
    QAbstractItemModel* m = d.LISTVIEW1->model();
    for (int i = 0; i < m->rowCount(); ++i) out << m->index(i, column).data().toString();
    return out;
  }
  // Only asks of kind "message" are kept, formatted as "caption / text" to match the expected
  // warnings.
  QStringList messages() const {
    QStringList out;
    for (const auto& a : asker.asked)
      if (a.kind == "message") out << a.caption + " / " + a.text;
    return out;
  }

  // Queued answers are used up in order: plain numbers answer prompts such as the printer setup (1
  // confirms, 0 cancels), and answerDialog scripts the next child dialog.
  gui::ScriptedAsker asker;
  StandInOwner owner;
  print::PRINTINGDEVICE device;
};

}  // namespace

TEST_F(MergeDialog, OpensWithEveryNamedAddressSelectedAndTheCountFollowsTheHandSelection) {
  MERGEDLG1 d(owner, "");
  d.show();
  // Twelve records minus the two unnamed ones give ten rows, all selected on open.
  EXPECT_EQ(d.windowTitle(), QString("maildata - 10 item(s) selected"));
  EXPECT_EQ(rows(d), 10);
  EXPECT_EQ(selectedRows(d), 10);
  EXPECT_EQ(d.PUSHBUTTON6->text(), QString("&Print post cards"));
  EXPECT_EQ(d.LISTVIEW1->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(d.LISTVIEW1->header()->sectionsMovable());
  // Column 9 is RecNo, after the ten address columns shown before it.
  EXPECT_EQ(d.LISTVIEW1->model()->headerData(9, Qt::Horizontal).toString(), QString("RecNo"));
  EXPECT_TRUE(rowOf(d, "").isValid()) << "a company alone is listed";

  clickRow(d, "Miller");  // a plain click keeps only that row
  EXPECT_EQ(d.windowTitle(), QString("maildata - 1 item(s) selected"));
  EXPECT_TRUE(d.PUSHBUTTON6->isEnabled());
  // Ctrl-clicking the only selected row leaves nothing selected, which disables both print
  // buttons.
  clickRow(d, "Miller", Qt::ControlModifier);  // the last one deselected
  EXPECT_EQ(d.NITEMS, 0);
  EXPECT_EQ(d.windowTitle(), QString("maildata - 0 item(s) selected"));
  EXPECT_FALSE(d.PUSHBUTTON6->isEnabled());
  EXPECT_FALSE(d.PUSHBUTTON3->isEnabled());
  d.LISTVIEW1->setFocus();
  // Ctrl+A selects every row again and restores the count to 10.
  QTest::keyClick(d.LISTVIEW1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(d.NITEMS, 10);
  EXPECT_TRUE(d.PUSHBUTTON3->isEnabled());
  EXPECT_EQ(asker.asked.size(), 0u);
}

TEST_F(MergeDialog, TheMergeButtonIsNamedAfterTheOwnersKind) {
  for (const auto& [cls, text] : {std::pair{"ENVELOPES", "Print envelopes"}, std::pair{"LABELS", "Print labels"},
                                  std::pair{"POSTCARDS", "&Print post cards"}}) {
    StandInOwner other(cls);
    MERGEDLG1 d(other, "maildata.dbf");
    EXPECT_EQ(d.PUSHBUTTON6->text(), QString(text));
  }
}

TEST_F(MergeDialog, PrintsHandTheSelectedAddressesInListOrderAfterThePrinterSetup) {
  MERGEDLG1 d(owner, "maildata.dbf");
  d.show();
  clickHeader(d, 6);  // City
  // Sorted by city ascending, Austin (Adams) comes first.
  EXPECT_EQ(shownColumn(d, 6).first(), QString("Austin"));
  clickRow(d, "Smith", Qt::ControlModifier);  // out of the selection

  asker.answer(1);  // the printer setup confirmed
  click(d.PUSHBUTTON6);
  ASSERT_EQ(owner.prints.size(), 1u);
  const StandInOwner::Print& p = owner.prints[0];
  EXPECT_FALSE(p.list);
  EXPECT_EQ(p.NCARDS, 9);
  // Salem is deselected, so 9 rows remain in city order: Austin, Boston, Camden, Dover, Erie,
  // Fargo (the company-only row, blank name), Gary, Mesa, York.
  EXPECT_EQ(p.lastNames, QStringList({"Adams", "Baker", "Clark", "Davis", "Evans", "",
                                      "Green", "Miller", "Young"}));
  EXPECT_EQ(p.device, &device);

  asker.answer(0);  // setup cancelled: nothing printed, nothing said
  click(d.PUSHBUTTON3);
  EXPECT_EQ(owner.prints.size(), 1u);
  // Three copies are set before the list print; afterwards the device must be back at 1.
  device.COPIES(3);
  asker.answer(1);
  click(d.PUSHBUTTON3);
  ASSERT_EQ(owner.prints.size(), 2u);
  EXPECT_TRUE(owner.prints[1].list);
  EXPECT_EQ(device.COPIES(), 1);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MergeDialog, APrintWithNothingSelectedWarnsAfterTheSetupAndPrintsNothing) {
  MERGEDLG1 d(owner, "maildata.dbf");
  d.show();
  d.LISTVIEW1->clearSelection();
  ASSERT_FALSE(d.PUSHBUTTON6->isEnabled());
  // The button's own handler, as its access key would reach it.
  asker.answer(0);
  d.BUTTONCLICK(d.PUSHBUTTON6);
  EXPECT_TRUE(messages().isEmpty()) << "setup cancelled: no warning";
  asker.answer(1).answer(gui::Ok);
  d.BUTTONCLICK(d.PUSHBUTTON6);
  EXPECT_EQ(messages(), QStringList({"No addresses selected / An address item must be selected to continue print job."}));
  EXPECT_TRUE(owner.prints.empty());
}

TEST_F(MergeDialog, SelectRecordsTakesTheCriteriaAndSelectAllClearsThem) {
  MERGEDLG1 d(owner, "maildata.dbf");
  d.show();
  asker.answerDialog(acting<addressbook::MERGELIMITDLG>([](addressbook::MERGELIMITDLG& c) {
    // Typing "A" selects the type-A rows; Nowhere is also type A but is not listed, so 4 are
    // selected.
    QTest::keyClicks(c.SINGLELINEEDIT1, "A");
    click(c.PUSHBUTTON1);
  }));
  click(d.PUSHBUTTON1);
  EXPECT_EQ(d.windowTitle(), QString("maildata - 4 item(s) selected"));  // Miller, Smith, Davis, Green
  EXPECT_EQ(selectedRows(d), 4);
  EXPECT_TRUE(isSelected(d, "Smith"));
  EXPECT_FALSE(isSelected(d, "Young"));
  // Select all empties the criteria, and all ten rows are selected again.
  click(d.PUSHBUTTON2);
  EXPECT_EQ(d.NITEMS, 10);
  EXPECT_TRUE(d.selection().CRITERIA.isEmpty());
  // A sort choice after a hand selection gives the criteria's selection back.
  clickRow(d, "Young");
  d.COMBOBOX1->setFocus();
  // Two Up presses step the sort field back from LASTNAME to CODE.
  QTest::keyClick(d.COMBOBOX1, Qt::Key_Up);  // LASTNAME -> COMPANY -> CODE
  QTest::keyClick(d.COMBOBOX1, Qt::Key_Up);
  EXPECT_EQ(d.CSPAR1, QString("CODE"));
  // Codes in order: A four times, B three (Nil is unlisted), C three (Adams, Clark, Ford Co).
  // NITEMS is 10 because the empty criteria select every row again and replace the single
  // hand-picked one.
  EXPECT_EQ(shownColumn(d, 0), QStringList({"A", "A", "A", "A", "B", "B", "B", "C", "C", "C"}));
  EXPECT_EQ(d.NITEMS, 10);
}

TEST_F(MergeDialog, ADoubleClickEditsTheAddressInPlaceAndTheListIsReadAgain) {
  MERGEDLG1 d(owner, "maildata.dbf");
  d.show();
  asker.answerDialog(acting<addressbook::DLGEDITIT>([](addressbook::DLGEDITIT& e) {
    // Field 0 of the editor holds the last name.
    EXPECT_EQ(e.SINGLELINEEDIT[0]->text(), QString("Baker"));
    e.SINGLELINEEDIT[0]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[0], "Barker");
    click(e.PUSHBUTTON1);
  }));
  clickRow(d, "Baker", {}, true);
  EXPECT_TRUE(rowOf(d, "Barker").isValid());
  EXPECT_EQ(d.NITEMS, 10);
  d.ENDDIALOG(0);
  // Baker is record index 4 in SetUp's order, so the rename must land there in the file.
  EXPECT_EQ(lastNames(path("maildata.dbf")).at(4), QString("Barker"));
}

// An edit the disk refuses keeps the editor open with the change and says why; the
// address stays as it was, none of its fields written.
TEST_F(MergeDialog, ARefusedEditKeepsTheEditorAndWritesNoField) {
  MERGEDLG1 d(owner, "maildata.dbf");
  d.show();
  const QByteArray before = digest(path("maildata.dbf"));  // with the marks the dialog cleared
  asker
      .answerDialog(acting<addressbook::DLGEDITIT>([](addressbook::DLGEDITIT& e) {
        e.SINGLELINEEDIT[0]->selectAll();
        QTest::keyClicks(e.SINGLELINEEDIT[0], "Barker");
        e.SINGLELINEEDIT[5]->selectAll();
        QTest::keyClicks(e.SINGLELINEEDIT[5], "Bath");
        // Only record writes fail, and only while OK is handled; the fault is cleared at once so
        // later writes are unaffected.
        db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Record; });
        click(e.PUSHBUTTON1);
        db::setWriteFault({});
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.SINGLELINEEDIT[0]->text(), QString("Barker"));
        EXPECT_EQ(e.SINGLELINEEDIT[5]->text(), QString("Bath"));
        // Cancelling closes the editor after the refused save, and the queued Ok answers the
        // explanation message.
        click(e.PUSHBUTTON2);
      }))
      .answer(gui::Ok);
  clickRow(d, "Baker", {}, true);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Address not saved / The address could not be saved: ")) << messages()[0].toStdString();
  d.ENDDIALOG(0);
  // The file must match the digest taken after opening, so no field of the refused edit reached
  // disk.
  EXPECT_EQ(digest(path("maildata.dbf")), before);
}

TEST_F(MergeDialog, HeldElsewhereItOpensReadOnlyEditsNothingAndStillPrints) {
  const QByteArray before = digest(path("maildata.dbf"));
  OtherProcess other;
  // Another process holds the table open, so the dialog must fall back to read-only.
  ASSERT_TRUE(other.holdOpen(path("maildata.dbf")));
  {
    MERGEDLG1 d(owner, "maildata.dbf");
    d.show();
    EXPECT_TRUE(d.selection().READONLY());
    clickRow(d, "Baker", {}, true);
    // An empty ask list also shows that no warning was raised.
    EXPECT_TRUE(asker.asked.empty()) << "no editor opens";
    asker.answer(1);
    click(d.PUSHBUTTON3);
    EXPECT_EQ(owner.prints.size(), 1u);
    click(d.PUSHBUTTON7);
  }
  other.release();
  EXPECT_EQ(digest(path("maildata.dbf")), before);
}

TEST_F(MergeDialog, WithoutAnyAddressFileTheButtonsDoNothingAndCloseStillWorks) {
  QFile::remove(path("maildata.dbf"));
  QFile::remove(path("address.str"));
  MERGEDLG1 d(owner, "");
  d.show();
  EXPECT_EQ(d.windowTitle(), QString("Address Book selections for mail merge print"));
  EXPECT_EQ(rows(d), 0);
  EXPECT_FALSE(d.PUSHBUTTON6->isEnabled());
  // With no table, these buttons must neither prompt nor crash.
  for (QPushButton* b : {d.PUSHBUTTON1, d.PUSHBUTTON2, d.PUSHBUTTON5}) click(b);
  d.BUTTONCLICK(d.PUSHBUTTON6);
  EXPECT_TRUE(asker.asked.empty());
  click(d.PUSHBUTTON7);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(MergeDialog, AnAdjustmentKeptOnlyForThisDialogReachesThePrintButNotTheForm) {
  // Index 29 of the owner's array seeds the dialog's NSADJ, as the check below it shows.
  owner.a[30 - 1] = 3;
  MERGEDLG1 d(owner, "maildata.dbf");
  d.show();
  EXPECT_EQ(d.NSADJ, 3);
  asker.answerDialog([](QDialog& q) {
    auto& a = dynamic_cast<printing::PRINTADJUST&>(q);
    // The horizontal adjustment of 8 is kept only in this dialog; the print receives it, while
    // owner.a at index 27 stays 0 and no form update is counted.
    a.HORIZONTALSPINNER1->setValue(8);
    a.PUSHBUTTON1->click();
    return a.result();
  });
  click(d.PUSHBUTTON5);
  asker.answer(1);
  click(d.PUSHBUTTON6);
  ASSERT_EQ(owner.prints.size(), 1u);
  EXPECT_EQ(owner.prints[0].NHADJ, 8);
  EXPECT_EQ(owner.prints[0].NSADJ, 3);
  EXPECT_EQ(owner.a[28 - 1].toInt(), 0);
  EXPECT_EQ(owner.upformats, 0);
}

// "New database" ends the selection and the run starts over from the file choice: the
// first run's device is gone and its table closed before the second file choice shows.
TEST_F(MergeDialog, NewDatabaseRestartsTheRunAndEachRunReleasesItsOwnDevice) {
  // Weak pointers let the test watch each device's lifetime without keeping it alive.
  std::vector<std::weak_ptr<print::PRINTINGDEVICE>> made;
  const addressbook::DeviceMaker maker = [&] {
    auto d = std::make_shared<print::PRINTINGDEVICE>();
    made.push_back(d);
    return d;
  };
  print::PRINTINGDEVICE* seenBySelection = nullptr;
  bool firstGone = false, tableFree = false;
  // The script runs in order: choose the file, press New database in the selection dialog, then
  // cancel the second file choice.
  asker.answerDialog(acting<addressbook::DLGFILESELECT>([](addressbook::DLGFILESELECT& f) {
    f.SETFILE("maildata.dbf");
    click(f.PUSHBUTTON1);
  }));
  asker.answerDialog(acting<MERGEDLG1>([&](MERGEDLG1& d) {
    seenBySelection = owner.OPDEV;
    click(d.PUSHBUTTON8);
  }));
  asker.answerDialog(acting<addressbook::DLGFILESELECT>([&](addressbook::DLGFILESELECT& f) {
    // By the second file choice, only the first run's device may be gone.
    firstGone = made.size() == 2 && made[0].expired() && !made[1].expired();
    db::Table t;
    // A successful open here shows that the first run no longer holds the table.
    tableFree = t.open(path("maildata.dbf"), false, false);
    click(f.PUSHBUTTON2);
  }));
  addressbook::MERGEIT(owner, maker);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(seenBySelection, nullptr);
  EXPECT_TRUE(firstGone);
  EXPECT_TRUE(tableFree);
  EXPECT_TRUE(made[1].expired());
  EXPECT_EQ(owner.OPDEV, nullptr);
  // Every queued answer was used, so the run went through both file choices and the selection
  // dialog.
  EXPECT_EQ(asker.unanswered, 0);
}
