#pragma once
// The loaded bingo display set: the five headers and 75 number entries every card of a
// bingo layout is shown through.

#include <QString>
#include <array>

#include "bingo/bingoentry.h"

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
  // columns (and the table itself could be read), the columns it lacks come from "Standard"
  // (not from whatever set was loaded before) and missingSetNotice() says so. CSETN keeps the
  // layout's name, so saving the layout keeps it. Returns GETSETS's answer for the named set.
  bool LOADLAYOUTSET(const QString& name);
  // What the user is to be told after LOADLAYOUTSET: the set named is missing or incomplete
  // and "Standard" fills in. Empty when the set was found, the layout names none, or the
  // table could not be read.
  const QString& missingSetNotice() const { return missingSetNotice_; }

  // Why the cards cannot show this set, naming the file: the table could not be opened or
  // read (a damaged memo, say), or a column was never found. Empty when they can. A column
  // whose record cannot be read whole keeps what it held.
  const QString& fault() const { return fault_; }
  // The last load could not open the table (the engine has reported it).
  bool tableMissing() const { return tableMissing_; }

  // Whether number n can be shown: 0 (the free spot) TRUE; 1..75 when its entry is
  // usable; anything else FALSE.
  bool CHECKCOL(int n) const;

  // The entry of number n (1..75); nullptr outside that range.
  const BingoEntry* entryOf(int n) const;

 private:
  bool load_(const QString& name);
  // After a load: a column never found is a fault too.
  void noteMissingColumns();
  bool tableMissing_ = false;  // the last load could not open the table
  QString fault_;
  QString missingSetNotice_;
  QString readError_;                 // the first field the current GETCOL could not read
  std::array<bool, 5> loaded_{};      // the column has been read at some load
};

}  // namespace bingo
