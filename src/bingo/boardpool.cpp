#include "bingo/boardpool.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <set>

#include "bingo/bingoset.h"
#include "files/datafolder.h"
#include "gui/ask.h"

namespace bingo {

namespace {
constexpr int PoolFreeSpotSide = 142;

QString fieldName(int k) { return QStringLiteral("B%1").arg(k); }

bool hasBoardFields(const db::Table& t) {
  for (int k = 1; k <= 25; ++k) {
    const int i = t.fieldIndex(fieldName(k));
    if (i < 0 || t.structure()[size_t(i)].type != 'N') return false;
  }
  return true;
}

void skipDeleted(db::Table& t) {
  while (!t.eof() && t.deleted()) t.skip();
}
}  // namespace

db::Structure boardStructure() {
  db::Structure s;
  for (int k = 1; k <= 25; ++k) s.push_back({fieldName(k), 'N', 2, 0});
  s.push_back({QStringLiteral("SEQ"), 'N', 5, 0});
  return s;
}

int MAXCOPIES(qint64 boards, int cardsPerCopy, int copiesPerSheet) {
  if (cardsPerCopy <= 0) return copiesPerSheet < 1 || copiesPerSheet > 10 ? 1 : copiesPerSheet;
  if (boards <= 0) return 0;
  return int(std::min<qint64>(boards / cardsPerCopy, INT_MAX));
}

bool validBoard(const db::Table& t, QString* why) {
  for (int c = 1; c <= 5; ++c) {
    std::set<qint64> seen;
    for (int r = 1; r <= 5; ++r) {
      const int k = boardIndex(c, r) + 1;
      if (k == FreeSpotIndex + 1) continue;
      const QVariant v = t.get(fieldName(k));
      const double d = v.toDouble();
      const qint64 n = qint64(d);
      const qint64 low = 15 * (c - 1) + 1, high = 15 * c;
      QString wrong;
      if (t.raw(fieldName(k)).trimmed().isEmpty() || double(n) != d || n < low || n > high)
        wrong = QStringLiteral("%1 holds \"%2\", not a number from %3 to %4")
                    .arg(fieldName(k), t.raw(fieldName(k)).trimmed())
                    .arg(low)
                    .arg(high);
      else if (!seen.insert(n).second)
        wrong = QStringLiteral("%1 repeats the number %2 of its column").arg(fieldName(k)).arg(n);
      if (!wrong.isEmpty()) {
        if (why) *why = QStringLiteral("board %1: %2").arg(t.recNo()).arg(wrong);
        return false;
      }
    }
  }
  return true;
}

BoardPool::BoardPool() = default;
BoardPool::~BoardPool() = default;

bool BoardPool::REFRESH(QString* error) {
  db::Table installed;
  QString why;
  if (!installed.open(files::inDataFolder(InstalledPoolName), true, true))
    why = installed.error();
  else if (!installed.copyTo(files::inDataFolder(WorkingPoolName)))
    why = installed.error();
  if (error) *error = why;
  return why.isEmpty();
}

qint64 BoardPool::LEFT() {
  db::Table t;
  if (!t.open(files::inDataFolder(WorkingPoolName), true, true)) return 0;
  qint64 left = 0;
  for (t.goTop(); !t.eof(); t.skip())
    if (!t.deleted()) ++left;
  return left;
}

bool BoardPool::PREPARE(QString* error) {
  if (LEFT() > 0) {
    if (error) error->clear();
    return true;
  }
  return REFRESH(error);
}

bool BoardPool::open(QWidget* owner, const QString& pathIn) {
  close();
  error_.clear();
  taken_ = 0;
  boards_ = 0;
  const QString path = pathIn.isEmpty() ? files::inDataFolder(WorkingPoolName) : pathIn;
  const QString name = QFileInfo(path).fileName();
  auto refuse = [&](const QString& why) {
    error_ = why;
    table_.close();
    gui::messageBox(owner, QStringLiteral("Board pool damaged"),
                    QStringLiteral("The board pool \"%1\" cannot be used for printing: %2. Nothing is printed.")
                        .arg(name, why),
                    gui::Icon::Warning);
    return false;
  };
  // Only this print run uses the working pool: no one else may take boards meanwhile.
  if (!table_.open(path, false, false)) return refuse(table_.error());
  if (!hasBoardFields(table_)) return refuse(QStringLiteral("it has no numeric fields B1 to B25"));
  for (table_.goTop(); !table_.eof(); table_.skip()) {
    if (table_.deleted()) continue;
    ++boards_;
    QString why;
    if (!validBoard(table_, &why)) return refuse(why);
  }
  table_.goTop();
  skipDeleted(table_);
  return true;
}

void BoardPool::close() { table_.close(); }

bool BoardPool::isOpen() const { return table_.isOpen(); }

qint64 BoardPool::remaining() const { return table_.isOpen() ? boards_ - taken_ : 0; }

bool BoardPool::allows(int copies, int cardsPerCopy, int copiesPerSheet, QWidget* owner) const {
  if (copies <= MAXCOPIES(remaining(), cardsPerCopy, copiesPerSheet)) return true;
  gui::messageBox(owner, QStringLiteral("Insufficient board configurations"),
                  QStringLiteral("There are not enough unique board configurations to produce the requested "
                                 "number of forms"),
                  gui::Icon::Warning);
  return false;
}

std::optional<Board> BoardPool::GETNEXTBOARD(const BingoSet& set, const QString& freeSpot, QWidget* owner) {
  skipDeleted(table_);
  QString why;
  if (!table_.isOpen() || table_.eof()) {
    error_ = QStringLiteral("the board pool is used up");
    gui::messageBox(owner, QStringLiteral("Board pool used up"),
                    QStringLiteral("The board pool has no boards left after %1 cards. Printing stops here, "
                                   "so that no bingo card is printed twice.")
                        .arg(taken_),
                    gui::Icon::Warning);
    return std::nullopt;
  }
  if (!validBoard(table_, &why)) {
    error_ = why;
    gui::messageBox(owner, QStringLiteral("Board pool damaged"),
                    QStringLiteral("The board pool cannot be used for printing: %1. Printing stops here.").arg(why),
                    gui::Icon::Warning);
    return std::nullopt;
  }
  Board board{};
  for (int k = 1; k <= 25; ++k) {
    if (k == FreeSpotIndex + 1) continue;
    board[size_t(k - 1)] = *set.entryOf(int(table_.number(fieldName(k))));
  }
  const QString spot = freeSpot.trimmed();
  const bool own = !spot.isEmpty() && files::exists(files::inDataFolder(QStringLiteral("assets/") + spot));
  board[FreeSpotIndex] = freeSpotEntry(own ? spot : QStringLiteral("freespot.bmp"), PoolFreeSpotSide);
  // Spent at once and on disk before the card is drawn, so it can never come back in this run.
  if (!table_.deleteRecord() || !table_.commit()) {
    // A board that cannot be marked spent would come back in a later run: it is not used.
    error_ = table_.error();
    table_.rollback();
    gui::messageBox(owner, QStringLiteral("Board pool not written"),
                    QStringLiteral("The board pool cannot be written: %1. Printing stops here, so that no bingo card "
                                   "is printed twice.")
                        .arg(error_),
                    gui::Icon::Warning);
    return std::nullopt;
  }
  table_.skip();
  skipDeleted(table_);
  ++taken_;
  return board;
}

std::optional<std::vector<Board>> BoardPool::takeForCopy(const BingoSet& set, const std::vector<QString>& freeSpots,
                                                         QWidget* owner) {
  std::vector<Board> boards;
  boards.reserve(freeSpots.size());
  for (const QString& spot : freeSpots) {
    std::optional<Board> b = GETNEXTBOARD(set, spot, owner);
    if (!b) return std::nullopt;
    boards.push_back(std::move(*b));
  }
  return boards;
}

}  // namespace bingo
