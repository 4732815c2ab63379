#pragma once
// The loaded bingo display set: the five headers and 75 number entries every card of a
// bingo layout is shown through.

#include <QString>
#include <array>

#include "bingo/bingoentry.h"

class QWidget;

namespace bingo {

class BSETS;

class BingoSet {
 public:
  inline static const QString Standard = QStringLiteral("Standard");

  QString CSETN = Standard;            // the set to show
  HeaderEntries AHEAD;                 // header of column c at c-1
  std::array<ColumnEntries, 5> ACOL;   // number entries of column c at c-1
  bool LSETCOMPLETE = true;            // every number entry the last load found is usable
  bool LSETCHANGE = false;             // nothing sets it; the print dialog reads it

  // Loads the set CSETN names (trimmed, matched exactly, letter case significant) from
  // "BSETS.DBF": each column found replaces its header and entries, a column not found
  // keeps what it held. TRUE when all five columns were found. No message.
  bool GETSETS();
  // Fills `column` (and AHEAD for column 1..5) from the record `sets` stands on; clears
  // LSETCOMPLETE when an entry is not usable.
  ColumnEntries& GETCOL(ColumnEntries& column, const BSETS& sets, int nColumn);

  // A layout's set: CSETN := `name` trimmed and GETSETS. When the set is missing or lacks
  // columns (and the table itself could be read), the user is told and the columns it lacks come from "Standard" (not from
  // whatever set was loaded before). CSETN keeps the layout's name, so saving the layout
  // keeps it. Returns GETSETS's answer for the named set.
  bool LOADLAYOUTSET(const QString& name, QWidget* owner);

  // Whether number n can be shown: 0 (the free spot) TRUE; 1..75 when its entry is
  // usable; anything else FALSE.
  bool CHECKCOL(int n) const;

  // The entry of number n (1..75); nullptr outside that range.
  const BingoEntry* entryOf(int n) const;

 private:
  bool load_(const QString& name);
  bool tableMissing_ = false;  // the last load could not open the table
};

}  // namespace bingo
