// The installed pool's boards, made at build time.

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <set>

#include "bingo/poolbuilder.h"
#include "bingo/poolgenerator.h"
#include "bingofixtures.h"
#include "support/testutil.h"
#include "utilities/random.h"
#include "support/testpaths.h"

using namespace bingofix;

namespace {

// Adds nothing to DataFolderTest; path() names files inside the fixture's data folder.
class Builder : public DataFolderTest {};

TEST_F(Builder, ASetWithGapsGetsBoardsOfItsOwnNumbersEveryLineUnique) {
  bingo::BingoSet set = numberSet();
  // The middle column shows only 31..36: its 15 four-number sets bound the pool.
  for (int r = 7; r <= 15; ++r) set.ACOL[2][size_t(r - 1)].text.clear();
  // Seeds the random source so the same boards are built on every run.
  utilities::seedRandom(7);
  QString error;
  // buildPool returns how many boards it wrote and fills error when it cannot build, so the error
  // text is shown if the count is off.
  const int boards = bingo::buildPool(set, path(QStringLiteral("pool.dbf")), &error);
  EXPECT_EQ(boards, 15) << qPrintable(error);

  db::Table t;
  ASSERT_TRUE(t.open(path(QStringLiteral("pool.dbf")), true, true));
  ASSERT_EQ(t.recCount(), 15);
  // One set per board line; a failed insert means two boards hold the same numbers on that line.
  std::set<QString> seen[13];
  for (t.goTop(); !t.eof(); t.skip()) {
    QString why;
    EXPECT_TRUE(bingo::validBoard(t, &why)) << qPrintable(why);
    // The test expects CHECKCOL to accept every one of the 25 stored fields.
    for (int k = 1; k <= 25; ++k) EXPECT_TRUE(set.CHECKCOL(int(t.number(QStringLiteral("B%1").arg(k))))) << k;
    // SEQ must equal the record number, so numbering starts at 1 and has no gaps.
    EXPECT_EQ(t.number(QStringLiteral("SEQ")), t.recNo());
    for (int l = 0; l < 13; ++l) {
      int cells[5];
      for (int i = 0; i < 5; ++i)
        cells[i] = int(t.number(QStringLiteral("B%1").arg(bingo::boardLines()[l].cells[i])));
      EXPECT_TRUE(seen[l].insert(bingo::lineKey(cells)).second) << bingo::boardLines()[l].label;
    }
  }

  // Too few numbers for a column: nothing is written.
  set.ACOL[0][0].text.clear();
  // With row 1 already cleared, rows 1 to 11 of the first column are empty and only rows 12 to 15
  // remain, too few for the column's five cells.
  for (int r = 2; r <= 11; ++r) set.ACOL[0][size_t(r - 1)].text.clear();
  // -1 marks a failed build, and no file may be created at that name.
  EXPECT_EQ(bingo::buildPool(set, path(QStringLiteral("none.dbf")), &error), -1);
  EXPECT_TRUE(error.contains(QStringLiteral("column 1"))) << qPrintable(error);
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.dbf"))));
}

// Reads the installed pool with Python's dbfread, so the file is checked by a reader other than
// the program's own table code.
TEST(InstalledPool, OtherReadersFindAtLeast1296BoardsAndNoRepeatedLine) {
  const QString data = testpaths::build("/data");
  // The script checks that none of the thirteen lines repeats, that columns are distinct and in
  // their 15-number ranges, that B13 is 0, that SEQ runs from 1, and that analyze.dbf is empty,
  // then prints the board count.
  const QString script = QStringLiteral(
      "import sys, dbfread\n"
      "rows = list(dbfread.DBF(sys.argv[1] + '/bboards.dbf'))\n"
      "lines = [[1,6,11,16,21],[2,7,12,17,22],[3,8,13,18,23],[4,9,14,19,24],[5,10,15,20,25],\n"
      "         [1,7,13,19,25],[5,9,13,17,21],[1,5,13,21,25],\n"
      "         [1,2,3,4,5],[6,7,8,9,10],[11,12,13,14,15],[16,17,18,19,20],[21,22,23,24,25]]\n"
      "for line in lines:\n"
      "  keys = [tuple(sorted(r['B%d' % k] for k in line)) for r in rows]\n"
      "  assert len(set(keys)) == len(keys), line\n"
      "for r in rows:\n"
      "  for c in range(5):\n"
      "    col = [r['B%d' % (5 * c + k)] for k in range(1, 6) if 5 * c + k != 13]\n"
      "    assert len(set(col)) == len(col) and all(15 * c < n <= 15 * c + 15 for n in col), r\n"
      "assert all(r['B13'] == 0 for r in rows)\n"
      "assert [r['SEQ'] for r in rows] == list(range(1, len(rows) + 1))\n"
      "assert len(dbfread.DBF(sys.argv[1] + '/analyze.dbf')) == 0\n"
      "print(len(rows))\n");
  const auto r = testutil::run(testutil::debianPython(), {QStringLiteral("-c"), script, data});
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
  // Never fewer boards than were ever installed; the manual gives the count as it is.
  const int boards = r.out.trimmed().toInt();
  EXPECT_GE(boards, 1296) << r.out.constData();
  QFile manual(testpaths::source("/data/manual/sc_manual.md"));
  ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
  // The manual must give the count with English grouping, e.g. 1296 appears as "1,296 boards".
  EXPECT_TRUE(manual.readAll().contains(QLocale(QLocale::English).toString(boards).toUtf8() + " boards"));
}

}  // namespace
