#pragma once

#include <QString>

namespace db {

// A write the engine is about to make, as the write-fault seam of the table sees it.
enum class WriteKind {
  Field,   // a value stored into the record buffer (`field` names it)
  Memo,    // a memo text written to the memo file (`field` names its field)
  Record,  // the record written to the table file
  Header,  // the record count or the memo file's next free block
  Sync,    // a commit's flush to the disk
};
struct WriteAttempt {
  WriteKind kind;
  QString file;   // the table or memo file
  QString field;  // for Field and Memo
};

}  // namespace db
