/*
 * Tests the address-file chooser and its New, Rename and Copy to dialogs against a temporary data
 * folder. Each test queues replies in a ScriptedAsker before acting: answer() for message boxes
 * such as confirmations, and answerDialog() for a function run against the next modal dialog.
 * Afterwards it reads asker.asked to see what was shown. Files are made with writeTable and
 * checked by their bytes, by their last names, or by the dbfread library in a separate Python
 * process. As these tests use the push buttons, 1 is Open, 2 Return, 3 New, 4 Delete, 5 Rename and
 * 6 Copy to.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "addressbook/dlgfileselect.h"
#include "addressbook/dlgnewfile.h"
#include "addressbook/dlgnewname.h"
#include "addressbook/scripted.h"
#include "canvas/contextmenu.h"
#include "canvas/editaids.h"
#include "merge/addressfiles.h"
#include "merge/fixture.h"
#include "merge/otherprocess.h"
#include "support/testutil.h"
#include "support/unprivileged.h"

#include <sys/stat.h>

using namespace addresstest;
using addressbook::DLGFILESELECT;
using addressbook::DLGNEWFILE;
using addressbook::DLGNEWNAME;

namespace {

class FileSelect : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    // The template for new files holds three records, the second marked by {2}; the New test shows
    // that record left out of the copy.
    writeTable(path("address.str"), {address("One"), address("Two"), address("Three")}, {2});
  }
  // The visible item texts, including marks such as "  (cannot be opened)".
  static QStringList items(const DLGFILESELECT& d) {
    QStringList out;
    for (int i = 0; i < d.LISTBOX->count(); ++i) out << d.LISTBOX->item(i)->text();
    return out;
  }
  // A reply for DLGNEWFILE / DLGNEWNAME: type `name` and press the action button.
  template <class T>
  static std::function<int(QDialog&)> typing(const QString& name) {
    // The edit is cleared first because DLGNEWNAME opens with the current name already in it.
    return acting<T>([name](T& d) {
      d.SINGLELINEEDIT1->clear();
      QTest::keyClicks(d.SINGLELINEEDIT1, name);
      click(d.PUSHBUTTON1);
    });
  }
  // Only message boxes count, as "caption / text"; dialogs run through answerDialog are left out.
  QStringList messages() const {
    QStringList out;
    for (const auto& a : asker.asked)
      if (a.kind == "message") out << a.caption + " / " + a.text;
    return out;
  }
  gui::ScriptedAsker asker;
};

// Field names and record count as Debian's dbfread reads the file.
QString dbfread(const QString& file) {
  // Prints the field names, the number of records dbfread yields and the header's record count.
  // Error output is appended so that a failure shows up in the compared text.
  const auto r = testutil::run(testutil::debianPython(),
                               {"-c",
                                "import sys, dbfread\n"
                                "t = dbfread.DBF(sys.argv[1])\n"
                                "print(','.join(t.field_names), len(list(t)), t.header.numrecords)",
                                file});
  return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err).trimmed();
}

}  // namespace

TEST_F(FileSelect, ListsAddressFilesInNameOrderAndChoosesTheSample) {
  writeTable(path("zeta.dbf"), {});
  writeTable(path("Alpha.dbf"), {});
  writeTable(path("SAMPLE.DBF"), {});
  writeTable(path("beta.dbf"), {});
  DLGFILESELECT d(nullptr);
  EXPECT_EQ(d.windowTitle(), QString("Select address file"));
  // The list is sorted without regard to case, and SAMPLE.DBF is chosen at the start.
  EXPECT_EQ(items(d), QStringList({"Alpha.dbf", "beta.dbf", "SAMPLE.DBF", "zeta.dbf"}));
  EXPECT_EQ(d.LISTBOX1(), QString("SAMPLE.DBF"));
  // SETFILE matches the name in any case and chooses the listed spelling; an unknown name falls
  // back to the first item.
  d.SETFILE("BETA.DBF");
  EXPECT_EQ(d.LISTBOX1(), QString("beta.dbf"));
  d.SETFILE("nothing.dbf");
  EXPECT_EQ(d.LISTBOX1(), QString("Alpha.dbf"));

  // In merge mode New, Delete and Rename are disabled, and Copy to stays enabled.
  DLGFILESELECT merging(nullptr, 0, nullptr, true);
  EXPECT_FALSE(merging.PUSHBUTTON3->isEnabled());
  EXPECT_FALSE(merging.PUSHBUTTON4->isEnabled());
  EXPECT_FALSE(merging.PUSHBUTTON5->isEnabled());
  EXPECT_TRUE(merging.PUSHBUTTON6->isEnabled());
}

// A file another copy of the program holds exclusively stays in the list, marked in use,
// and is still chosen by its name.
TEST_F(FileSelect, AFileHeldByAnotherCopyIsListedAsInUseAndItsDeleteSaysWhyItStays) {
  writeTable(path("alpha.dbf"), {});
  writeTable(path("beta.dbf"), {});
  writeTable(path("notes.dbf"), {}, {}, {{"TEXT", 'C', 20, 0}});
  addresstest::OtherProcess other;
  // beta.dbf is held exclusively by another process. notes.dbf is held by this process too, but it
  // is never listed because its fields are not an address structure.
  ASSERT_TRUE(other.holdOpen(path("beta.dbf"), /*shared=*/false));
  db::Table notes;  // a table that is no address file, held too
  ASSERT_TRUE(notes.open(path("notes.dbf"), /*shared=*/false));
  DLGFILESELECT d(nullptr);
  EXPECT_EQ(items(d), QStringList({"alpha.dbf", "beta.dbf  (in use by another copy of Stationcraft)"}));
  // The in-use mark is not part of the name that SETFILE matches.
  d.SETFILE("beta.dbf");
  EXPECT_EQ(d.LISTBOX1(), QString("beta.dbf"));
  // Deleting it, confirmed, says why the file stays.
  asker.answer(gui::Ok).answer(gui::Ok);
  d.BUTTONCLICK(d.PUSHBUTTON4);
  EXPECT_EQ(messages(), QStringList({"Delete selected file. / The selected file beta.dbf will be permanently deleted.",
                                     "Address file cannot be deleted / The address file cannot be deleted: " +
                                         QDir::toNativeSeparators(path("beta.dbf")) + " is in use by another user."}));
  EXPECT_TRUE(QFile::exists(path("beta.dbf")));
  other.release();
  // GETFILES reads the folder again, so the mark is gone once the hold ends.
  d.GETFILES();
  EXPECT_EQ(items(d), QStringList({"alpha.dbf", "beta.dbf"}));
}

// A table made as an address file that the program will not open stays in the list,
// marked, and choosing it says why, naming the field or the code-page mark, instead of
// handing it on. A table of other fields is no address file and is not listed.
TEST_F(FileSelect, AnAddressFileTheProgramRefusesIsListedAndOpeningItSaysWhy) {
  writeTable(path("good.dbf"), {address("Good")});
  // Two variants of the address structure: ZIP at position 8 cut to 5 characters, and PHONE at
  // position 9 made numeric. Each is named in its expected reason.
  db::Structure narrow = merge::ADDRESSSTRUCTURE();
  narrow[8] = {"ZIP", 'C', 5, 0};
  db::Structure number = merge::ADDRESSSTRUCTURE();
  number[9] = {"PHONE", 'N', 12, 0};
  writeTable(path("narrow.dbf"), {address("Narrow")}, {}, narrow);
  writeTable(path("Number.dbf"), {}, {}, number);
  writeTable(path("greek.dbf"), {address("Greek")});
  {
    // Overwrites one byte at offset 29, the mark that the expected message reports as the language
    // driver.
    QFile f(path("greek.dbf"));  // an unknown language-driver mark
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(29) && f.write("\x7a", 1) == 1);
  }
  writeTable(path("notes.dbf"), {}, {}, {{"TEXT", 'C', 20, 0}});
  // Kept so the end of the test can show that neither listing nor opening the file rewrote it.
  const QByteArray greek = testutil::readFile(path("greek.dbf"));

  DLGFILESELECT d(nullptr, 0, nullptr, /*mergeMode=*/true);
  // notes.dbf is absent because a table of other fields is no address file.
  EXPECT_EQ(items(d), QStringList({"good.dbf", "greek.dbf  (cannot be opened)", "narrow.dbf  (cannot be opened)",
                                   "Number.dbf  (cannot be opened)"}));
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"greek.dbf", "greek.dbf is written in a code page this program cannot read (language driver 0x7a)"},
      {"narrow.dbf", "its field ZIP is text of 5 characters, where an address holds text of 10 characters"},
      {"Number.dbf", "its field PHONE is a number, where an address holds text of 12 characters"},
  };
  for (const auto& c : cases) {
    asker.asked.clear();
    d.SETFILE(c.file);
    EXPECT_EQ(d.LISTBOX1(), QString(c.file));
    EXPECT_TRUE(d.LISTBOX->currentItem()->toolTip().contains(c.says)) << d.LISTBOX->currentItem()->toolTip().toStdString();
    // Open shows the reason and leaves the chooser up; Return then closes it, and the queued Ok
    // closes the message. So SHOW gives 0 and LSELECT stays false.
    asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) {
           click(s.PUSHBUTTON1);
           EXPECT_TRUE(s.isVisible());  // still open for another choice
           click(s.PUSHBUTTON2);
         }))
        .answer(gui::Ok);
    EXPECT_EQ(d.SHOW(), 0) << c.file;
    EXPECT_FALSE(d.LSELECT) << c.file;
    ASSERT_EQ(messages().size(), 1) << c.file;
    EXPECT_TRUE(messages()[0].startsWith("Address file cannot be opened / ")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(c.says)) << messages()[0].toStdString();
  }
  EXPECT_EQ(testutil::readFile(path("greek.dbf")), greek);

  // The good file is still handed on.
  d.SETFILE("good.dbf");
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) { click(s.PUSHBUTTON1); }));
  EXPECT_EQ(d.SHOW(), 1);
  EXPECT_EQ(d.CDATAFILE, QString("good.dbf"));
}

TEST_F(FileSelect, OpenHandsOnTheChosenFileOrTheDefaultButNeverAVanishedOne) {
  // With no .dbf in the folder, Open still returns 1 and names the default maildata.dbf.
  DLGFILESELECT empty(nullptr);
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& d) { click(d.PUSHBUTTON1); }));
  EXPECT_EQ(empty.SHOW(), 1);
  EXPECT_EQ(empty.CDATAFILE, QString("maildata.dbf"));
  EXPECT_TRUE(empty.LSELECT);

  writeTable(path("a.dbf"), {});
  writeTable(path("b.dbf"), {});
  DLGFILESELECT d(nullptr);
  d.SETFILE("b.dbf");
  QFile::remove(path("b.dbf"));  // erased on another workstation meanwhile
  // The first Open finds b.dbf gone, rereads the list and stays open; the second Open takes a.dbf,
  // now the only item.
  asker.answerDialog(acting<DLGFILESELECT>([&](DLGFILESELECT& s) {
    click(s.PUSHBUTTON1);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(items(s), QStringList({"a.dbf"}));
    click(s.PUSHBUTTON1);
  }));
  d.SHOW();
  EXPECT_EQ(d.CDATAFILE, QString("a.dbf"));
  EXPECT_TRUE(d.LSELECT);
}

TEST_F(FileSelect, EnterInTheListOpensTheChosenFile) {
  writeTable(path("a.dbf"), {});
  writeTable(path("b.dbf"), {});
  DLGFILESELECT d(nullptr);
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) {
    s.LISTBOX->setFocus();
    const auto b = s.LISTBOX->findItems("b.dbf", Qt::MatchExactly);
    ASSERT_EQ(b.size(), 1);
    // Chosen with the arrow keys, as a user without a mouse does.
    QTest::keyClick(s.LISTBOX, Qt::Key_Home);
    // Bounded by the item count, so a Down that fails to move cannot loop for ever.
    for (int i = 0; i < s.LISTBOX->count() && s.LISTBOX->currentItem() != b.first(); ++i)
      QTest::keyClick(s.LISTBOX, Qt::Key_Down);
    QTest::keyClick(s.LISTBOX, Qt::Key_Return);
  }));
  EXPECT_EQ(d.SHOW(), 1);
  EXPECT_EQ(d.CDATAFILE, QString("b.dbf"));
  EXPECT_TRUE(d.LSELECT);
}

TEST_F(FileSelect, NewMakesTheFileFromTheTemplateWithItsUndeletedRecords) {
  DLGFILESELECT d(nullptr);
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) { click(s.PUSHBUTTON3); }))
      .answerDialog(typing<DLGNEWFILE>("clients"));
  EXPECT_EQ(d.SHOW(), 1);
  EXPECT_EQ(d.CDATAFILE, QString("clients.dbf"));
  EXPECT_TRUE(d.LSELECT);
  // asked[0] is the chooser itself and asked[1] the name dialog it opened.
  EXPECT_EQ(asker.asked[1].caption, QString("Open new file"));
  // Twelve fields are expected. dbfread leaves out records marked deleted when listing them, so
  // equal counts of 2 show the deleted template record was not copied at all; the last names
  // confirm which records were copied.
  EXPECT_EQ(dbfread(path("clients.dbf")),
            QString("TYPE,FIRSTNAME,LASTNAME,COMPANY,ADDRESS1,ADDRESS2,CITY,STATE,ZIP,PHONE,EMAIL,LIST 2 2"));
  EXPECT_EQ(lastNames(path("clients.dbf")), QStringList({"One", "Three"}));
}

TEST_F(FileSelect, NewNamesFollowTheRuleAndTakenOrUnsafeNamesAreRefused) {
  DLGFILESELECT owner(nullptr);
  const struct {
    const char* typed;
    const char* file;
  } made[] = {{"Clients.DBF", "Clients.DBF"}, {"list.txt", "list.txt.dbf"}, {"  padded  ", "padded.dbf"}};
  // A .dbf extension in any case is kept, any other name gets .dbf added after it, and blanks
  // around the name are trimmed.
  for (const auto& m : made) {
    DLGNEWFILE n(&owner);
    asker.answerDialog(typing<DLGNEWFILE>(m.typed));
    EXPECT_EQ(n.SHOW(), 1) << m.typed;
    EXPECT_EQ(n.CFILENAME, QString(m.file));
    EXPECT_TRUE(QFile::exists(path(m.file))) << m.file;
  }
  const QByteArray before = testutil::readFile(path("Clients.DBF"));
  // CLIENTS differs from Clients.DBF only in case, and the other two names reach outside the
  // folder.
  for (const char* refused : {"CLIENTS", "../outside", "sub\\file"}) {
    DLGNEWFILE n(&owner);
    asker.asked.clear();
    asker.answerDialog(typing<DLGNEWFILE>(refused)).answer(gui::Ok);
    EXPECT_EQ(n.SHOW(), 0) << refused;
    ASSERT_EQ(messages().size(), 1) << refused;
  }
  // asked is cleared on every pass, so this checks only the message for the last refused name.
  EXPECT_EQ(messages(), QStringList({"Invalid file name / Select a different file name"}));
  EXPECT_EQ(testutil::readFile(path("Clients.DBF")), before);
  // The "../outside" attempt made nothing beside the data folder.
  EXPECT_FALSE(QFile::exists(QFileInfo(dir.path()).absolutePath() + "/outside.dbf"));

  DLGNEWFILE n(&owner);
  asker.asked.clear();
  // A name whose file already exists is reported with its own caption, separate from invalid
  // names.
  asker.answerDialog(typing<DLGNEWFILE>("clients")).answer(gui::Ok);
  n.SHOW();
  EXPECT_EQ(messages(), QStringList({"File already exists / Select a different file name"}));
}

TEST_F(FileSelect, AFailedCopyIsReportedAndNoMissingFileIsChosen) {
  // Without the template New cannot make the file.
  QFile::remove(path("address.str"));
  DLGFILESELECT d(nullptr);
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) {
        // Clicking New runs the queued name dialog to its end before Return is clicked.
        click(s.PUSHBUTTON3);
        click(s.PUSHBUTTON2);
      }))
      .answerDialog(acting<DLGNEWFILE>([](DLGNEWFILE& n) {
        QTest::keyClicks(n.SINGLELINEEDIT1, "clients");
        click(n.PUSHBUTTON1);
        EXPECT_TRUE(n.isVisible());  // still open for another try
        click(n.PUSHBUTTON2);
      }))
      .answer(gui::Ok);
  d.SHOW();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("File not made / clients.dbf could not be made")) << messages()[0].toStdString();
  EXPECT_FALSE(d.LSELECT);
  // No partial file is left behind.
  EXPECT_FALSE(QFile::exists(path("clients.dbf")));
}

TEST_F(FileSelect, CopyThenDeleteOfThatCopyLeavesNothingChosen) {
  writeTable(path("a.dbf"), {address("Avery"), address("Gone")}, {2});
  DLGFILESELECT d(nullptr);
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) {
        s.SETFILE("a.dbf");
        click(s.PUSHBUTTON6);  // Copy to
        EXPECT_TRUE(s.isVisible());
        // After Copy to, the copy is chosen and LSELECT is set while the chooser stays open.
        EXPECT_EQ(s.LISTBOX1(), QString("copy.dbf"));
        EXPECT_TRUE(s.LSELECT);
        click(s.PUSHBUTTON4);  // Delete the copy
        click(s.PUSHBUTTON2);  // Return
      }))
      .answerDialog(typing<DLGNEWFILE>("copy"))
      .answer(gui::Ok);
  d.SHOW();
  EXPECT_EQ(asker.asked[1].caption, QString("Copy to new file"));
  EXPECT_EQ(messages(), QStringList({"Delete selected file. / The selected file copy.dbf will be permanently deleted."}));
  EXPECT_FALSE(QFile::exists(path("copy.dbf")));
  // Deleting the chosen copy clears LSELECT, so SHOW hands nothing on.
  EXPECT_FALSE(d.LSELECT);
  EXPECT_NE(d.CDATAFILE, QString("copy.dbf"));
}

TEST_F(FileSelect, DeleteChoosesTheItemThatTakesThePlaceOrTheOneBefore) {
  for (const char* n : {"a.dbf", "b.dbf", "c.dbf"}) writeTable(path(n), {});
  DLGFILESELECT d(nullptr);
  d.SETFILE("b.dbf");
  asker.answer(gui::Ok);
  d.BUTTONCLICK(d.PUSHBUTTON4);
  EXPECT_EQ(items(d), QStringList({"a.dbf", "c.dbf"}));
  // The item that moved into the deleted place is chosen; when none follows, the one before it is
  // chosen.
  EXPECT_EQ(d.LISTBOX1(), QString("c.dbf"));
  asker.answer(gui::Ok);
  d.BUTTONCLICK(d.PUSHBUTTON4);  // the last item
  EXPECT_EQ(items(d), QStringList({"a.dbf"}));
  EXPECT_EQ(d.LISTBOX1(), QString("a.dbf"));
  // With nothing chosen Delete, Rename and Copy to do nothing at all.
  d.GETFILES();
  ASSERT_EQ(d.LISTBOX1(), QString());
  const size_t asked = asker.asked.size();
  for (QPushButton* b : {d.PUSHBUTTON4, d.PUSHBUTTON5, d.PUSHBUTTON6}) d.BUTTONCLICK(b);
  // Nothing was asked or shown for any of the three buttons.
  EXPECT_EQ(asker.asked.size(), asked);
  EXPECT_TRUE(QFile::exists(path("a.dbf")));
}

// A Delete that is cancelled, or refused because another copy holds the book, keeps that book
// chosen (the last one of the list, the first or the only one), so that the next Delete asks
// about it by name and erases it alone.
TEST_F(FileSelect, ADeleteNotCarriedOutKeepsTheChoiceSoTheNextErasesThatBookAlone) {
  struct Case {
    const char* what;
    QStringList books;
    const char* chosen;
    bool held;
    const char* chosenAfter;  // once the chosen book is erased
  } cases[] = {
      {"cancelled on the last", {"AAA.DBF", "SAMPLE.DBF", "ZZZ.DBF"}, "ZZZ.DBF", false, "SAMPLE.DBF"},
      {"held on the last", {"AAA.DBF", "SAMPLE.DBF", "ZZZ.DBF"}, "ZZZ.DBF", true, "SAMPLE.DBF"},
      {"cancelled on the first", {"AAA.DBF", "SAMPLE.DBF"}, "AAA.DBF", false, "SAMPLE.DBF"},
      {"held on the only", {"ZZZ.DBF"}, "ZZZ.DBF", true, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // kept ends up with the bytes of every book except the chosen one.
    QMap<QString, QByteArray> kept;
    for (const QString& n : k.books) {
      writeTable(path(n), {address(n)});
      kept.insert(n, testutil::readFile(path(n)));
    }
    kept.remove(k.chosen);
    DLGFILESELECT d(nullptr);
    d.SETFILE(k.chosen);
    ASSERT_EQ(d.LISTBOX1(), QString(k.chosen));
    const QString question = QString("Delete selected file. / The selected file %1 will be permanently deleted.").arg(k.chosen);
    asker.asked.clear();
    {
      // The second Delete below is expected to succeed, so the hold has to be over once this block
      // ends.
      addresstest::OtherProcess other;
      // A held book needs two answers, one confirming and one closing the refusal; a cancel needs
      // one and brings no second message.
      if (k.held) {
        ASSERT_TRUE(other.holdOpen(path(k.chosen), /*shared=*/false));
        asker.answer(gui::Ok).answer(gui::Ok);
      } else {
        asker.answer(gui::Cancel);
      }
      d.BUTTONCLICK(d.PUSHBUTTON4);
      EXPECT_EQ(d.LISTBOX1(), QString(k.chosen));
      ASSERT_EQ(messages().size(), k.held ? 2 : 1);
      EXPECT_EQ(messages()[0], question);
      EXPECT_TRUE(QFile::exists(path(k.chosen)));
    }
    asker.asked.clear();
    asker.answer(gui::Ok);
    d.BUTTONCLICK(d.PUSHBUTTON4);
    EXPECT_EQ(messages(), QStringList({question}));
    EXPECT_FALSE(QFile::exists(path(k.chosen)));
    for (auto b = kept.cbegin(); b != kept.cend(); ++b) EXPECT_EQ(testutil::readFile(path(b.key())), b.value()) << b.key().toStdString();
    // QMap orders its keys case-sensitively, and with every name in upper case that matches the
    // list's case-insensitive order.
    EXPECT_EQ(items(d), QStringList(kept.keys()));
    EXPECT_EQ(d.LISTBOX1(), QString(k.chosenAfter));
    // Removed so the next case finds only its own books.
    for (const QString& n : k.books) QFile::remove(path(n));
  }
}

TEST_F(FileSelect, RenameRefusesEmptyTakenAndOutsideNamesAndChoosesTheNewName) {
  writeTable(path("a.dbf"), {address("Avery")});
  writeTable(path("b.dbf"), {});
  DLGFILESELECT d(nullptr);
  d.SETFILE("a.dbf");
  asker.answerDialog(acting<DLGNEWNAME>([](DLGNEWNAME& n) {
    EXPECT_EQ(n.windowTitle(), QString("Rename File"));
    EXPECT_EQ(n.SINGLELINEEDIT1->text(), QString("a.dbf"));
    // An empty name, a name taken by b.dbf in another case, and names leaving the folder are each
    // refused, with the dialog staying open.
    for (const char* bad : {"", "B", "../a", "x/y"}) {
      n.SINGLELINEEDIT1->setText(bad);
      click(n.PUSHBUTTON1);
      EXPECT_TRUE(n.isVisible()) << bad;
    }
    n.SINGLELINEEDIT1->setText("  Renamed ");
    click(n.PUSHBUTTON1);
  }));
  // One Ok for each of the four refusal messages.
  for (int i = 0; i < 4; ++i) asker.answer(gui::Ok);
  d.BUTTONCLICK(d.PUSHBUTTON5);
  EXPECT_EQ(messages(), QStringList(4, "Error renaming file / Invalid or duplicate file name."));
  EXPECT_EQ(items(d), QStringList({"b.dbf", "Renamed.dbf"}));
  EXPECT_EQ(d.LISTBOX1(), QString("Renamed.dbf"));
  EXPECT_EQ(lastNames(path("Renamed.dbf")), QStringList({"Avery"}));
  // layout.dbf is in the folder but not in the list, so the chooser does not count it as an
  // address file.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.dbf"}, QDir::Files, QDir::Name | QDir::IgnoreCase),
            QStringList({"b.dbf", "layout.dbf", "Renamed.dbf"}));
}

// An address file damaged anywhere, even cut inside its header or unreadable, stays in the
// list, marked, with the reason; a damaged table that shows other fields is no address file
// and is not listed, nor is a hidden work file.
TEST_F(FileSelect, AnAddressFileDamagedAnywhereIsListedWithItsReason) {
  writeTable(path("good.dbf"), {address("Good"), address("Other")});
  const QByteArray good = testutil::readFile(path("good.dbf"));
  // Asserting the size keeps the byte offsets used by the cases below meaningful.
  ASSERT_EQ(good.size(), 417 + 2 * 238 + 1);  // the header, two records and the end mark
  // Replaces bytes in place, so a damaged copy keeps the good file's length.
  const auto patched = [&](int at, const QByteArray& bytes) { return good.left(at) + bytes + good.mid(at + bytes.size()); };
  // Each case is the good file cut short or changed at one offset, and the expected reason names
  // what the check finds. cutrecords keeps the header, one record and 100 bytes of the second,
  // while the header still counts two.
  const struct Case {
    const char* file;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"cuthead.dbf", good.left(100), "cuthead.dbf is damaged: its header length does not fit the file"},
      {"empty.dbf", {}, "empty.dbf is too short to be a table"},
      {"short.dbf", good.left(20), "short.dbf is too short to be a table"},
      {"shortheader.dbf", patched(8, QByteArray("\xc8\x00", 2)), "shortheader.dbf is damaged: its header length does not fit the fields"},
      {"noend.dbf", patched(416, " "), "noend.dbf is damaged: its header length does not fit the fields"},
      {"reclen.dbf", patched(10, QByteArray("\xef\x00", 2)), "reclen.dbf is damaged: its record length does not match its fields"},
      {"cutrecords.dbf", good.left(417 + 238 + 100), "cutrecords.dbf is damaged: it counts more records than the file holds"},
      {"foreign.dbf", patched(0, "\x30"), "foreign.dbf is not a dBASE III table"},
  };
  for (const Case& c : cases) ASSERT_TRUE(testutil::writeFile(path(c.file), c.bytes));
  // Damaged too, but what is left shows other fields: no address file.
  writeTable(path("notes.dbf"), {}, {}, {{"TEXT", 'C', 20, 0}, {"MORE", 'C', 20, 0}});
  ASSERT_TRUE(testutil::writeFile(path("notes.dbf"), testutil::readFile(path("notes.dbf")).left(70)));
  db::Structure eleven = merge::ADDRESSSTRUCTURE();
  // One field dropped, leaving eleven, with byte 10 changed as well. The file is damaged, yet its
  // fields are still not an address structure, so it stays unlisted.
  eleven.erase(eleven.begin() + 5);
  writeTable(path("eleven.dbf"), {}, {}, eleven);
  const QByteArray elevenBytes = testutil::readFile(path("eleven.dbf"));
  ASSERT_TRUE(testutil::writeFile(path("eleven.dbf"), elevenBytes.left(10) + "\x01" + elevenBytes.mid(11)));
  // A file of 200 'x' bytes is not listed either.
  ASSERT_TRUE(testutil::writeFile(path("garbage.dbf"), QByteArray(200, 'x')));
  ASSERT_TRUE(testutil::writeFile(path(".stn99-1-good.dbf"), good.left(50)));  // a killed copy's work file

  DLGFILESELECT d(nullptr);
  QStringList expected{"good.dbf"};
  for (const Case& c : cases) expected << QString(c.file) + "  (cannot be opened)";
  // Matches the dialog's case-insensitive order.
  expected.sort(Qt::CaseInsensitive);
  EXPECT_EQ(items(d), expected);
  for (const Case& c : cases) {
    d.SETFILE(c.file);
    ASSERT_EQ(d.LISTBOX1(), QString(c.file));
    // The tooltip ends with the reason, whatever text comes before it.
    EXPECT_TRUE(d.LISTBOX->currentItem()->toolTip().endsWith(c.reason)) << d.LISTBOX->currentItem()->toolTip().toStdString();
  }

  // Chosen and opened, the file cut in its header says why, and nothing is handed on.
  d.SETFILE("cuthead.dbf");
  asker.answerDialog(acting<DLGFILESELECT>([](DLGFILESELECT& s) {
         click(s.PUSHBUTTON1);
         click(s.PUSHBUTTON2);
       }))
      .answer(gui::Ok);
  EXPECT_EQ(d.SHOW(), 0);
  EXPECT_FALSE(d.LSELECT);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Address file cannot be opened / "));
  EXPECT_TRUE(messages()[0].endsWith("cuthead.dbf is damaged: its header length does not fit the file"));
  // Trying to open the file left its bytes untouched.
  EXPECT_EQ(testutil::readFile(path("cuthead.dbf")), good.left(100));

  // A file its user may not read.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path("good.dbf")).constData(), 0), 0);
  // Run without privileges, ADDRESSFILES returns only the files it can open and fills the map with
  // reasons for the refused ones. Here no name comes back, and good.dbf's reason is the system's
  // permission error.
  const QByteArray seen = testutil::unprivileged([] {
    QMap<QString, QString> refused;
    const QStringList names = merge::ADDRESSFILES(nullptr, &refused);
    return (names.join(",") + " / " + refused.value("good.dbf")).toUtf8();
  });
  EXPECT_TRUE(seen.startsWith(" / ")) << seen.toStdString();
  EXPECT_TRUE(seen.endsWith("good.dbf: Permission denied")) << seen.toStdString();
}
