#pragma once
// The board pool: ready-made bingo boards that printing uses up, so that no card repeats.
//
// "bboards.dbf" is the installed pool and is only ever copied. "boards.dbf" is the working
// copy: each card printed takes its next board and deletes it there, so the file always
// shows which boards are spent. A print holds the boards of the copies it is drawing and
// deletes them once they are drawn (a sheet at a time, one write to the disk), so a board
// is spent only once it has printed, and a print cut short leaves the rest free. It lasts
// from print to print, so that cards printed later for the same game never repeat earlier
// ones. It is made afresh from the installed pool only when there is none yet or when the
// user chooses to; this class never asks, it tells what it found (PoolState) and its caller
// asks.

#include <QString>
#include <optional>
#include <vector>

#include "bingo/bingoentry.h"
#include "db/table.h"
#include "bingo/poolstate.h"

namespace bingo {

class BingoSet;

// The board record: B1..B25 (field Bk is board entry k; B13, the free spot, holds 0) and
// SEQ, the board's place in the generator's random order.
db::Structure boardStructure();

inline const QString InstalledPoolName = QStringLiteral("bboards.dbf");
inline const QString WorkingPoolName = QStringLiteral("boards.dbf");

// The most copies one print may ask for: every card of every copy takes its own board, so
// the boards divided by the cards of one copy. A layout without cards needs no boards and
// may print one sheet, `copiesPerSheet` copies (outside 1..10 counted as 1).
int MAXCOPIES(qint64 boards, int cardsPerCopy, int copiesPerSheet);

class BoardPool {
 public:
  BoardPool();
  ~BoardPool();

  // The installed pool, checked whole; nothing is changed.
  static PoolState INSTALLED();
  // The working pool as it stands, checked whole; nothing is changed. InUse while a print
  // (on any workstation) holds it.
  static PoolState WORKING();
  // Replaces the working pool by a fresh copy of the installed pool. The state of the new
  // working pool; when the installed pool is missing or unreadable, that state (naming
  // "bboards.dbf"), InUse while someone holds the working pool (the old one is then left
  // whole), and Unwritable, naming the folder, when the data folder cannot be written.
  static PoolState REFRESH();

  // Opens the working pool (`path`, else "boards.dbf" of the data folder) for this print
  // alone and checks every board: a table without the board fields, or a board whose
  // numbers are not five different numbers of their own column, is Unreadable and nothing
  // stays open; one that can be read but not written is Unwritable. Stands on the first board
  // not yet taken.
  PoolState open(const QString& path = QString());
  void close();
  bool isOpen() const;

  // The boards not yet taken.
  qint64 remaining() const;

  // The next board, shown through `set`, with the card's free spot `freeSpot` (or
  // "freespot.bmp" when the image library folder lacks it); the board's record is
  // deleted and committed before this returns. None when the pool is spent or the board
  // turns out damaged (error() says which).
  std::optional<Board> GETNEXTBOARD(const BingoSet& set, const QString& freeSpot);

  // The boards of one printed copy: one per card, the cards in slot order, held by this
  // print (the pool stands past them) until spendHeld() marks them spent. None when the pool
  // runs out part way; the boards of this copy are then not held, and others held stay so.
  std::optional<std::vector<Board>> takeForCopy(const BingoSet& set, const std::vector<QString>& freeSpots);

  // Marks every board held spent on disk, with one flush to the disk for all of them: the
  // boards of copies that have printed. FALSE (error() says why) when that fails: they stay
  // held, the marks that were written stand, and spending again finishes the job. Boards
  // still held when the pool closes (or the program ends) stay in the pool.
  bool spendHeld();
  qint64 held() const { return qint64(held_.size()); }

  QString error() const { return error_; }

 private:
  db::Table table_;
  QString error_;
  qint64 boards_ = 0;  // boards the pool held when opened
  qint64 taken_ = 0;
  std::vector<qint64> held_;  // records of boards taken and not yet spent
  // The free spot asked for last since the pool opened, and whether the data folder has its
  // picture: every card of a print asks for the same one.
  QString spotAsked_;
  bool spotFound_ = false;

  // The next board, read and held; the pool moves past it.
  std::optional<Board> holdNext(const BingoSet& set, const QString& freeSpot);
};

// Checks one record of a board table: TRUE when each column holds five different numbers
// of its range (the centre cell aside). Otherwise `why` says which field is wrong.
bool validBoard(const db::Table& table, QString* why = nullptr);

}  // namespace bingo
