// An address book on a data folder that can only be read (a read-only share or medium): it is
// shown, and every change says once that the folder cannot be written, never that another
// user holds an address, and writes nothing. A book opened so is written once the folder can
// be. The program runs in a child of the test, on its own read-only view of the folder.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <utility>

#include "addressbook/dlgeditit.h"
#include "addressbook/dlgfileselect.h"
#include "addressbook/dlgnewfile.h"
#include "addressbook/dlgnewname.h"
#include "addressbook/mergedata.h"
#include "addressbook/mergeedit.h"
#include "addressbook/scripted.h"
#include "canvas/smartsle.h"
#include "merge/addressfiles.h"
#include "merge/fixture.h"
#include "support/readonlymount.h"
#include "support/testutil.h"

using namespace addresstest;
using addressbook::DLGEDITIT;
using addressbook::DLGFILESELECT;
using addressbook::DLGNEWFILE;
using addressbook::DLGNEWNAME;
using addressbook::MERGEEDIT;

namespace {

class ReadOnlyBook : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    writeTable(path("address.str"), {address("Template")});
    writeTable(path("SAMPLE.DBF"), {address("Adams"), address("Baker")});
  }
  // Every file of the folder with its bytes.
  QMap<QString, QByteArray> contents() const {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      out.insert(name, testutil::readFile(path(name)));
    return out;
  }
  QString why() const {
    return "the folder " + QDir::toNativeSeparators(dir.path()) + " cannot be written (" +
           QString::fromLocal8Bit(std::strerror(EROFS)) + ")";
  }
  gui::ScriptedAsker asker;
};

}  // namespace

TEST_F(ReadOnlyBook, EveryChangeSaysOnceThatTheFolderCannotBeWrittenAndWritesNothing) {
  const auto before = contents();
  const QString w = why();
  const testutil::ChildRun run = testutil::runInChild([&] {
    if (!testutil::mountReadOnlyHere(dir.path())) ::_exit(testutil::kNoReadOnlyMount);
    {
      MERGEEDIT m(nullptr, 0, nullptr, "SAMPLE.DBF");
      if (!m.DATA->SERVER()->USED()) ::_exit(3);
      m.ADD();
      m.OPENEDIT();
      m.DELETE();
    }
    DLGFILESELECT d(nullptr);
    d.SETFILE("SAMPLE.DBF");
    for (QPushButton* b : {d.PUSHBUTTON4, d.PUSHBUTTON5, d.PUSHBUTTON3, d.PUSHBUTTON6}) d.BUTTONCLICK(b);
    // The folder may turn read-only while the name is asked for: the name's own dialogs then
    // say so too, naming no work file.
    DLGNEWNAME rename(&d, path("SAMPLE.DBF"));
    rename.SINGLELINEEDIT1->setText("other");
    rename.BUTTONCLICK(rename.PUSHBUTTON1);
    DLGNEWFILE make(&d, false);
    make.SINGLELINEEDIT1->setText("fresh");
    make.BUTTONCLICK(make.PUSHBUTTON1);
    QString erased;
    if (merge::ERASEADDRESSFILE("SAMPLE.DBF", &erased) || erased != w) ::_exit(6);
  });
  if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(run.asked, QStringList({
                           "Address cannot be added / The address cannot be added: " + w + ".",
                           "Address cannot be edited / The address cannot be edited: " + w + ".",
                           "Address cannot be deleted / The address cannot be deleted: " + w + ".",
                           "Address file cannot be deleted / The address file cannot be deleted: " + w + ".",
                           "Address file cannot be renamed / The address file cannot be renamed: " + w + ".",
                           "Address file cannot be made / The address file cannot be made: " + w + ".",
                           "Address file cannot be copied / The address file cannot be copied: " + w + ".",
                           "Error renaming file / The file cannot be renamed: " + w + ".",
                           "File not made / fresh.dbf could not be made: " + w,
                       }));
  EXPECT_EQ(contents(), before);
}

// Opened while the folder could only be read, the book is opened again for writing at the
// next change once the folder can be written: the edit is stored, without a word.
TEST_F(ReadOnlyBook, ABookOpenedReadOnlyIsWrittenOnceTheFolderCanBe) {
  asker.answerDialog(acting<DLGEDITIT>([](DLGEDITIT& e) {
    e.SINGLELINEEDIT[0]->selectAll();
    QTest::keyClicks(e.SINGLELINEEDIT[0], "Abbott");
    click(e.PUSHBUTTON1);
  }));
  const QString folder = dir.path();
  const testutil::ChildRun run = testutil::runInChild([&] {
    if (!testutil::mountReadOnlyHere(folder)) ::_exit(testutil::kNoReadOnlyMount);
    MERGEEDIT m(nullptr, 0, nullptr, "SAMPLE.DBF");
    const bool readOnly = !m.DATA->SERVER()->WRITEREFUSAL().isEmpty();
    m.SETSORT(1);  // record order, kept when the book opens again
    m.DATA->SERVER()->GOTO(2);
    if (::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) != 0) ::_exit(4);
    m.OPENEDIT();
    ::_exit(readOnly ? 0 : 5);
  });
  if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.asked, QStringList({"dialog / Edit address"}));
  EXPECT_EQ(lastNames(path("SAMPLE.DBF")), QStringList({"Adams", "Abbott"}));
}

// A Delete refused because the folder cannot be written, whether it could not before the
// question or stopped being writable while the question was up, keeps the last book chosen;
// once the folder can be written, the next Delete erases that book alone.
TEST_F(ReadOnlyBook, ARefusedDeleteKeepsTheLastBookChosenAndTheNextErasesItAlone) {
  writeTable(path("AAA.DBF"), {address("Avery")});
  writeTable(path("ZZZ.DBF"), {address("Zoe")});
  auto kept = contents();
  kept.remove("ZZZ.DBF");
  const QString folder = dir.path();
  const QString w = why();
  struct AtQuestion : gui::ScriptedAsker {
    std::function<void()> act;  // run as the Delete question is asked
    int message(const gui::Message& m) override {
      if (act && m.caption == QLatin1String("Delete selected file.")) std::exchange(act, {})();
      return ScriptedAsker::message(m);
    }
  } answers;
  answers.answer(gui::Ok).answer(gui::Ok).answer(gui::Ok).answer(gui::Ok);
  const testutil::ChildRun run = testutil::runInChild([&] {
    const auto writableAgain = [&] {
      if (::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) != 0 ||
          ::chdir(QFile::encodeName(folder).constData()) != 0)
        ::_exit(4);
    };
    DLGFILESELECT d(nullptr);
    d.SETFILE("ZZZ.DBF");
    if (!testutil::mountReadOnlyHere(folder)) ::_exit(testutil::kNoReadOnlyMount);
    d.BUTTONCLICK(d.PUSHBUTTON4);
    if (d.LISTBOX1() != QLatin1String("ZZZ.DBF")) ::_exit(5);
    writableAgain();
    bool mounted = false;
    answers.act = [&] { mounted = testutil::mountReadOnlyHere(folder); };
    d.BUTTONCLICK(d.PUSHBUTTON4);
    if (!mounted) ::_exit(6);
    if (d.LISTBOX1() != QLatin1String("ZZZ.DBF")) ::_exit(7);
    writableAgain();
    d.BUTTONCLICK(d.PUSHBUTTON4);
    if (d.LISTBOX1() != QLatin1String("SAMPLE.DBF")) ::_exit(8);
  });
  if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(run.exitCode, 0);
  const QString question = "Delete selected file. / The selected file ZZZ.DBF will be permanently deleted.";
  const QString refusal = "Address file cannot be deleted / The address file cannot be deleted: " + w + ".";
  EXPECT_EQ(run.asked, QStringList({refusal, question, refusal, question}));
  EXPECT_EQ(contents(), kept);
}
