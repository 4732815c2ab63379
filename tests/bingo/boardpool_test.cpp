// Taking boards from the working pool for a print.

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "bingo/boardpool.h"
#include "bingofixtures.h"
#include "db/table.h"
#include "gui/ask.h"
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
    const bool hide = gui::runTime().hideDeleted;
    gui::runTime().hideDeleted = false;
    db::Table t;
    EXPECT_TRUE(t.open(path(QStringLiteral("boards.dbf")), true, true));
    for (t.goTop(); !t.eof(); t.skip()) flags.push_back(t.deleted());
    gui::runTime().hideDeleted = hide;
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
  ASSERT_TRUE(BoardPool::REFRESH());
  gui::ScriptedAsker asker;
  BoardPool pool;
  ASSERT_TRUE(pool.open(nullptr));
  EXPECT_EQ(pool.remaining(), 10);
  // More sheets than the pool can fill are refused before anything is taken.
  EXPECT_FALSE(pool.allows(6, 2, 1, nullptr));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, QStringLiteral("Insufficient board configurations"));
  EXPECT_EQ(asker.asked[0].text,
            QStringLiteral("There are not enough unique board configurations to produce the requested number of forms"));
  ASSERT_TRUE(pool.allows(3, 2, 1, nullptr));

  int next = 0;
  for (int sheet = 0; sheet < 3; ++sheet) {
    const auto boards = pool.takeForCopy(set, {QString(), QString()}, nullptr);
    ASSERT_TRUE(boards.has_value());
    ASSERT_EQ(boards->size(), 2u);
    for (const bingo::Board& b : *boards) EXPECT_EQ(numbers(b), validBoard(next++)) << "card " << next;
  }
  EXPECT_EQ(pool.remaining(), 4);
  pool.close();
  EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, true, true, true, true, true, false, false, false, false}));
  EXPECT_EQ(asker.asked.size(), 1u);

  // The next print starts again from a fresh copy: the same boards in the same order.
  ASSERT_TRUE(BoardPool::REFRESH());
  ASSERT_TRUE(pool.open(nullptr));
  const auto again = pool.takeForCopy(set, {QString()}, nullptr);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(numbers(again->front()), validBoard(0));
}

// A full disk while the pool is refreshed keeps the previous pool; a board that cannot be
// marked spent is not printed (it would come back), and the pool stays as it was.
TEST_F(Pool, APoolThatCannotBeWrittenIsToldAndKeptAsItWas) {
  ASSERT_TRUE(BoardPool::REFRESH());
  const QString file = path(QStringLiteral("boards.dbf"));
  const QByteArray before = testutil::readFile(file);
  {
    testutil::FullDisk full(before.size() - 1);
    QString why;
    EXPECT_FALSE(BoardPool::REFRESH(&why));
    EXPECT_TRUE(why.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << why.toStdString();
  }
  EXPECT_EQ(testutil::readFile(file), before);

  gui::ScriptedAsker asker;
  BoardPool pool;
  ASSERT_TRUE(pool.open(nullptr));
  db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Record; });
  EXPECT_FALSE(pool.takeForCopy(set, {QString()}, nullptr).has_value());
  db::setWriteFault({});
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, QStringLiteral("Board pool not written"));
  EXPECT_TRUE(asker.asked[0].text.startsWith(QStringLiteral("The board pool cannot be written: ")));
  pool.close();
  EXPECT_EQ(testutil::readFile(file), before);
  EXPECT_EQ(deletedOnDisk(), std::vector<bool>(10, false));
}

TEST_F(Pool, APoolRunningOutStopsWithAMessageInsteadOfBlankCards) {
  writePool(path(QStringLiteral("boards.dbf")), {validBoard(0), validBoard(1), validBoard(2)});
  gui::ScriptedAsker asker;
  BoardPool pool;
  ASSERT_TRUE(pool.open(nullptr));
  ASSERT_TRUE(pool.takeForCopy(set, {QString(), QString()}, nullptr).has_value());
  EXPECT_FALSE(pool.takeForCopy(set, {QString(), QString()}, nullptr).has_value());
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, QStringLiteral("Board pool used up"));
  EXPECT_TRUE(asker.asked[0].text.contains(QStringLiteral("after 3 cards"))) << qPrintable(asker.asked[0].text);
  pool.close();
  EXPECT_EQ(deletedOnDisk(), (std::vector<bool>{true, true, true}));
}

TEST_F(Pool, TheFreeSpotIsTheCardsOwnWhenItExistsAndTheCentreNumberIsIgnored) {
  picture(QStringLiteral("mine.bmp"), Qt::blue);
  auto b = validBoard(0);
  b[12] = 77;  // never read
  writePool(path(QStringLiteral("boards.dbf")), {b, validBoard(1)});
  BoardPool pool;
  ASSERT_TRUE(pool.open(nullptr));
  const auto boards = pool.takeForCopy(set, {QStringLiteral("mine.bmp"), QStringLiteral("gone.bmp")}, nullptr);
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
    gui::ScriptedAsker asker;
    BoardPool pool;
    EXPECT_FALSE(pool.open(nullptr)) << k.what;
    ASSERT_EQ(asker.asked.size(), 1u) << k.what;
    EXPECT_EQ(asker.asked[0].caption, QStringLiteral("Board pool damaged"));
    EXPECT_TRUE(asker.asked[0].text.contains(QStringLiteral("board 2"))) << qPrintable(asker.asked[0].text);
    EXPECT_FALSE(pool.isOpen());
  }
  // A table of another kind altogether.
  QString error;
  ASSERT_TRUE(db::Table::create(path(QStringLiteral("boards.dbf")), {{QStringLiteral("NAME"), 'C', 10, 0}}, &error));
  gui::ScriptedAsker asker;
  BoardPool pool;
  EXPECT_FALSE(pool.open(nullptr));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_TRUE(asker.asked[0].text.contains(QStringLiteral("B1 to B25")));
}

}  // namespace
