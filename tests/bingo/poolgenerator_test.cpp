// The board-pool generator.

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "bingo/poolgenerator.h"
#include "bingofixtures.h"
#include "gui/ask.h"
#include "support/testutil.h"
#include "utilities/random.h"

using namespace bingofix;

namespace {

// The boards of a board table, in record order (deleted ones left out).
std::vector<std::array<int, 26>> readBoards(const QString& path) {
  // Slots 0 to 24 hold B1 to B25 and slot 25 holds SEQ, so comparing two results also compares
  // their numbering.
  std::vector<std::array<int, 26>> boards;
  db::Table t;
  EXPECT_TRUE(t.open(path, true, true)) << qPrintable(path);
  for (t.goTop(); !t.eof(); t.skip()) {
    // Skips records marked deleted, in case the table still shows them.
    if (t.deleted()) continue;
    std::array<int, 26> b{};
    for (int k = 1; k <= 25; ++k) b[size_t(k - 1)] = int(t.number(QStringLiteral("B%1").arg(k)));
    b[25] = int(t.number(QStringLiteral("SEQ")));
    boards.push_back(b);
  }
  return boards;
}

// How many boards share one of the thirteen lines with an earlier board.
int repeatedLines(const std::vector<std::array<int, 26>>& boards) {
  // Counts per line, so a board that repeats on two lines counts twice.
  int repeats = 0;
  for (const bingo::BoardLine& line : bingo::boardLines()) {
    std::set<QString> keys;
    for (const auto& b : boards) {
      int cells[5];
      // line.cells holds 1-based field numbers, hence the - 1.
      for (int i = 0; i < 5; ++i) cells[i] = b[size_t(line.cells[i] - 1)];
      // The first board with a key is new; each later board with the same key adds one.
      if (!keys.insert(bingo::lineKey(cells)).second) ++repeats;
    }
  }
  return repeats;
}

class Generator : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    QString error;
    // ANALYZEPRINT needs analyze.dbf to exist with the board structure; the failure test renames
    // it away to make initialization fail.
    ASSERT_TRUE(db::Table::create(path(QStringLiteral("analyze.dbf")), bingo::boardStructure(), &error));
  }
  QStringList run(const bingo::BingoSet& set, quint64 seed) {
    // Seeding first makes a run with the same seed build the same pool.
    utilities::seedRandom(seed);
    QStringList report;
    // The callback collects the report lines in the order they are given.
    EXPECT_TRUE(bingo::ANALYZEPRINT(set, [&report](const QString& l) { report << l; }));
    return report;
  }
};

TEST(LineKey, LinesWithTheSameNumbersInAnyOrderAreTheSame) {
  const int up[5] = {1, 2, 3, 4, 5}, down[5] = {5, 4, 3, 2, 1}, centre[5] = {33, 0, 44, 31, 40};
  // The key sorts the five numbers and writes each as two digits, so the free spot's 0 becomes a
  // leading "00".
  EXPECT_EQ(bingo::lineKey(up), QStringLiteral("0102030405"));
  EXPECT_EQ(bingo::lineKey(down), QStringLiteral("0102030405"));
  EXPECT_EQ(bingo::lineKey(centre), QStringLiteral("0031334044"));
}

TEST_F(Generator, AFixedSeedGivesUniqueLinesInARandomOrderWithItsReport) {
  const QStringList report = run(numberSet(), 1296);
  const auto boards = readBoards(path(QStringLiteral("boards.dbf")));
  ASSERT_GT(boards.size(), 500u);
  EXPECT_LE(boards.size(), 3003u);
  // SEQ runs 1, 2, 3 ... in the copy's record order; the work table keeps the same boards.
  for (size_t i = 0; i < boards.size(); ++i) ASSERT_EQ(boards[i][25], int(i + 1));
  // The work table must hold as many live boards as the copy.
  EXPECT_EQ(readBoards(path(QStringLiteral("analyze.dbf"))).size(), boards.size());
  EXPECT_EQ(repeatedLines(boards), 0);
  for (const auto& b : boards)
    for (int c = 0; c < 5; ++c) {
      std::set<int> column;
      for (int r = 0; r < 5; ++r) {
        const int n = b[size_t(5 * c + r)];
        // Index 12, the third cell of the third column, is the free spot, stored as 0.
        if (c == 2 && r == 2) {
          EXPECT_EQ(n, 0);
          continue;
        }
        // Column c holds 15c+1 to 15c+15, e.g. the third column 31 to 45.
        EXPECT_TRUE(n >= 15 * c + 1 && n <= 15 * c + 15) << n;
        column.insert(n);
      }
      // The middle column has four distinct numbers because its free spot is skipped.
      EXPECT_EQ(column.size(), c == 2 ? 4u : 5u);
    }
  // Each of these index files must exist in the data folder after the run.
  for (const char* index : {"br1", "br5", "bd1", "bd3", "bc1", "bc5", "bs1"})
    EXPECT_TRUE(QFile::exists(path(QLatin1String(index) + QStringLiteral(".ntx")))) << index;

  // The report: the groups removed, the boards kept, a blank line and the totals.
  ASSERT_GE(report.size(), 15);
  // The last 13 lines are the totals; before them come a blank line and the board count.
  const QStringList totals = report.mid(report.size() - 13);
  const char* labels[13] = {"C1", "C2", "C3", "C4", "C5", "R1", "R2", "R3", "R4", "R5", "D1", "D2", "D3"};
  std::map<QString, int> told;
  for (int i = 0; i < 13; ++i) {
    // Each total is 11 characters: the label, " - " and the number, which mid(5) takes after "C1 -
    // ".
    ASSERT_EQ(totals[i].size(), 11) << qPrintable(totals[i]);
    ASSERT_TRUE(totals[i].startsWith(QLatin1String(labels[i]) + QStringLiteral(" - "))) << qPrintable(totals[i]);
    told[QLatin1String(labels[i])] = totals[i].mid(5).trimmed().toInt();
  }
  EXPECT_EQ(report[report.size() - 14], QString());
  EXPECT_EQ(report[report.size() - 15], QString::number(boards.size()));
  static const QRegularExpression message(
      QStringLiteral("^Identical \"(Row[1-5]|Diag[12]|Corners|Col[1-5])\" on boards ((?: - \\d+){2,})$"));
  // Maps each message's line name to its total label; Corners is counted under D3.
  const std::map<QString, QString> totalOf{{"Row1", "R1"},    {"Row2", "R2"},  {"Row3", "R3"}, {"Row4", "R4"},
                                           {"Row5", "R5"},    {"Diag1", "D1"}, {"Diag2", "D2"},
                                           {"Corners", "D3"}, {"Col1", "C1"},  {"Col2", "C2"}, {"Col3", "C3"},
                                           {"Col4", "C4"},    {"Col5", "C5"}};
  std::map<QString, int> counted;
  for (int i = 0; i < report.size() - 15; ++i) {
    const auto m = message.match(report[i]);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(report[i]);
    // Adds the number of boards a message names to that line's tally.
    counted[totalOf.at(m.captured(1))] += int(m.captured(2).count(QStringLiteral(" - ")));
  }
  // Each total in the report must equal the boards named in that line's messages.
  for (const auto& [label, n] : told) EXPECT_EQ(counted[label], n) << qPrintable(label);
  // Three boards come from each five-number set of the first column: two of each three go.
  EXPECT_GT(told[QStringLiteral("C1")], 0);

  // The same seed builds the same pool.
  run(numberSet(), 1296);
  // A second run with the same seed must give the same boards, SEQ included.
  EXPECT_EQ(readBoards(path(QStringLiteral("boards.dbf"))), boards);
}

TEST_F(Generator, ASetWithGapsKeepsOnlyBoardsItCanShow) {
  bingo::BingoSet set = numberSet();
  set.ACOL[1][4].text.clear();  // 20
  set.LSETCOMPLETE = false;
  run(set, 7);
  const auto boards = readBoards(path(QStringLiteral("boards.dbf")));
  ASSERT_FALSE(boards.empty());
  for (const auto& b : boards)
    for (int k = 0; k < 25; ++k) EXPECT_NE(b[size_t(k)], 20);
  EXPECT_EQ(repeatedLines(boards), 0);
}

TEST_F(Generator, AFailureIsToldToTheCallerAndTheWorkingPoolStaysAsItWas) {
  bingo::GeneratorFailure failure;
  QFile::rename(path(QStringLiteral("analyze.dbf")), path(QStringLiteral("elsewhere.dbf")));
  EXPECT_FALSE(bingo::ANALYZEPRINT(numberSet(), [](const QString&) {}, QString(), &failure));
  EXPECT_EQ(failure.caption, QStringLiteral("Initialize failed"));
  EXPECT_EQ(failure.text, QStringLiteral("Could not initialize analyze database"));
  // A failed initialization creates no working pool.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("boards.dbf"))));

  // A disk that fills while the boards are written: the old pool is kept.
  QFile::rename(path(QStringLiteral("elsewhere.dbf")), path(QStringLiteral("analyze.dbf")));
  // This one-board pool stands for the previous pool, and every record write is made to fail.
  writePool(path(QStringLiteral("boards.dbf")), {validBoard(1)});
  db::setWriteFault([](const db::WriteAttempt& a) { return a.kind == db::WriteKind::Record; });
  // Clears the earlier failure so only this run's caption and text are checked.
  failure = {};
  EXPECT_FALSE(bingo::ANALYZEPRINT(numberSet(), [](const QString&) {}, QString(), &failure));
  db::setWriteFault({});
  EXPECT_EQ(failure.caption, QStringLiteral("Board pool not written"));
  EXPECT_TRUE(failure.text.contains(QStringLiteral("The previous pool is kept."))) << qPrintable(failure.text);
  // The previous one-board pool still reads back whole.
  EXPECT_EQ(readBoards(path(QStringLiteral("boards.dbf"))).size(), 1u);
}

TEST_F(Generator, AGroupClosedByTheEndOfTheTableIsToldLikeAnyOther) {
  // Boards 3 and 4 hold the greatest fifth column, and the same one: their group is the
  // last in key order, so the end of the table closes it.
  auto high = validBoard(0);
  // Fields 21 to 25 become 75, 74, 73, 72, 71; the reversed copy holds the same numbers, so both
  // share one key.
  for (int r = 0; r < 5; ++r) high[size_t(20 + r)] = 75 - r;
  auto highReversed = high;
  std::reverse(highReversed.begin() + 20, highReversed.end());
  writePool(path(QStringLiteral("lines.dbf")), {validBoard(1), validBoard(2), high, highReversed});
  db::Table t;
  ASSERT_TRUE(t.open(path(QStringLiteral("lines.dbf")), false, false));
  QStringList messages;
  EXPECT_EQ(bingo::LINEPASS(t, bingo::boardLines()[12], path(QStringLiteral("bc5.ntx")), messages), 2);
  // The double space comes from each board adding " - n" after the text "boards ".
  EXPECT_EQ(messages, QStringList{QStringLiteral("Identical \"Col5\" on boards  - 3 - 4")});
  // The later board of the group, record 4, is deleted and record 3 is kept.
  t.goTo(4);
  EXPECT_TRUE(t.deleted());
  t.goTo(3);
  EXPECT_FALSE(t.deleted());
}

}  // namespace
