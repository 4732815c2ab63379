#include "bingo/boardpool.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <set>
#include <fcntl.h>
#include <unistd.h>

#include "bingo/bingoset.h"
#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "files/plainfile.h"
#include "files/workfile.h"
#include "merge/addressfiles.h"

namespace bingo {

namespace {
constexpr int PoolFreeSpotSide = 142;

// The board fields' names, made once: a print checks every board of a pool several times.
const QString& fieldName(int k) {
  static const std::array<QString, 26> names = [] {
    std::array<QString, 26> n;
    for (int i = 1; i <= 25; ++i) n[size_t(i)] = QStringLiteral("B%1").arg(i);
    return n;
  }();
  return names[size_t(k)];
}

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

// An open that failed because another print holds the table, not because it is damaged:
// the file reads, but nobody may have it to himself.
bool heldByAnother(const QString& path) {
  db::TableClaim claim;
  if (claim.claim(path)) return false;
  const int fd = files::openPlainAs(path, O_RDONLY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Opens `path` (for this handle alone when `exclusive`) and checks every board. On Ready
// `t` stays open on the first record; otherwise it is closed.
PoolState inspect(db::Table& t, const QString& path, bool exclusive) {
  PoolState s;
  s.file = QFileInfo(path).fileName();
  if (!files::exists(path)) return s;
  auto unreadable = [&](const QString& why) {
    t.close();
    s.kind = PoolState::Unreadable;
    s.why = why;
    return s;
  };
  if (!t.open(path, !exclusive, !exclusive)) {
    const QString why = t.error();
    if (t.cannotBeWritten()) {
      s.kind = PoolState::Unwritable;
      s.why = why;
      return s;
    }
    if (heldByAnother(files::resolve(path))) {
      s.kind = PoolState::InUse;
      s.why = why;
      return s;
    }
    return unreadable(why);
  }
  if (!hasBoardFields(t)) return unreadable(QStringLiteral("it has no numeric fields B1 to B25"));
  qint64 boards = 0;
  for (t.goTop(); !t.eof(); t.skip()) {
    if (t.deleted()) continue;
    ++boards;
    QString why;
    if (!validBoard(t, &why)) return unreadable(why);
  }
  if (!t.error().isEmpty()) return unreadable(t.error());
  t.goTop();
  skipDeleted(t);
  s.kind = PoolState::Ready;
  s.boards = boards;
  return s;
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
      const int field = t.fieldIndex(fieldName(k));
      const QVariant v = field >= 0 ? t.get(field) : t.get(fieldName(k));
      const double d = v.toDouble();
      const qint64 n = qint64(d);
      const qint64 low = 15 * (c - 1) + 1, high = 15 * c;
      const QString raw = t.raw(field).trimmed();
      QString wrong;
      if (raw.isEmpty() || double(n) != d || n < low || n > high)
        wrong = QStringLiteral("%1 holds \"%2\", not a number from %3 to %4").arg(fieldName(k), raw).arg(low).arg(high);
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

PoolState BoardPool::INSTALLED() {
  db::Table t;
  return inspect(t, files::inDataFolder(InstalledPoolName), false);
}

PoolState BoardPool::WORKING() {
  db::Table t;
  return inspect(t, files::inDataFolder(WorkingPoolName), false);
}

PoolState BoardPool::REFRESH() {
  db::Table installed;
  const PoolState from = inspect(installed, files::inDataFolder(InstalledPoolName), false);
  if (!from.ready()) return from;
  const QString working = files::inDataFolder(WorkingPoolName);
  PoolState s;
  s.file = QFileInfo(working).fileName();
  // Copied beside it first, as a work file, then put in its place while nobody may open it, so
  // a print starting on another workstation meanwhile cannot be left taking boards from the old
  // file; a print already holding it keeps it, whole. A refresh killed part-way leaves only a
  // work file, which the next start sweeps away.
  files::WorkFile fresh;
  bool copied = fresh.create(working, QStringLiteral("dbf"));
  s.why = fresh.error();
  // The user can act on a folder that cannot be written, not on the work file's name.
  if (const QString refusal = copied ? QString() : merge::FOLDERWRITEREFUSAL(QFileInfo(working).absolutePath());
      !refusal.isEmpty()) {
    s.kind = PoolState::Unwritable;
    s.why = refusal;
    return s;
  }
  if (copied) {
    copied = installed.copyTo(fresh);
    s.why = installed.error();
  }
  installed.close();
  // A name another took away, or made a link or a pipe, meanwhile is never put in the pool's place.
  if (copied && !fresh.stillNamed(working)) {
    copied = false;
    s.why = fresh.error();
  }
  db::TableClaim claim;
  if (!copied || !claim.claim(working)) {
    fresh.remove();
    if (copied) s.why = claim.error();
    s.kind = copied ? PoolState::InUse : PoolState::Unreadable;
    return s;
  }
  if (std::rename(QFile::encodeName(fresh.path()).constData(), QFile::encodeName(files::resolve(working)).constData()) !=
      0) {
    s.why = QStringLiteral("%1 cannot be replaced").arg(s.file);
    s.kind = PoolState::Unreadable;
    fresh.remove();
    return s;
  }
  fresh.release();
  claim.release();
  return WORKING();
}

PoolState BoardPool::open(const QString& pathIn) {
  close();
  error_.clear();
  taken_ = 0;
  boards_ = 0;
  held_.clear();
  spotAsked_.clear();
  spotFound_ = false;
  // Only this print takes boards meanwhile: another workstation's print finds it in use.
  const PoolState s = inspect(table_, pathIn.isEmpty() ? files::inDataFolder(WorkingPoolName) : pathIn, true);
  if (s.ready()) boards_ = s.boards;
  else error_ = s.why;
  return s;
}

void BoardPool::close() {
  held_.clear();
  table_.close();
}

bool BoardPool::isOpen() const { return table_.isOpen(); }

qint64 BoardPool::remaining() const { return table_.isOpen() ? boards_ - taken_ : 0; }

std::optional<Board> BoardPool::holdNext(const BingoSet& set, const QString& freeSpot) {
  if (!table_.isOpen()) {
    error_ = QStringLiteral("the board pool is not open");
    return std::nullopt;
  }
  skipDeleted(table_);
  if (table_.eof()) {
    error_ = QStringLiteral("the board pool has no boards left after %1 cards").arg(taken_);
    return std::nullopt;
  }
  QString why;
  if (!validBoard(table_, &why)) {
    error_ = why;
    return std::nullopt;
  }
  Board board{};
  for (int k = 1; k <= 25; ++k) {
    if (k == FreeSpotIndex + 1) continue;
    board[size_t(k - 1)] = *set.entryOf(int(table_.number(fieldName(k))));
  }
  const QString spot = freeSpot.trimmed();
  if (spot != spotAsked_ || spotAsked_.isEmpty()) {
    spotAsked_ = spot;
    spotFound_ = !spot.isEmpty() && files::exists(files::inDataFolder(QStringLiteral("assets/") + spot));
  }
  const bool own = spotFound_;
  board[FreeSpotIndex] = freeSpotEntry(own ? spot : QStringLiteral("freespot.bmp"), PoolFreeSpotSide);
  held_.push_back(table_.recNo());
  table_.skip();
  skipDeleted(table_);
  ++taken_;
  return board;
}

bool BoardPool::spendHeld() {
  if (held_.empty()) return true;
  if (!table_.isOpen()) {
    error_ = QStringLiteral("the board pool is not open");
    return false;
  }
  const qint64 at = table_.recNo();
  // Each mark is written as the table moves on to the next board; the commit writes the last
  // one and flushes them all to the disk at once.
  bool ok = true;
  for (size_t i = 0; i < held_.size() && ok; ++i) ok = table_.goTo(held_[i]) && table_.deleteRecord();
  if (!ok || !table_.commit()) {
    // The held boards have printed, so a mark that reached the disk is right. They stay held,
    // so that spending them again finishes the job.
    error_ = QStringLiteral("the board pool cannot be written: %1").arg(table_.error());
    table_.rollback();
    table_.goTo(at);
    return false;
  }
  held_.clear();
  return table_.goTo(at);
}

std::optional<Board> BoardPool::GETNEXTBOARD(const BingoSet& set, const QString& freeSpot) {
  // Spent at once and on disk before the card is drawn, so it can never come back. A board that
  // cannot be marked spent would come back in a later run: it is not used, and the caller is
  // told why.
  std::vector<qint64> earlier;
  earlier.swap(held_);
  std::optional<Board> board = holdNext(set, freeSpot);
  if (board && !spendHeld()) {
    // The pool stands on the board again.
    table_.goTo(held_.front());
    held_.clear();
    --taken_;
    board.reset();
  }
  held_.insert(held_.begin(), earlier.begin(), earlier.end());
  return board;
}

std::optional<std::vector<Board>> BoardPool::takeForCopy(const BingoSet& set, const std::vector<QString>& freeSpots) {
  const size_t before = held_.size();
  std::vector<Board> boards;
  boards.reserve(freeSpots.size());
  for (const QString& spot : freeSpots) {
    std::optional<Board> b = holdNext(set, spot);
    if (!b) {
      // The copy's first boards go back: the pool stands on them again.
      if (held_.size() > before) {
        table_.goTo(held_[before]);
        taken_ -= qint64(held_.size() - before);
        held_.resize(before);
      }
      return std::nullopt;
    }
    boards.push_back(std::move(*b));
  }
  return boards;
}

}  // namespace bingo
