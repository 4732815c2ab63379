#pragma once
// Exclusive use of a table file without reading it.
//
// Replacing a table's files (a restore) must not happen under another user: whoever
// has the table open would go on writing into the file that is replaced and lose every
// write. A claim takes the same exclusive open lock as an exclusive Table::open, so it
// is refused while any handle, in this process or another, has the table open, and it
// keeps new opens out while it is held. Unlike an open it never reads the file, so a
// damaged table can still be claimed and replaced.
//
// A table's files are replaced by renames, one file after another, and are claimed as one from
// the first of them to the last: the table file in place and the new one, before it takes the
// name. An open locks the table file before it opens the memo file, so while the claims hold no
// copy of the program opens a table beside a memo file of another moment.

#include <QString>
#include <functional>

#include "files/fileid.h"

namespace db {

class TableClaim {
 public:
  TableClaim() = default;
  ~TableClaim();  // releases
  TableClaim(const TableClaim&) = delete;
  TableClaim& operator=(const TableClaim&) = delete;

  // Claims `path` (resolved case-insensitively; a relative name is the data folder's).
  // A missing file is claimed at once: there is nobody to keep out; so is a link or a pipe
  // in its place, which no copy of the program opens as a table. False with error() filled
  // when someone has the table open or the file cannot be opened.
  bool claim(const QString& path);
  void release();
  QString error() const { return error_; }
  // TRUE when the last claim was refused because someone has the table open (or, for
  // share, is replacing it or adding to it).
  bool heldElsewhere() const { return held_; }
  // The file the claim holds, as it is now; not valid() when it holds none.
  files::FileId claimed() const;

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

// How the engine opens a table file by its name, `path` itself: with `access` (O_RDONLY or
// O_RDWR) through files::openPlainAs, never through a link nor waiting on a pipe, and only a
// plain file; then `lock` is taken on it before a byte is read. A table replaced between the
// open and the lock (another renamed a new file onto the name) is let go and the name opened
// again, so the file locked is the one the name holds and its memo file, opened after, is of
// the same moment. The descriptor; -1 with `refused` when `lock` could not be had, otherwise
// with errno and `why` saying why it cannot be opened.
int openTableFile(const QString& path, int access, const std::function<bool(int fd)>& lock, QString& why,
                  bool& refused);

}  // namespace db
