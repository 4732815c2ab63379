// Discarding a changed record: whatever failed on the way, the stored record is what
// it was, and nothing of the discarded change reaches the file later.
#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/testutil.h"

using db::Table;
using db::WriteAttempt;
using db::WriteKind;

namespace {

class Rollback : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    makeNames("n.dbf", {"Ann", "Ben"});
    Table t;
    ASSERT_TRUE(t.open(at("n.dbf"), false));
    ASSERT_TRUE(t.goTo(2) && t.put("NOTE", QString("Ben's note")) && t.commit());
  }
  void TearDown() override {
    db::setWriteFault({});
    DbTest::TearDown();
  }
  // Changes every field of record 2, memo included.
  static bool change(Table& t) {
    return t.goTo(2) && t.rlock() && t.put("NAME", QString("Changed")) && t.put("QTY", 9.5) &&
           t.put("COUNT", 77) && t.put("OK", true) && t.put("NOTE", QString("a new note"));
  }
};

}  // namespace

// The issue this guards against: a failed job left its half-changed buffer behind, and
// the next move or the close wrote it.
TEST_F(Rollback, TheBufferReturnsToTheStoredRecordAndIsNeverWrittenLater) {
  const QByteArray before = testutil::readFile(at("n.dbf"));
  Table t;
  ASSERT_TRUE(t.open(at("n.dbf")));
  ASSERT_TRUE(change(t));
  ASSERT_TRUE(t.rollback());
  EXPECT_EQ(t.text("NAME"), "Ben");
  EXPECT_EQ(t.get("NOTE").toString(), "Ben's note");
  EXPECT_EQ(t.recNo(), 2);
  t.goTop();
  t.skip();
  t.close();
  EXPECT_EQ(testutil::readFile(at("n.dbf")), before);
}

// A write that fails part-way (a full disk) or a commit whose flush fails leaves the
// record on disk torn or changed: rollback puts the stored bytes back.
TEST_F(Rollback, AFailedWriteOrFlushIsUndoneOnDisk) {
  const QByteArray before = testutil::readFile(at("n.dbf"));
  for (WriteKind failing : {WriteKind::Record, WriteKind::Sync}) {
    SCOPED_TRACE(static_cast<int>(failing));
    Table t;
    ASSERT_TRUE(t.open(at("n.dbf")));
    ASSERT_TRUE(change(t));
    db::setWriteFault([&](const WriteAttempt& w) { return w.kind == failing; });
    EXPECT_FALSE(t.commit());
    EXPECT_FALSE(t.error().isEmpty());
    db::setWriteFault({});
    if (failing == WriteKind::Record) { EXPECT_NE(testutil::readFile(at("n.dbf")), before); }  // torn
    ASSERT_TRUE(t.rollback());
    EXPECT_EQ(testutil::readFile(at("n.dbf")), before);
    t.close();
    EXPECT_EQ(testutil::readFile(at("n.dbf")), before);
  }
}

// A record appended and not committed leaves the table: in exclusive use it is gone
// from the file, in shared use too while it was never written (no other handle can have
// appended after it); once written in shared use (where another user may have appended
// after it) it stays blank and deleted, so no reader sees it.
TEST_F(Rollback, AnUncommittedAppendIsTakenOutAgain) {
  const QByteArray before = testutil::readFile(at("n.dbf"));
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    Table t;
    ASSERT_TRUE(t.open(at("n.dbf"), shared));
    ASSERT_TRUE(t.append() && t.put("NAME", QString("Cy")));
    if (!shared) {
      ASSERT_TRUE(t.goTo(3) && t.put("COUNT", 3));  // written once already, not committed
    }
    ASSERT_TRUE(t.rollback());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recCount(), 2);
    ASSERT_TRUE(t.append() && t.put("NAME", QString("Dee")));
    ASSERT_TRUE(t.rollback());
    t.close();
    EXPECT_EQ(testutil::readFile(at("n.dbf")), before);
  }

  Table t;
  ASSERT_TRUE(t.open(at("n.dbf")));
  ASSERT_TRUE(t.append() && t.put("NAME", QString("Eve")) && t.put("NOTE", QString("x")));
  ASSERT_TRUE(t.goTo(3) && t.put("COUNT", 3));  // written once already, not committed
  ASSERT_TRUE(t.rollback());
  t.close();
  Table check;
  ASSERT_TRUE(check.open(at("n.dbf"), true, true));
  EXPECT_EQ(check.recCount(), 3);
  ASSERT_TRUE(check.goTo(3));
  EXPECT_TRUE(check.deleted());
  EXPECT_EQ(check.text("NAME"), "");
  EXPECT_EQ(check.raw("NOTE").trimmed(), "");
  EXPECT_EQ(testutil::readFile(at("n.dbf")).left(before.size() - 1), before.left(before.size() - 1).replace(4, 1, "\3"));
}

// A shared append reaches others whole: until its record is written another handle
// neither counts it nor takes its number, and then it reads every field of it.
TEST_F(Rollback, ASharedAppendIsSeenByOthersOnlyWhole) {
  Table a, b;
  ASSERT_TRUE(a.open(at("n.dbf")));
  ASSERT_TRUE(b.open(at("n.dbf")));
  ASSERT_TRUE(a.append() && a.put("NAME", QString("Cy")) && a.put("NOTE", QString("Cy's note")));
  EXPECT_EQ(b.recCount(), 2);
  EXPECT_FALSE(b.append());  // the number is taken until Cy is written
  ASSERT_TRUE(a.put("COUNT", 3) && a.commit());
  EXPECT_EQ(b.recCount(), 3);
  ASSERT_TRUE(b.goTo(3));
  EXPECT_EQ(b.text("NAME"), "Cy");
  EXPECT_EQ(b.get("COUNT").toInt(), 3);
  EXPECT_EQ(b.get("NOTE").toString(), "Cy's note");
  ASSERT_TRUE(b.append() && b.put("NAME", QString("Dee")) && b.commit());
  EXPECT_EQ(a.recCount(), 4);
}

// A disk that fills up part-way through a write (the file may grow by a few bytes only):
// the table and its memo file keep every byte they had, in shared and in exclusive use,
// the failure says why, and an index whose file cannot be written still orders.
TEST_F(Rollback, AFullDiskLeavesTheTableAndItsMemoFileAsTheyWere) {
  const QByteArray table = testutil::readFile(at("n.dbf"));
  const QByteArray memo = testutil::readFile(at("n.dbt"));
  const QString full = QString::fromLocal8Bit(std::strerror(EFBIG));
  for (bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    Table t;
    ASSERT_TRUE(t.open(at("n.dbf"), shared));
    {
      testutil::FullDisk disk(table.size() + 10);
      EXPECT_FALSE(t.append() && t.put("NAME", QString("Cy")) && t.commit());
      EXPECT_TRUE(t.error().endsWith(full)) << t.error().toStdString();
      t.rollback();
      ASSERT_TRUE(t.goTo(1) && t.rlock());
      EXPECT_FALSE(t.put("NOTE", QString(3000, 'x')));
      EXPECT_TRUE(t.error().endsWith(full)) << t.error().toStdString();
      t.rollback();
    }
    t.close();
    EXPECT_EQ(testutil::readFile(at("n.dbf")), table);
    EXPECT_EQ(testutil::readFile(at("n.dbt")), memo);
  }

  Table t;
  ASSERT_TRUE(t.open(at("n.dbf")));
  ASSERT_TRUE(t.goTo(1) && t.rlock() && t.put("NAME", QString("Zed")) && t.commit());
  {
    testutil::FullDisk disk(table.size());
    EXPECT_TRUE(t.createIndex(at("names.ntx"), "NAME"));
  }
  EXPECT_FALSE(QFile::exists(at("names.ntx")));
  QStringList order;
  for (t.goTop(); !t.eof(); t.skip()) order << t.text("NAME");
  EXPECT_EQ(order, QStringList({"Ben", "Zed"}));
  EXPECT_TRUE(t.seek("Ben"));
}
