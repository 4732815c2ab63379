#include "bingo/bingoset.h"

#include "bingo/bsets.h"
#include "gui/ask.h"

namespace bingo {

bool BingoSet::GETSETS() { return load_(CSETN); }

bool BingoSet::load_(const QString& wanted) {
  bool result = true;
  LSETCOMPLETE = true;
  const QString name = wanted.trimmed();
  BSETS sets;
  tableMissing_ = !sets.USED();
  if (tableMissing_) return false;  // the engine's report has been shown; keep what is loaded
  for (int c = 1; c <= 5; ++c) {
    const QString digit = QString::number(c);
    sets.GOTOP();
    sets.LOCATE([&] {
      return sets.FIELDGET(QStringLiteral("SETN")).toString().trimmed() == name &&
             sets.FIELDGET(QStringLiteral("SETC")).toString() == digit;
    });
    if (sets.EOF_())
      result = false;
    else
      GETCOL(ACOL[c - 1], sets, c);
  }
  sets.CLOSE();
  return result;
}

ColumnEntries& BingoSet::GETCOL(ColumnEntries& column, const BSETS& sets, int nColumn) {
  auto field = [&sets](const QString& name) { return sets.FIELDGET(name).toString(); };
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

bool BingoSet::LOADLAYOUTSET(const QString& name, QWidget* owner) {
  CSETN = name.trimmed();
  const bool found = GETSETS();
  // Without the table there is nothing to fall back on; its report has been shown.
  if (found || CSETN == Standard || tableMissing_) return found;
  // A layout that names no set is shown in "Standard" without a word.
  if (!CSETN.isEmpty())
    gui::messageBox(owner, QStringLiteral("Bingo set missing"),
                    QStringLiteral("The bingo set \"%1\" is missing or incomplete. "
                                   "The cards show the set \"Standard\" where it has no entries.")
                        .arg(CSETN),
                    gui::Icon::Warning);
  // Standard underneath, then the named set's own columns over it.
  load_(Standard);
  load_(CSETN);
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
