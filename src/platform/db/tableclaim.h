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
  // TRUE when the last claim was refused because someone has the table open (or, for
  // share, is replacing it or adding to it).
  bool heldElsewhere() const { return held_; }

  // Shares `path` with its readers while its files are copied (a backup): the table and its
  // memo file then stay one state. Refused, and held meanwhile against, whoever holds the table
  // exclusively (a restore replacing it) and whoever is adding a record or a memo text; a
  // record rewritten in place may still land, as it never points past what the memo file
  // holds. Like claim, it never reads the file, and a missing file is shared at once. Without
  // `additionsToo` only the exclusive holders are kept out: a share held for longer than a copy.
  bool share(const QString& path, bool additionsToo = true);

 private:
  int fd_ = -1;
  QString error_;
  bool held_ = false;
};

// TRUE when another holds a claim on the table `path` (a restore, the start's update of the
// layouts or a bingo pool's refresh is replacing it): what a refused open tells the user.
bool claimedElsewhere(const QString& path);

}  // namespace db
