#pragma once

#include <QString>

namespace bingo {

// What a look at a pool table found.
struct PoolState {
  // Unwritable: it reads, but no board taken could be marked spent (its folder or the file
  // cannot be written); a fresh pool cannot mend that.
  enum Kind { Ready, Missing, Unreadable, InUse, Unwritable };
  Kind kind = Missing;
  QString file;       // the table's file name, as the user knows it
  QString why;        // Unreadable, InUse and Unwritable: the reason
  qint64 boards = 0;  // Ready: the boards not yet taken

  bool ready() const { return kind == Ready; }
};

}  // namespace bingo
