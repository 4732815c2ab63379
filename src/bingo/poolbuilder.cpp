#include "bingo/poolbuilder.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "bingo/bingoset.h"
#include "bingo/boardpool.h"
#include "bingo/poolgenerator.h"
#include "db/table.h"
#include "utilities/random.h"

namespace bingo {

namespace {

using Numbers = std::vector<int>;
using Cells = std::array<int, 25>;  // field Bk at k-1; 0 in the centre

// A uniform shuffle from the program's generator.
template <class T>
void shuffle(std::vector<T>& v) {
  for (size_t i = v.size(); i > 1; --i) {
    size_t j = size_t(utilities::random01() * double(i));
    if (j >= i) j = i - 1;
    std::swap(v[i - 1], v[j]);
  }
}

// Every `size`-number set of `from`, in ascending order of each set.
std::vector<Numbers> subsets(const Numbers& from, int size) {
  std::vector<Numbers> all;
  Numbers pick;
  auto walk = [&](auto&& self, size_t start) -> void {
    if (int(pick.size()) == size) {
      all.push_back(pick);
      return;
    }
    for (size_t i = start; i < from.size(); ++i) {
      pick.push_back(from[i]);
      self(self, i + 1);
      pick.pop_back();
    }
  };
  walk(walk, 0);
  return all;
}

// One line's five numbers as one key, whatever their order.
quint64 keyOf(const Cells& b, const int (&cells)[5]) {
  std::array<int, 5> n{};
  for (int i = 0; i < 5; ++i) n[size_t(i)] = b[size_t(cells[i] - 1)];
  std::sort(n.begin(), n.end());
  quint64 key = 0;
  for (int v : n) key = key << 7 | quint64(v);
  return key;
}

}  // namespace

int buildPool(const BingoSet& set, const QString& path, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return -1;
  };
  // The usable numbers of each column; the middle column needs four, the others five.
  std::array<std::vector<Numbers>, 5> lists;
  for (int c = 1; c <= 5; ++c) {
    Numbers usable;
    for (int n = 15 * (c - 1) + 1; n <= 15 * c; ++n)
      if (set.CHECKCOL(n)) usable.push_back(n);
    const int size = c == 3 ? 4 : 5;
    if (int(usable.size()) < size)
      return fail(QStringLiteral("column %1 of the set has only %2 usable numbers").arg(c).arg(usable.size()));
    lists[size_t(c - 1)] = subsets(usable, size);
    shuffle(lists[size_t(c - 1)]);
  }

  const auto& lines = boardLines();
  std::array<std::unordered_set<quint64>, 13> used;
  std::vector<Cells> boards;
  const size_t count = lists[2].size();
  for (size_t i = 0; i < count; ++i) {
    // The column sets are fixed for this board and new by construction; the orders within
    // the columns are drawn until no line repeats one of an earlier board.
    std::array<Numbers, 5> columns;
    // (A set with few usable numbers has fewer sets than the middle column: they come round
    // again, and the column's line check turns such boards away.)
    for (int c = 0; c < 5; ++c) columns[size_t(c)] = lists[size_t(c)][i % lists[size_t(c)].size()];
    bool placed = false;
    for (int attempt = 0; attempt < 500 && !placed; ++attempt) {
      Cells b{};
      for (int c = 0; c < 5; ++c) {
        Numbers order = columns[size_t(c)];
        shuffle(order);
        if (c == 2) order.insert(order.begin() + 2, 0);  // the free spot in the centre
        for (int r = 0; r < 5; ++r) b[size_t(5 * c + r)] = order[size_t(r)];
      }
      std::array<quint64, 13> keys{};
      placed = true;
      for (size_t l = 0; l < 13 && placed; ++l) {
        keys[l] = keyOf(b, lines[l].cells);
        placed = !used[l].count(keys[l]);
      }
      if (!placed) continue;
      for (size_t l = 0; l < 13; ++l) used[l].insert(keys[l]);
      boards.push_back(b);
    }
  }

  shuffle(boards);
  QString why;
  if (!db::Table::create(path, boardStructure(), &why)) return fail(why);
  db::Table t;
  if (!t.open(path, false, false)) return fail(t.error());
  int seq = 0;
  for (const Cells& b : boards) {
    bool ok = t.append();
    for (int k = 1; ok && k <= 25; ++k) ok = t.put(QStringLiteral("B%1").arg(k), b[size_t(k - 1)]);
    if (!ok || !t.put(QStringLiteral("SEQ"), ++seq)) return fail(t.error());
  }
  if (!t.commit()) return fail(t.error());
  t.close();
  return int(boards.size());
}

}  // namespace bingo
