#include "db/tableclaim.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "db/lockoffsets.h"
#include "files/datafolder.h"
#include "files/plainfile.h"
#include "files/workfile.h"

namespace db {

namespace {

QString claimedPath(const QString& pathIn) {
  const QString stored = files::fromStoredName(pathIn);
  return QDir::isRelativePath(stored) ? files::inDataFolder(stored) : files::resolve(stored);
}

// Takes the lock `type` on the byte `start` (never waited for); with `test`, only asks whether
// it could be taken.
bool byteLock(int fd, short type, off_t start, bool test = false) { return files::rangeLock(fd, type, start, 1, test); }

// Nothing at the name, or nothing a copy of the program opens as a table (a link, a pipe): there
// is nobody to keep out.
bool noTableThere(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENODEV; }

QString failure(const QString& path, const QString& why) {
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

int openTableFile(const QString& path, int access, const std::function<bool(int fd)>& lock, QString& why,
                  bool& refused) {
  refused = false;
  // Another copy's renames follow one another within moments; a name that is replaced at every
  // open is given up on.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = files::openPlainAs(path, access, &why);
    if (fd < 0) return -1;
    const bool locked = lock(fd);
    const int error = errno;
    const bool named = files::namesOpenFile(path, fd);
    if (locked && named) return fd;
    ::close(fd);
    if (!named) continue;  // what was locked, or refused, is the previous file
    refused = true;
    errno = error;
    return -1;
  }
  why = QStringLiteral("another program replaces it again and again");
  errno = EAGAIN;
  return -1;
}

TableClaim::~TableClaim() { release(); }

bool TableClaim::claim(const QString& pathIn) {
  release();
  error_.clear();
  held_ = false;
  const QString path = claimedPath(pathIn);
  // A write lock needs a handle open for writing; a read-only file can only be tested.
  bool hold = true;
  const auto take = [&hold](int fd) { return byteLock(fd, F_WRLCK, lockoffsets::kOpenByte, !hold); };
  QString why;
  bool refused = false;
  fd_ = openTableFile(path, O_RDWR, take, why, refused);
  if (fd_ < 0 && !refused && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    hold = false;
    fd_ = openTableFile(path, O_RDONLY, take, why, refused);
  }
  if (refused) {
    held_ = true;
    error_ = QStringLiteral("%1 is in use by another user").arg(QDir::toNativeSeparators(path));
    return false;
  }
  if (fd_ < 0) {
    if (noTableThere(errno)) return true;
    error_ = failure(path, why);
    return false;
  }
  if (hold) byteLock(fd_, F_WRLCK, lockoffsets::kClaimByte);  // only a mark: the open byte keeps others out
  return true;
}

bool TableClaim::share(const QString& pathIn, bool additionsToo) {
  release();
  error_.clear();
  held_ = false;
  const QString path = claimedPath(pathIn);
  // The open byte as a shared open takes it; the header byte is what an append or a new memo
  // text holds while it writes.
  const auto take = [additionsToo](int fd) {
    return byteLock(fd, F_RDLCK, lockoffsets::kOpenByte) &&
           (!additionsToo || byteLock(fd, F_RDLCK, lockoffsets::kLockBase));
  };
  QString why;
  bool refused = false;
  fd_ = openTableFile(path, O_RDONLY, take, why, refused);
  if (fd_ >= 0) return true;
  const int error = errno;
  if (!refused && noTableThere(error)) return true;
  held_ = refused && (error == EAGAIN || error == EACCES);
  error_ = held_ ? QStringLiteral("%1 is in use by another user").arg(QDir::toNativeSeparators(path))
                 : failure(path, refused ? QString::fromLocal8Bit(std::strerror(error)) : why);
  return false;
}

void TableClaim::release() {
  if (fd_ >= 0) ::close(fd_);  // drops the lock with the handle
  fd_ = -1;
}

files::FileId TableClaim::claimed() const { return fd_ >= 0 ? files::fileIdOf(fd_) : files::FileId{}; }

bool claimedElsewhere(const QString& pathIn) {
  const int fd = files::openPlainAs(claimedPath(pathIn), O_RDONLY);
  if (fd < 0) return false;
  const bool claimed = !byteLock(fd, F_WRLCK, lockoffsets::kClaimByte, true);
  ::close(fd);
  return claimed;
}

}  // namespace db
