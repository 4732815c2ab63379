#include "bingo/bingoset.h"

#include <QFileInfo>

#include "bingo/bsets.h"
#include "files/datafolder.h"

namespace bingo {

namespace {
// The table's name as it is spelled in the data folder.
QString tableName() { return QFileInfo(files::inDataFolder(SetsTableName)).fileName(); }
}  // namespace

bool BingoSet::GETSETS() {
  fault_.clear();
  const bool found = load_(CSETN);
  noteMissingColumns();
  return found;
}

void BingoSet::noteMissingColumns() {
  if (!fault_.isEmpty()) return;
  for (bool loaded : loaded_)
    if (!loaded) {
      fault_ = QStringLiteral("The bingo set \"%1\" is missing from the bingo sets table \"%2\"").arg(CSETN, tableName());
      return;
    }
}

bool BingoSet::load_(const QString& wanted) {
  bool result = true;
  LSETCOMPLETE = true;
  const QString name = wanted.trimmed();
  BSETS sets;
  tableMissing_ = !sets.USED();
  if (tableMissing_) {
    // The engine's report has been shown; keep what is loaded.
    if (fault_.isEmpty())
      fault_ = QStringLiteral("The bingo sets table \"%1\" cannot be opened: %2").arg(tableName(), sets.STATUS().message);
    return false;
  }
  for (int c = 1; c <= 5; ++c) {
    const QString digit = QString::number(c);
    sets.GOTOP();
    sets.LOCATE([&] {
      return sets.FIELDGET(QStringLiteral("SETN")).toString().trimmed() == name &&
             sets.FIELDGET(QStringLiteral("SETC")).toString() == digit;
    });
    if (sets.EOF_()) {
      result = false;
      continue;
    }
    // Read whole or not at all: a cut-short memo must not leave the column half blank.
    ColumnEntries column = ACOL[c - 1];
    const BingoEntry header = AHEAD[c - 1];
    const bool complete = LSETCOMPLETE;
    readError_.clear();
    GETCOL(column, sets, c);
    if (readError_.isEmpty()) {
      ACOL[c - 1] = column;
      loaded_[size_t(c - 1)] = true;
    } else {
      AHEAD[c - 1] = header;
      LSETCOMPLETE = complete;
      if (fault_.isEmpty())
        fault_ = QStringLiteral("The bingo sets table \"%1\" cannot be read: %2").arg(tableName(), readError_);
    }
  }
  sets.CLOSE();
  return result;
}

ColumnEntries& BingoSet::GETCOL(ColumnEntries& column, const BSETS& sets, int nColumn) {
  auto field = [this, &sets](const QString& name) {
    const QString value = sets.FIELDGET(name).toString();
    if (readError_.isEmpty() && !sets.TABLE().error().isEmpty()) readError_ = sets.TABLE().error();
    return value;
  };
  if (nColumn > 0 && nColumn < 6) {
    BingoEntry h;
    h.textDescriptor = field(QStringLiteral("THD"));
    h.text = field(QStringLiteral("TTH"));
    h.imageDescriptor = field(QStringLiteral("IHD"));
    h.imageFile = field(QStringLiteral("ITH"));
    AHEAD[nColumn - 1] = h;
  }
  for (int r = 1; r <= 15; ++r) {
    const QString n = QString::number(r);
    BingoEntry e;
    e.textDescriptor = field(QStringLiteral("TO") + n);
    e.text = field(QStringLiteral("TT") + n);
    e.imageDescriptor = field(QStringLiteral("IM") + n);
    e.imageFile = field(QStringLiteral("IT") + n);
    e.column = nColumn;
    e.row = r;
    column[r - 1] = e;
  }
  for (const BingoEntry& e : column)
    if (!e.usable()) LSETCOMPLETE = false;
  return column;
}

bool BingoSet::LOADLAYOUTSET(const QString& name) {
  CSETN = name.trimmed();
  fault_.clear();
  missingSetNotice_.clear();
  const bool found = load_(CSETN);
  // Without the table there is nothing to fall back on; its report has been shown.
  if (found || CSETN == Standard || tableMissing_) {
    noteMissingColumns();
    return found;
  }
  // A layout that names no set is shown in "Standard" without a word.
  if (!CSETN.isEmpty())
    missingSetNotice_ = QStringLiteral("The bingo set \"%1\" is missing or incomplete. "
                                       "The cards show the set \"Standard\" where it has no entries.")
                            .arg(CSETN);
  // Standard underneath, then the named set's own columns over it.
  load_(Standard);
  load_(CSETN);
  noteMissingColumns();
  // Describe what the cards now show.
  LSETCOMPLETE = true;
  for (const ColumnEntries& column : ACOL)
    for (const BingoEntry& e : column)
      if (!e.usable()) LSETCOMPLETE = false;
  return found;
}

bool BingoSet::CHECKCOL(int n) const {
  if (n == 0) return true;
  const BingoEntry* e = entryOf(n);
  return e && e->usable();
}

const BingoEntry* BingoSet::entryOf(int n) const {
  const int c = columnOfNumber(n);
  if (c == 0) return nullptr;
  return &ACOL[c - 1][n - 15 * (c - 1) - 1];
}

}  // namespace bingo
