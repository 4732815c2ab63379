#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "db/tableclaim.h"
#include "gui/ask.h"
#include "gui/errorreport.h"
#include "support/xdisplay.h"

using namespace gui;
using db::ErrorChoice;
using db::TableJob;
using db::withErrorReport;

TEST(ErrorReport, AnswersMapToRetryGoOnAndEnd) {
  int ends = 0;
  setEndHandler([&] { ++ends; });
  ScriptedAsker s;
  s.answer(Retry).answer(Ignore).answer(Abort).answer(Closed);
  EXPECT_EQ(askTableError(TableJob::Open, "/data/layout.dbf", "damaged"), ErrorChoice::Retry);
  EXPECT_EQ(askTableError(TableJob::Create, "/data/x.dbf", ""), ErrorChoice::GoOn);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(askTableError(TableJob::Fill, "/data/x.dbf", ""), ErrorChoice::End);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(askTableError(TableJob::Open, "/data/x.dbf", ""), ErrorChoice::GoOn);
  ASSERT_EQ(s.asked.size(), 4u);
  EXPECT_EQ(s.asked[0].caption, "Table Open Error");
  EXPECT_EQ(s.asked[0].buttons, Buttons::AbortRetryIgnore);
  EXPECT_TRUE(s.asked[0].text.contains("/data/layout.dbf"));
  EXPECT_TRUE(s.asked[0].text.contains("cannot be opened"));
  EXPECT_TRUE(s.asked[0].text.contains("damaged"));
  EXPECT_EQ(s.asked[1].caption, "Table Create Error");
  EXPECT_EQ(s.asked[2].caption, "Table Write Error");
  setEndHandler({});
}

TEST(ErrorReport, RetriesUntilTheAttemptSucceeds) {
  ScriptedAsker s;
  s.answer(Retry).answer(Retry);
  int tries = 0;
  EXPECT_TRUE(withErrorReport(TableJob::Open, "t.dbf", [&] { return ++tries == 3; }, [] { return QString("busy"); }));
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(s.asked.size(), 2u);

  s.answer(Ignore);
  tries = 0;
  EXPECT_FALSE(withErrorReport(TableJob::Open, "t.dbf", [&] { ++tries; return false; }, [] { return QString(); }));
  EXPECT_EQ(tries, 1);
}

namespace {
// A file of `dir` that `restore` claims, as another copy's restore holds a table.
QString claimedTable(const QTemporaryDir& dir, db::TableClaim& restore) {
  const QString table = dir.filePath("layout.dbf");
  QFile f(table);
  if (!f.open(QIODevice::WriteOnly) || f.write("a table") != 7) return {};
  f.close();
  return restore.claim(table) ? table : QString();
}
}  // namespace

// A table another copy's restore holds cannot be opened until the restore is done. A restore
// holds it for moments: the report first waits for it with the busy pointer, and once it lets go
// the table is opened again without a question. Held past that wait, the report says so, and
// what to do, instead of a fault of the table; once the restore let go, a table in use is the
// table's error again.
TEST(ErrorReport, ATableARestoreHoldsIsWaitedForThenSaysThatAnotherCopyIsRestoring) {
  QTemporaryDir dir;
  db::TableClaim restore;
  const QString table = claimedTable(dir, restore);
  ASSERT_FALSE(table.isEmpty());
  ScriptedAsker s;
  // The restore lets go at the third look: the wait never ends by the clock meanwhile.
  int looks = 0, busy = 0;
  setClaimWait(600000, [&] {
    const QCursor* pointer = QGuiApplication::overrideCursor();
    if (pointer && pointer->shape() == Qt::BusyCursor) ++busy;
    if (++looks == 3) restore.release();
  });
  EXPECT_EQ(askTableError(TableJob::Open, table, table + " is in use by another user"), ErrorChoice::Retry);
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(busy, 3);
  EXPECT_TRUE(s.asked.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // A restore that is not done within the wait.
  ASSERT_TRUE(restore.claim(table));
  s.answer(Retry).answer(Ignore).answer(Ignore);
  looks = 0;
  setClaimWait(50, [&] { ++looks; });
  EXPECT_EQ(askTableError(TableJob::Open, table, table + " is in use by another user"), ErrorChoice::Retry);
  setClaimWait(5000);
  EXPECT_GE(looks, 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Writing or making a table is not held up by a restore's claim of it.
  EXPECT_EQ(askTableError(TableJob::Fill, table, "no room"), ErrorChoice::GoOn);
  restore.release();
  EXPECT_EQ(askTableError(TableJob::Open, table, table + " is in use by another user"), ErrorChoice::GoOn);
  ASSERT_EQ(s.asked.size(), 3u);
  EXPECT_EQ(s.asked[0].caption, "Data files being restored or updated");
  EXPECT_EQ(s.asked[0].text, "Another copy of Stationcraft (on this computer or another) is restoring or updating "
                             "the data files at this moment, and " + table + " cannot be opened until it is done."
                             "\n\nWait until that copy is done (a restore says when it is complete), then choose "
                             "Retry. Ignore goes on without the table, Abort ends the program.");
  EXPECT_EQ(s.asked[0].buttons, Buttons::AbortRetryIgnore);
  EXPECT_EQ(s.asked[1].caption, "Table Write Error");
  EXPECT_EQ(s.asked[2].caption, "Table Open Error");
  EXPECT_TRUE(s.asked[2].text.contains(table + " is in use by another user"));
}

// The report as the user meets it, its buttons reached by keys alone: Alt and a button's
// underlined letter, Enter for Retry, and Escape to go on without the table, never to end the
// program.
TEST(TableErrorKeys, EachAnswerIsReachedByItsKey) {
  int ends = 0;
  setEndHandler([&] { ++ends; });
  QtAsker shown;  // the boxes come up as they do for the user
  Asker* const before = setAsker(&shown);
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    ErrorChoice choice;
  } cases[] = {
      {Qt::Key_R, Qt::AltModifier, ErrorChoice::Retry}, {Qt::Key_I, Qt::AltModifier, ErrorChoice::GoOn},
      {Qt::Key_A, Qt::AltModifier, ErrorChoice::End},   {Qt::Key_Return, Qt::NoModifier, ErrorChoice::Retry},
      {Qt::Key_Escape, Qt::NoModifier, ErrorChoice::GoOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << int(c.modifiers));
    QString pressed = "the report did not come up";
    QTimer::singleShot(0, [&] {
      const bool up = QTest::qWaitFor(
          [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isActiveWindow();
          },
          10000);
      const QPointer<QMessageBox> report = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (up) pressed = testutil::pressAsUser(c.key, c.modifiers);
      // A key that reaches nothing leaves this report up: it goes, and the test says so. Only
      // this one: a later case's report may be up by then.
      QTimer::singleShot(3000, [report] {
        if (report) report->done(-1);
      });
    });
    const int endsBefore = ends;
    const ErrorChoice choice = askTableError(TableJob::Open, "/data/sysset.dbf", "it is in use");
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(ends - endsBefore, c.choice == ErrorChoice::End ? 1 : 0);
  }
  setAsker(before);
  setEndHandler({});
}

TEST(TableErrorKeysOnX, TheKeysReachTheAnswersOnARealXServer) {
  testutil::expectCasesPassOnX(QStringLiteral("TableErrorKeys.*"), 1);
}

TEST(TableErrorKeysOnX, TheKeysReachTheAnswersWithoutAWindowManager) {
  testutil::expectCasesPassOnX(QStringLiteral("TableErrorKeys.*"), 1, false);
}
