/*
 * Takes an exclusive flock on a file, creating the file if absent, and holds the lock for the
 * object's life. The destructor removes the file if this lock created it and it is still empty and
 * still the same file.
 */
#include "utilities/filelock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utilities {

namespace {
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
}  // namespace

FileLock::FileLock(const QString& file) : file_(file) {
  const QByteArray name = QFile::encodeName(file);
  // Retries while the file is removed or replaced between open and lock. After 1000 attempts, no
  // lock is held.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    bool created = false;
    int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      created = fd >= 0;
      if (fd < 0 && errno == EEXIST) continue;  // another writer made it first
    }
    if (fd < 0) return;
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd);
        return;
      }
    }
    struct stat held {}, named {};
    // The lock counts only if the descriptor and the name still refer to the same inode; otherwise
    // the file was unlinked or replaced while waiting.
    if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(held, named)) {
      fd_ = fd;
      created_ = created;
      return;
    }
    ::close(fd);  // replaced while we waited: lock the file that is there now
  }
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  struct stat held {}, named {};
  const QByteArray name = QFile::encodeName(file_);
  if (created_ && ::fstat(fd_, &held) == 0 && held.st_size == 0 && ::stat(name.constData(), &named) == 0 &&
      sameFile(held, named))
    ::unlink(name.constData());
  ::close(fd_);
}

}  // namespace utilities
