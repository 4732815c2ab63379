#include "db/tableclaim.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "db/lockoffsets.h"
#include "files/datafolder.h"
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

}  // namespace

TableClaim::~TableClaim() { release(); }

bool TableClaim::claim(const QString& pathIn) {
  release();
  error_.clear();
  held_ = false;
  const QString path = claimedPath(pathIn);
  if (!QFile::exists(path)) return true;
  const QString shown = QDir::toNativeSeparators(path);
  // A write lock needs a handle open for writing; a read-only file can only be tested.
  const QByteArray native = QFile::encodeName(path);
  bool hold = true;
  fd_ = ::open(native.constData(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    hold = false;
    fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
  }
  if (fd_ < 0) {
    error_ = QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  const bool free = byteLock(fd_, F_WRLCK, lockoffsets::kOpenByte, !hold);
  if (free && hold) byteLock(fd_, F_WRLCK, lockoffsets::kClaimByte);  // only a mark: the open byte keeps others out
  if (!free) {
    release();
    held_ = true;
    error_ = QStringLiteral("%1 is in use by another user").arg(shown);
    return false;
  }
  return true;
}

bool TableClaim::share(const QString& pathIn, bool additionsToo) {
  release();
  error_.clear();
  held_ = false;
  const QString path = claimedPath(pathIn);
  if (!QFile::exists(path)) return true;
  // A pipe in a table's place is not waited on.
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  // The open byte as a shared open takes it; the header byte is what an append or a new memo
  // text holds while it writes.
  if (!byteLock(fd_, F_RDLCK, lockoffsets::kOpenByte) ||
      (additionsToo && !byteLock(fd_, F_RDLCK, lockoffsets::kLockBase))) {
    const int why = errno;
    release();
    held_ = why == EAGAIN || why == EACCES;
    error_ = held_ ? QStringLiteral("%1 is in use by another user").arg(QDir::toNativeSeparators(path))
                   : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(why)));
    return false;
  }
  return true;
}

void TableClaim::release() {
  if (fd_ >= 0) ::close(fd_);  // drops the lock with the handle
  fd_ = -1;
}

bool claimedElsewhere(const QString& pathIn) {
  const int fd = ::open(QFile::encodeName(claimedPath(pathIn)).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool claimed = !byteLock(fd, F_WRLCK, lockoffsets::kClaimByte, true);
  ::close(fd);
  return claimed;
}

}  // namespace db
