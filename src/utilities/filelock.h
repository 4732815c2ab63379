#pragma once
// FileLock: an exclusive lock on a file itself, held while the object lives, for one
// read-change-replace of a file that is replaced by a rename. Nothing is left beside the
// file: a lock won on a name that was replaced meanwhile is given up and taken again on
// the new file, and a file the lock had to create is removed again when nothing was
// written into it.

#include <QString>

namespace utilities {

class FileLock {
 public:
  explicit FileLock(const QString& file);  // waits for the lock
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool ok() const { return fd_ >= 0; }
  // The locked file, open for reading: the content this lock guards.
  int descriptor() const { return fd_; }

 private:
  QString file_;
  int fd_ = -1;
  bool created_ = false;
};

}  // namespace utilities
