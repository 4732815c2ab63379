#pragma once

#include <QString>

namespace bingo {

// What a look at a pool table found.
struct PoolState {
  enum Kind { Ready, Missing, Unreadable, InUse };
  Kind kind = Missing;
  QString file;       // the table's file name, as the user knows it
  QString why;        // Unreadable and InUse: the reason
  qint64 boards = 0;  // Ready: the boards not yet taken

  bool ready() const { return kind == Ready; }
};

}  // namespace bingo
