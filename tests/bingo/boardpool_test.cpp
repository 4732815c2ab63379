// Taking boards from the working pool for a print.

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <gtest/gtest.h>

#include "bingo/boardpool.h"
#include "bingofixtures.h"
#include <QDir>
#include <QFile>
#include "db/table.h"
#include "files/workfile.h"
#include "support/testutil.h"

using namespace bingofix;
using bingo::BoardPool;

namespace {

class Pool : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    set = numberSet();
    std::vector<std::array<int, 25>> boards;
    for (int i = 0; i < 10; ++i) boards.push_back(validBoard(i));
    writePool(path(QStringLiteral("bboards.dbf")), boards);
  }
  // The numbers a board shows, in field order (0 for the free spot).
  static std::array<int, 25> numbers(const bingo::Board& b) {
    std::array<int, 25> n{};
    for (size_t k = 0; k < 25; ++k) n[k] = numberOf(b[k]);
    return n;
  }
  // Deleted flags of the working pool as stored on disk.
  std::vector<bool> deletedOnDisk() {
    std::vector<bool> flags;
    const bool hide = db::hideDeleted();
    db::setHideDeleted(false);
    db::Table t;
    EXPECT_TRUE(t.open(path(QStringLiteral("boards.dbf")), true, true));
    for (t.goTop(); !t.eof(); t.skip()) flags.push_back(t.deleted());
    db::setHideDeleted(hide);
    return flags;
  }
  bingo::BingoSet set;
};

TEST(MaxCopies, EveryCardOfEveryCopyNeedsItsOwnBoard) {
  struct Case {
    qint64 boards;
    int cards, perSheet, copies;
  };
  // Copies per sheet matter only to a layout without cards: one sheet's worth.
  for (const Case& k : {Case{10, 2, 1, 5}, Case{11, 2, 1, 5}, Case{10, 2, 2, 5}, Case{1296, 4, 4, 324},
                        Case{10, 0, 1, 1}, Case{10, 0, 3, 3}, Case{10, 0, 16, 1}, Case{10, 2, 0, 5},
                        Case{0, 2, 1, 0}, Case{1, 2, 1, 0}, Case{0, 0, 1, 1}})
    EXPECT_EQ(bingo::MAXCOPIES(k.boards, k.cards, k.perSheet), k.copies)
        << k.boards << " boards, " << k.cards << " cards, " << k.perSheet << " a sheet";
}

TEST_F(Pool, APrintTakesConsecutiveBoardsInSlotOrderAndSpendsThemOnDisk) {
  ASSERT_TRUE(BoardPool::REFRESH().ready());
  BoardPool pool;
  ASSERT_TRUE(pool.open().ready());
  EXPECT_EQ(pool.remaining(), 10);

  // Two sheets of two copies are drawn and spent; the copy of a third sheet is taken, not spent.
  int next = 0;
  for (int copy = 0; copy < 5; ++copy) {
    const auto boards = pool.takeForCopy(set, {QString(), QString()});
    ASSERT_TRUE(boards.has_value());
    ASSERT_EQ(boards->size(), 2u);
    for (const bingo::Board& b : *boards) EXPECT_EQ(numbers(b), validBoard(next++)) << "card " << next;
    if (copy % 2 == 1) {
      EXPECT_EQ(pool.held(), 4);
      ASSERT_TRUE(pool.spendHeld()) << qPrintable(pool.error());
      EXPECT_EQ(pool.held(), 0);
    }
  }
  EXPECT_EQ(pool.remaining(), 0);
  pool.close();
  // The boards held when the pool closed are free again, and come next.
  EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
  ASSERT_TRUE(pool.open().ready());
  EXPECT_EQ(numbers(pool.takeForCopy(set, {QString()})->front()), validBoard(8));
  ASSERT_TRUE(pool.spendHeld());
  ASSERT_TRUE(pool.takeForCopy(set, {QString()}).has_value());
  pool.close();
  EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, true, true, true, true, true, true, true, true, false}));

  // The next print goes on with the boards left; only a fresh pool starts again.
  EXPECT_EQ(BoardPool::WORKING().boards, 1);
  ASSERT_TRUE(pool.open().ready());
  EXPECT_EQ(numbers(pool.takeForCopy(set, {QString()})->front()), validBoard(9));
  pool.close();
  ASSERT_EQ(BoardPool::REFRESH().boards, 10);
  ASSERT_TRUE(pool.open().ready());
  EXPECT_EQ(numbers(pool.takeForCopy(set, {QString()})->front()), validBoard(0));
}

// A full disk while the pool is refreshed keeps the previous pool. Boards that cannot be marked
// spent are told and stay held, whether the first mark, a later one or the flush fails; no
// other board is marked, and spending again once the disk takes writes marks them all.
TEST_F(Pool, APoolThatCannotBeWrittenIsToldAndKeptAsItWas) {
  ASSERT_EQ(BoardPool::REFRESH().boards, 10);
  const QString file = path(QStringLiteral("boards.dbf"));
  const QByteArray before = testutil::readFile(file);
  const auto entries = [this] {
    return QDir(path(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  };
  const QStringList names = entries();
  {
    testutil::FullDisk full(before.size() - 1);
    EXPECT_FALSE(BoardPool::REFRESH().ready());
  }
  EXPECT_EQ(testutil::readFile(file), before);
  EXPECT_EQ(entries(), names) << "a refresh that failed leaves no file of its own behind";

  // A refresh killed part-way leaves only a work file, which the next start's sweep takes away:
  // the child dies at the write that crosses a file size limit, as a kill would stop it there.
  ASSERT_TRUE(testutil::killedAtFileSize(before.size() / 2, [] { BoardPool::REFRESH(); }));
  EXPECT_NE(entries(), names);
  files::removeDeadWorkFiles(files::dataFolder());
  EXPECT_EQ(entries(), names);
  EXPECT_EQ(testutil::readFile(file), before);

  struct Fault {
    const char* what;
    db::WriteKind kind;
    int after;  // writes of that kind that succeed first
  };
  for (const Fault& f : {Fault{"first record", db::WriteKind::Record, 0}, Fault{"third record", db::WriteKind::Record, 2},
                         Fault{"flush", db::WriteKind::Sync, 0}}) {
    SCOPED_TRACE(f.what);
    BoardPool pool;
    ASSERT_TRUE(pool.open().ready());
    ASSERT_TRUE(pool.takeForCopy(set, {QString(), QString()}).has_value());
    ASSERT_TRUE(pool.takeForCopy(set, {QString(), QString()}).has_value());
    int writes = 0;
    db::setWriteFault([&](const db::WriteAttempt& w) { return w.kind == f.kind && writes++ >= f.after; });
    EXPECT_FALSE(pool.spendHeld());
    db::setWriteFault({});
    EXPECT_TRUE(pool.error().startsWith(QStringLiteral("the board pool cannot be written: ")))
        << qPrintable(pool.error());
    EXPECT_EQ(pool.held(), 4);
    ASSERT_TRUE(pool.spendHeld()) << qPrintable(pool.error());
    pool.close();
    EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    ASSERT_TRUE(BoardPool::REFRESH().ready());
  }
  // One board at a time, spent before it is handed out: one that cannot be spent is not given.
  BoardPool pool;
  ASSERT_TRUE(pool.open().ready());
  db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Record; });
  EXPECT_FALSE(pool.GETNEXTBOARD(set, QString()).has_value());
  db::setWriteFault({});
  EXPECT_TRUE(pool.error().startsWith(QStringLiteral("the board pool cannot be written: "))) << qPrintable(pool.error());
  EXPECT_EQ(numbers(*pool.GETNEXTBOARD(set, QString())), validBoard(0));
  pool.close();
  EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
}

// A pipe put at the name of the work file a refresh copies the pool into, after it was made: the
// copy goes through the work file's own descriptor, so the refresh never waits on the pipe. It
// refuses, saying why, and the pool is as it was. Run in a process of its own, so a refresh that
// hangs fails the test instead of stopping it.
TEST_F(Pool, ARefreshWhoseWorkFileNameBecomesAPipeRefusesWithoutWaitingOnIt) {
  ASSERT_TRUE(BoardPool::REFRESH().ready());
  const QString file = path(QStringLiteral("boards.dbf"));
  const QByteArray before = testutil::readFile(file);
  const QString result = testutil::textFromChild(
      [] {
        bool piped = false;
        files::setWorkFileMadeHook([&](const QString& work) {
          if (!piped) piped = QFile::remove(work) && ::mkfifo(QFile::encodeName(work).constData(), 0600) == 0;
        });
        const bingo::PoolState s = BoardPool::REFRESH();
        return QString(piped ? "" : "no pipe was put: ") + (s.ready() ? QStringLiteral("refreshed") : s.why);
      },
      30000);
  EXPECT_EQ(result, file + " was not written: its new file was taken away while it was written");
  EXPECT_EQ(testutil::readFile(file), before);
}

TEST_F(Pool, APoolRunningOutStopsInsteadOfGivingBlankCards) {
  writePool(path(QStringLiteral("boards.dbf")), {validBoard(0), validBoard(1), validBoard(2)});
  BoardPool pool;
  ASSERT_TRUE(pool.open().ready());
  ASSERT_TRUE(pool.takeForCopy(set, {QString(), QString()}).has_value());
  EXPECT_FALSE(pool.takeForCopy(set, {QString(), QString()}).has_value());
  EXPECT_TRUE(pool.error().contains(QStringLiteral("after 3 cards"))) << qPrintable(pool.error());
  // The copy that could not be made keeps no board: only the first copy's are spent.
  EXPECT_EQ(pool.held(), 2);
  ASSERT_TRUE(pool.spendHeld());
  pool.close();
  EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, true, false}));
}

// What the pool says of itself, and that looking never changes it.
TEST_F(Pool, ThePoolTellsMissingDamagedAndInUseApartAndOnlyAFreshCopyReplacesIt) {
  using bingo::PoolState;
  EXPECT_EQ(BoardPool::WORKING().kind, PoolState::Missing);
  EXPECT_EQ(BoardPool::WORKING().file, QStringLiteral("boards.dbf"));
  EXPECT_EQ(BoardPool::INSTALLED().boards, 10);

  // A working pool cut short by three records is damaged, and stays as it is.
  writePool(path(QStringLiteral("boards.dbf")), {validBoard(3), validBoard(4), validBoard(5), validBoard(6)});
  {
    QFile f(path(QStringLiteral("boards.dbf")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    db::Table probe;
    ASSERT_TRUE(probe.open(path(QStringLiteral("boards.dbf")), true, true));
    ASSERT_TRUE(f.resize(f.size() - 3 * probe.recordLength() - 1));
  }
  const QByteArray damaged = [&] {
    QFile f(path(QStringLiteral("boards.dbf")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const PoolState cut = BoardPool::WORKING();
  EXPECT_EQ(cut.kind, PoolState::Unreadable);
  EXPECT_FALSE(cut.why.isEmpty());
  BoardPool pool;
  EXPECT_EQ(pool.open().kind, PoolState::Unreadable);
  EXPECT_FALSE(pool.isOpen());
  QFile again(path(QStringLiteral("boards.dbf")));
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), damaged);
  again.close();

  // Held by another print: in use, not damaged, and not replaced under it.
  writePool(path(QStringLiteral("boards.dbf")), {validBoard(3), validBoard(4)});
  {
    BoardPool other;
    ASSERT_TRUE(other.open().ready());
    EXPECT_EQ(BoardPool::WORKING().kind, PoolState::InUse);
    EXPECT_EQ(pool.open().kind, PoolState::InUse);
    EXPECT_EQ(BoardPool::REFRESH().kind, PoolState::InUse);
  }
  EXPECT_EQ(BoardPool::WORKING().boards, 2);

  // A fresh copy needs the installed pool, and names it when it is missing or damaged.
  QFile::remove(path(QStringLiteral("bboards.dbf")));
  PoolState installed = BoardPool::REFRESH();
  EXPECT_EQ(installed.kind, PoolState::Missing);
  EXPECT_EQ(installed.file, QStringLiteral("bboards.dbf"));
  auto bad = validBoard(0);
  bad[6] = 3;
  writePool(path(QStringLiteral("bboards.dbf")), {validBoard(1), bad});
  installed = BoardPool::REFRESH();
  EXPECT_EQ(installed.kind, PoolState::Unreadable);
  EXPECT_EQ(installed.file, QStringLiteral("bboards.dbf"));
  EXPECT_EQ(BoardPool::WORKING().boards, 2);
}

TEST_F(Pool, TheFreeSpotIsTheCardsOwnWhenItExistsAndTheCentreNumberIsIgnored) {
  picture(QStringLiteral("mine.bmp"), Qt::blue);
  auto b = validBoard(0);
  b[12] = 77;  // never read
  writePool(path(QStringLiteral("boards.dbf")), {b, validBoard(1)});
  BoardPool pool;
  ASSERT_TRUE(pool.open().ready());
  const auto boards = pool.takeForCopy(set, {QStringLiteral("mine.bmp"), QStringLiteral("gone.bmp")});
  ASSERT_TRUE(boards.has_value());
  EXPECT_EQ((*boards)[0][12], bingo::freeSpotEntry(QStringLiteral("mine.bmp"), 142));
  EXPECT_EQ((*boards)[1][12], bingo::freeSpotEntry(QStringLiteral("freespot.bmp"), 142));
  EXPECT_EQ((*boards)[0][12].imageDescriptor.mid(51), QStringLiteral("00004000040014200142 "));
}

TEST_F(Pool, AForeignOrDamagedPoolIsRefusedBeforePrinting) {
  struct Case {
    const char* what;
    int field;  // 1-based B field to spoil
    int value;
  };
  for (const Case& k : {Case{"below its column", 7, 3}, Case{"above its column", 25, 76}, Case{"zero", 1, 0},
                        Case{"repeated", 2, 2}}) {
    auto bad = validBoard(1);
    bad[size_t(k.field - 1)] = k.value;  // board 2's B1 is 2
    writePool(path(QStringLiteral("boards.dbf")), {validBoard(0), bad});
    BoardPool pool;
    const bingo::PoolState s = pool.open();
    EXPECT_EQ(s.kind, bingo::PoolState::Unreadable) << k.what;
    EXPECT_TRUE(s.why.contains(QStringLiteral("board 2"))) << qPrintable(s.why);
    EXPECT_FALSE(pool.isOpen());
  }
  // A table of another kind altogether.
  QString error;
  ASSERT_TRUE(db::Table::create(path(QStringLiteral("boards.dbf")), {{QStringLiteral("NAME"), 'C', 10, 0}}, &error));
  BoardPool pool;
  const bingo::PoolState s = pool.open();
  EXPECT_EQ(s.kind, bingo::PoolState::Unreadable);
  EXPECT_TRUE(s.why.contains(QStringLiteral("B1 to B25")));
}

}  // namespace
