#pragma once
// The board-pool generator: builds a table of bingo boards, for the loaded set, in which no
// two boards share one of thirteen lines (five rows, five columns, two diagonals, and the
// four corners with the centre), puts them in a random order and writes them as
// "boards.dbf". The build makes the installed pool with it.

#include <QString>
#include <QStringList>
#include <functional>
#include "bingo/boardline.h"
#include "bingo/generatorfailure.h"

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
bool ANALYZEPRINT(const BingoSet& set, const ReportLine& report = {}, const QString& folder = QString(),
                  GeneratorFailure* failure = nullptr);

// The key of one line: the five cells' numbers as two digits each, in ascending order.
QString lineKey(const int cells[5]);

// One line's pass over the open work table `t`: indexes it on the line's key in
// `indexPath`, and of each group of boards with the same line keeps the first in key
// order and deletes the others, adding "Identical "<label>" on boards  - r1 - r2 ..." to
// `messages`. Returns how many boards stood in such groups.
int LINEPASS(db::Table& t, const BoardLine& line, const QString& indexPath, QStringList& messages);

}  // namespace bingo
