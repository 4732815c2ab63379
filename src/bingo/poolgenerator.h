#pragma once
// The board-pool generator: builds a table of bingo boards, for the loaded set, in which no
// two boards share one of thirteen lines (five rows, five columns, two diagonals, and the
// four corners with the centre), puts them in a random order and writes them as
// "boards.dbf". The build makes the installed pool with it.

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Table;
}

namespace bingo {

class BingoSet;

// Where the generator's report goes, one line at a time; standard output when empty.
using ReportLine = std::function<void(const QString&)>;

// Works in `folder` (the data folder when empty) through its "analyze.dbf", which must
// exist with the board fields: emptied, filled, cleared of repeated lines and packed; the
// index files of the thirteen lines and "bs1.ntx" stay beside it, and the boards are copied
// in their random order to "boards.dbf". FALSE when the work table cannot be opened or
// emptied ("Could not initialize analyze database") or the pool cannot be written whole
// (the previous "boards.dbf" is kept); `failure` then holds what the caller tells the user.
// Random numbers come from the program's generator: seed it for a repeatable pool.
struct GeneratorFailure {
  QString caption;
  QString text;
};
bool ANALYZEPRINT(const BingoSet& set, const ReportLine& report = {}, const QString& folder = QString(),
                  GeneratorFailure* failure = nullptr);

// The key of one line: the five cells' numbers as two digits each, in ascending order.
QString lineKey(const int cells[5]);

// The thirteen lines in the order the generator checks them: label and the fields B1..B25
// (1-based) of the line's cells.
struct BoardLine {
  const char* label;  // "Row1", ...
  const char* total;  // "R1 - ", ...
  const char* indexFile;
  int cells[5];
};
const BoardLine (&boardLines())[13];

// One line's pass over the open work table `t`: indexes it on the line's key in
// `indexPath`, and of each group of boards with the same line keeps the first in key
// order and deletes the others, adding "Identical "<label>" on boards  - r1 - r2 ..." to
// `messages`. Returns how many boards stood in such groups.
int LINEPASS(db::Table& t, const BoardLine& line, const QString& indexPath, QStringList& messages);

}  // namespace bingo
