#pragma once
// Exclusive use of a table file without reading it.
//
// Replacing a table's files (a restore) must not happen under another user: whoever
// has the table open would go on writing into the file that is replaced and lose every
// write. A claim takes the same exclusive open lock as an exclusive Table::open, so it
// is refused while any handle, in this process or another, has the table open, and it
// keeps new opens out while it is held. Unlike an open it never reads the file, so a
// damaged table can still be claimed and replaced.

#include <QString>

namespace db {

class TableClaim {
 public:
  TableClaim() = default;
  ~TableClaim();  // releases
  TableClaim(const TableClaim&) = delete;
  TableClaim& operator=(const TableClaim&) = delete;

  // Claims `path` (resolved case-insensitively; a relative name is the data folder's).
  // A missing file is claimed at once: there is nobody to keep out. False with error()
  // filled when someone has the table open or the file cannot be opened.
  bool claim(const QString& path);
  void release();
  QString error() const { return error_; }
  // TRUE when the last claim was refused because someone has the table open.
  bool heldElsewhere() const { return held_; }

 private:
  int fd_ = -1;
  QString error_;
  bool held_ = false;
};

}  // namespace db
