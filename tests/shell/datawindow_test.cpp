/*
 * Tests for the shell's data window. The fixture points the data folder at a temporary directory,
 * builds a shell window and writes small two-field tables, then finds the single data window the
 * shell opens. The tests cover opening a table for editing and read-only, moving between records
 * in the form, a write refused while another holder locks the record, printing to the shell's
 * printer, the error shown for a missing table, and reindexing that packs deleted records and
 * builds a name index. The scripted asker records every question the code asks and answers it from
 * a preset queue.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "print/printingdevice.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "shell/stddatawindow.h"
#include "support/testutil.h"

using namespace shell;

namespace {
class DataWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before the shell is built, so the shell starts against the temporary
    // directory.
    files::setDataFolder(dir.path());
    shell = std::make_unique<STANDARDSHELLWINDOW>(&app);
    asker.asked.clear();  // start-up's own questions (no preferences table here)
  }
  // Each name becomes one record, with QTY counting up from 1. A nonzero deleteRec is a 1-based
  // record number to mark deleted; for example, {"Morning", "Evening", "Grace"} with 2 leaves
  // Evening deleted.
  QString makeTable(const QString& name, const QStringList& names, qint64 deleteRec = 0) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(db::Table::create(path, {{"PRNAME", 'C', 20, 0}, {"QTY", 'N', 5, 0}}));
    db::Table t;
    EXPECT_TRUE(t.open(path, false));
    int n = 1;
    for (const QString& s : names) {
      t.append();
      t.put("PRNAME", s);
      t.put("QTY", n++);
    }
    if (deleteRec) {
      t.goTo(deleteRec);
      t.deleteRecord();
    }
    t.close();
    return path;
  }
  // Returns null for no window and also for more than one, so a stray extra window fails the test.
  STDDATAWINDOW* onlyDataWindow() {
    const auto list = shell->findChildren<STDDATAWINDOW*>();
    return list.size() == 1 ? list.first() : nullptr;
  }
  // Members are destroyed in reverse order, so the shell goes first, then the app, and the
  // directory is removed last.
  QTemporaryDir dir;
  APP app;
  std::unique_ptr<STANDARDSHELLWINDOW> shell;
  gui::ScriptedAsker asker;
};
}  // namespace

TEST_F(DataWindowTest, OpeningATableShowsItsRecordsInAFormAndWritesEditsUnderALock) {
  const QString path = makeTable("parts.dbf", {"Apple", "Pear"});
  shell->DOOPENFILE(path, false);
  STDDATAWINDOW* w = onlyDataWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Browse Database: " + path);
  EXPECT_TRUE(w->isFormView());
  EXPECT_EQ(shell->ACHILDWINDOWS().size(), 1);
  EXPECT_EQ(w->findChild<QLineEdit*>("PRNAME")->text(), "Apple");
  w->perform("SKIPNEXT");
  EXPECT_EQ(w->findChild<QLineEdit*>("PRNAME")->text(), "Pear");

  // The arguments are the record number, the field index (0 is PRNAME) and the new text.
  ASSERT_TRUE(w->writeField(2, 0, "Quince"));
  {
    // Another workstation holds record 1: the change is refused and said so.
    db::Table other;
    // This second handle stands in for another workstation, and its lock on record 1 must make the
    // window's write fail.
    ASSERT_TRUE(other.open(path, true));
    other.goTo(1);
    ASSERT_TRUE(other.rlock());
    EXPECT_FALSE(w->writeField(1, 0, "Lost"));
    ASSERT_FALSE(asker.asked.empty());
    EXPECT_EQ(asker.asked.back().caption, "Record in use");
  }
  db::Table check;
  // A fresh handle reads the file back, so the check sees what reached the disk and not the
  // window's view of it.
  ASSERT_TRUE(check.open(path, true, true));
  check.goTo(1);
  EXPECT_EQ(check.text("PRNAME"), "Apple");
  check.goTo(2);
  EXPECT_EQ(check.text("PRNAME"), "Quince");
  check.close();

  // Closing the window removes it from the shell's children.
  w->perform("FILECLOSE");
  // Closing deletes the window later, so posted deletions are flushed before the children are
  // counted.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
}

TEST_F(DataWindowTest, ReadOnlyTablesRefuseEditsAndPrintToTheShellsPrinter) {
  const QString path = makeTable("ro.dbf", {"Apple"});
  shell->DOOPENFILE(path, true);
  STDDATAWINDOW* w = onlyDataWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->findChild<QLineEdit*>("PRNAME")->isReadOnly());
  EXPECT_FALSE(w->writeField(1, 0, "Changed"));

  // Output is sent to a PDF file, so the print can be checked by the file's header.
  QPrinter& printer = shell->PRINTER()->printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("window.pdf"));
  w->perform("FILEPRINT");
  EXPECT_TRUE(testutil::readFile(dir.filePath("window.pdf")).startsWith("%PDF"));
}

TEST_F(DataWindowTest, AMissingTableOpensNoWindow) {
  asker.answer(gui::Ignore);  // the run time's error report: go on without it
  shell->DOOPENFILE(dir.filePath("nothing.dbf"), false);
  EXPECT_EQ(onlyDataWindow(), nullptr);
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Table Open Error");
}

TEST_F(DataWindowTest, ReindexPacksTheTableAndBuildsItsNameIndex) {
  // Record 2 (Evening) is deleted. After packing, two records remain, and the name index puts
  // Grace before Morning.
  const QString path = makeTable("prayers.dbf", {"Morning", "Evening", "Grace"}, 2);
  asker.answer(gui::Ok);
  shell->perform("REINDEXFILES");
  db::Table t;
  ASSERT_TRUE(t.open(path, true, true));
  EXPECT_EQ(t.recCount(), 2);
  ASSERT_TRUE(t.setIndex(dir.filePath("prname.ntx")));
  t.goTop();
  EXPECT_EQ(t.text("PRNAME"), "Grace");
  t.skip();
  EXPECT_EQ(t.text("PRNAME"), "Morning");
}

TEST_F(DataWindowTest, ReindexAsksAgainWhileTheTableIsInUseAndCancelChangesNothing) {
  const QString path = makeTable("prayers.dbf", {"Morning", "Evening"}, 2);
  const QByteArray before = testutil::readFile(path);
  db::Table holder;
  ASSERT_TRUE(holder.open(path, true));
  // Ok starts the reindex. Retry comes while the table is still held, so the question is asked
  // again, and Cancel then ends it.
  asker.answer(gui::Ok).answer(gui::Retry).answer(gui::Cancel);
  shell->REINDEXFILES();
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[1].buttons, gui::Buttons::RetryCancel);
  holder.close();
  // After the cancel, the table is byte-for-byte unchanged and no index file is made.
  EXPECT_EQ(testutil::readFile(path), before);
  EXPECT_FALSE(QFile::exists(dir.filePath("prname.ntx")));
}
