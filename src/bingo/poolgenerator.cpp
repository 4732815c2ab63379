#include "bingo/poolgenerator.h"

#include <QDir>
#include <array>
#include <cstdio>
#include <numeric>
#include <vector>

#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "utilities/random.h"
#include "utilities/sort5.h"

namespace bingo {

namespace {

constexpr BoardLine kLines[13] = {
    {"Row1", "R1 - ", "br1.ntx", {1, 6, 11, 16, 21}},   {"Row2", "R2 - ", "br2.ntx", {2, 7, 12, 17, 22}},
    {"Row3", "R3 - ", "br3.ntx", {3, 8, 13, 18, 23}},   {"Row4", "R4 - ", "br4.ntx", {4, 9, 14, 19, 24}},
    {"Row5", "R5 - ", "br5.ntx", {5, 10, 15, 20, 25}},  {"Diag1", "D1 - ", "bd1.ntx", {1, 7, 13, 19, 25}},
    {"Diag2", "D2 - ", "bd2.ntx", {5, 9, 13, 17, 21}},  {"Corners", "D3 - ", "bd3.ntx", {1, 5, 13, 21, 25}},
    {"Col1", "C1 - ", "bc1.ntx", {1, 2, 3, 4, 5}},      {"Col2", "C2 - ", "bc2.ntx", {6, 7, 8, 9, 10}},
    {"Col3", "C3 - ", "bc3.ntx", {11, 12, 13, 14, 15}}, {"Col4", "C4 - ", "bc4.ntx", {16, 17, 18, 19, 20}},
    {"Col5", "C5 - ", "bc5.ntx", {21, 22, 23, 24, 25}},
};
// The totals are reported columns first.
constexpr int kTotalOrder[13] = {8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7};

QString fieldName(int k) { return QStringLiteral("B%1").arg(k); }

// Record order and index order alike pass over boards already removed.
void toVisible(db::Table& t) {
  while (!t.eof() && t.deleted()) t.skip();
}
void first(db::Table& t) {
  t.goTop();
  toVisible(t);
}
void next(db::Table& t) {
  t.skip();
  toVisible(t);
}

using Combination = std::array<int, 5>;

std::vector<Combination> combinations() {
  std::vector<Combination> list;
  list.reserve(3003);
  for (int a = 1; a <= 11; ++a)
    for (int b = a + 1; b <= 15; ++b)
      for (int c = b + 1; c <= 15; ++c)
        for (int d = c + 1; d <= 15; ++d)
          for (int e = d + 1; e <= 15; ++e) list.push_back({a, b, c, d, e});
  return list;
}

}  // namespace

const BoardLine (&boardLines())[13] { return kLines; }

QString lineKey(const int cells[5]) {
  QString text;
  for (int i = 0; i < 5; ++i) text += QStringLiteral("%1").arg(cells[i], 2, 10, QLatin1Char('0'));
  return utilities::SORT5(text);
}

int LINEPASS(db::Table& t, const BoardLine& line, const QString& indexPath, QStringList& messages) {
  QStringList parts;
  for (int cell : line.cells) parts << QStringLiteral("STR(B%1,2)").arg(cell);
  const auto key = [&line](const db::Table& table) {
    int cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = int(table.number(fieldName(line.cells[i])));
    return lineKey(cells);
  };
  t.createIndex(indexPath, QStringLiteral("SORT5(") + parts.join(QLatin1Char('+')) + QLatin1Char(')'), key, 10);
  int total = 0;
  // Every group is told the same way, the one the end of the table closes too.
  auto reportGroup = [&](const std::vector<qint64>& group) {
    if (group.size() < 2) return;
    total += int(group.size());
    QString text = QStringLiteral("Identical \"%1\" on boards ").arg(QLatin1String(line.label));
    for (qint64 recNo : group) text += QStringLiteral(" - ") + QString::number(recNo);
    messages << text;
  };
  first(t);
  if (!t.eof()) {
    std::vector<qint64> group{t.recNo()};
    QString previous = key(t);
    for (;;) {
      next(t);
      if (t.eof()) {
        reportGroup(group);
        break;
      }
      const QString current = key(t);
      if (current == previous) {
        // The first board of the group stays; the others go.
        group.push_back(t.recNo());
        t.deleteRecord();
      } else {
        reportGroup(group);
        group = {t.recNo()};
        previous = current;
      }
    }
  }
  t.commit();
  t.clearIndex();
  return total;
}

bool ANALYZEPRINT(const BingoSet& set, const ReportLine& reportIn, const QString& folderIn,
                  GeneratorFailure* failure) {
  const QString folder = folderIn.isEmpty() ? files::dataFolder() : QDir(folderIn).absolutePath() + QLatin1Char('/');
  auto inFolder = [&folder](const QString& name) { return files::resolve(folder + name); };
  const ReportLine report = reportIn ? reportIn : [](const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
  };

  db::Table t;
  // Emptied and packed here, so nobody else may have it open.
  if (!t.open(inFolder(QStringLiteral("analyze.dbf")), false, false) || !t.zap()) {
    if (failure)
      *failure = {QStringLiteral("Initialize failed"), QStringLiteral("Could not initialize analyze database")};
    return false;
  }

  // Every five-number set of 1..15, in order, once for each column.
  std::array<std::vector<Combination>, 5> lists;
  for (auto& list : lists) list = combinations();
  // A set with gaps keeps the columns in step, so the set check below drops whole rows of
  // the enumeration at once.
  if (set.LSETCOMPLETE)
    for (auto& list : lists) utilities::SHAKEARRAY(list);

  // A pool that could not be written whole is not a pool: "boards.dbf" stays as it was.
  bool written = true;
  auto failed = [&] {
    if (failure)
      *failure = {QStringLiteral("Board pool not written"),
                  QStringLiteral("The board pool \"%1\" could not be written: %2. The previous pool is kept.")
                      .arg(WorkingPoolName, t.error())};
    return false;
  };

  // Three boards from each set, the numbers of each column in a fresh order every time.
  const size_t count = lists[0].size();
  for (size_t i = 0; i < count && written; ++i)
    for (int copy = 0; copy < 3 && written; ++copy) {
      written = t.append();
      for (int c = 0; c < 5; ++c) {
        Combination work = lists[size_t(c)][i];
        utilities::SHAKEARRAY(work);
        for (int r = 0; r < 5; ++r) {
          const int k = 5 * c + r + 1;
          const int value = (c == 2 && r == 2) ? 0 : work[size_t(r)] + 15 * c;
          written = written && t.put(fieldName(k), value);
        }
      }
    }
  if (!written || !t.commit()) return failed();

  // Boards with a number the set cannot show go.
  for (first(t); !t.eof(); next(t))
    for (int k = 1; k <= 25; ++k)
      if (!set.CHECKCOL(int(t.number(fieldName(k))))) {
        t.deleteRecord();
        break;
      }
  if (!t.commit() || !t.pack()) return failed();

  // Thirteen passes: boards with the same line as the one before them in key order go.
  QStringList messages;
  std::array<int, 13> totals{};
  for (int pass = 0; pass < 13; ++pass)
    totals[size_t(pass)] = LINEPASS(t, kLines[pass], inFolder(QLatin1String(kLines[pass].indexFile)), messages);

  for (const QString& m : messages) report(m);
  // The count of the boards that are kept, so it matches "boards.dbf".
  if (!t.pack()) return failed();
  report(QString::number(t.recCount()));
  report(QString());
  for (int i : kTotalOrder)
    report(QLatin1String(kLines[i].total) + QStringLiteral("%1").arg(totals[size_t(i)], 6));

  // A random order: SEQ numbers the boards in it.
  std::vector<int> order(size_t(t.recCount()));
  std::iota(order.begin(), order.end(), 1);
  utilities::SHAKEARRAY(order);
  t.clearIndex();
  for (first(t); !t.eof() && written; next(t)) written = t.put(QStringLiteral("SEQ"), order[size_t(t.recNo() - 1)]);
  if (!written || !t.commit()) return failed();
  t.createIndex(inFolder(QStringLiteral("bs1.ntx")), QStringLiteral("SEQ"));
  first(t);
  if (!t.copyTo(inFolder(WorkingPoolName))) return failed();
  t.close();
  return true;
}

}  // namespace bingo
