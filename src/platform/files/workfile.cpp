#include "files/workfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <utility>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/datafolder.h"
#include "files/plainfile.h"

namespace files {

namespace {

// The byte a writer locks: beyond every range the table engine locks, so a work file renamed
// into place as a table keeps nobody out of it in the moment before its writer lets go.
constexpr off_t kHeldByte = 4000000000LL;

bool lockHeld(int fd, short type) { return rangeLock(fd, type, kHeldByte); }

// True when `path` still names the file open as `fd`.
bool namesFile(int fd, const QByteArray& path) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

QString sysError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

std::function<void(const QString&)>& madeHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

}  // namespace

void setWorkFileMadeHook(std::function<void(const QString& path)> hook) { madeHook() = std::move(hook); }

bool WorkFile::create(const QString& path, const QString& ext, const QString& companionExt) {
  static std::atomic<int> counter{0};
  remove();
  error_.clear();
  const QFileInfo fi(path);
  // Another copy may use the same number (its process number in another PID namespace or on
  // another computer), and a killed run may have left a name behind: such names are passed over.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const QString stem = fi.absolutePath() + QStringLiteral("/.stn%1-%2-%3.")
                                                 .arg(QCoreApplication::applicationPid())
                                                 .arg(++counter)
                                                 .arg(fi.completeBaseName());
    if (!open(main_, stem + ext)) {
      const int why = errno;
      if (why == EEXIST) continue;
      error_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(main_.path), sysError(why));
      return false;
    }
    if (companionExt.isEmpty()) return made();
    if (open(companion_, stem + companionExt)) return made();
    const int why = errno;
    drop(main_, true);
    if (why == EEXIST) continue;
    error_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(companion_.path), sysError(why));
    return false;
  }
  error_ = QStringLiteral("%1: no free name for a work file").arg(QDir::toNativeSeparators(path));
  main_.path.clear();  // the last name tried is another's
  return false;
}

bool WorkFile::made() {
  if (madeHook()) {
    madeHook()(main_.path);
    if (!companion_.path.isEmpty()) madeHook()(companion_.path);
  }
  return true;
}

// Creates `name` new and takes its lock. FALSE with errno EEXIST when the name is taken, or
// when the file was taken away between its creation and the lock (a start's sweep may find it
// in that moment): the caller tries another name.
bool WorkFile::open(Held& h, const QString& name) {
  h.path = name;
  h.fd = createHeld(name);
  return h.fd >= 0;
}

int createHeld(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return -1;
  // A file system that has no such locks cannot tell anyone this file is held; the sweep, which
  // cannot lock it either, leaves it alone.
  const bool held = lockHeld(fd, F_WRLCK);
  if ((!held && (errno == EAGAIN || errno == EACCES)) || !namesFile(fd, native)) {
    ::close(fd);  // the sweep holds it and removes it, or has
    errno = EEXIST;
    return -1;
  }
  return fd;
}

// A descriptor open for writing takes the hold that keeps every other out; one open only for
// reading (a file we may not write) can take only a shared one, which keeps writers out.
static short holdType(int fd) { return (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK; }

bool holdOpenFile(int fd) { return lockHeld(fd, holdType(fd)); }

bool heldByAnother(int fd) {
  const short type = holdType(fd);
  if (!lockHeld(fd, type)) return errno == EAGAIN || errno == EACCES;
  if (type == F_WRLCK) return false;
  // Only a shared hold could be taken, which another's shared hold (a holder that may only
  // read the file) does not keep out: that one is asked after as well.
  return !rangeLock(fd, F_WRLCK, kHeldByte, 1, true);
}

bool rangeLock(int fd, short type, off_t start, off_t len, bool test) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  if (!test) return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
  return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
}

bool namesOpenFile(const QString& path, int fd) { return namesFile(fd, QFile::encodeName(path)); }

bool renameNoReplace(const QString& from, const QString& to) {
  const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(a.constData(), b.constData()) != 0) return false;
  ::unlink(a.constData());
  return true;
}

void WorkFile::drop(Held& h, bool unlink) {
  if (h.fd >= 0) {
    const QByteArray native = QFile::encodeName(h.path);
    // Only while the name is still this file's: once renamed into place, the name may be
    // another copy's work file.
    if (unlink && namesFile(h.fd, native)) ::unlink(native.constData());
    ::close(h.fd);
  }
  h.fd = -1;
  h.path.clear();
}

void WorkFile::remove() {
  drop(companion_, true);
  drop(main_, true);
}

void WorkFile::release() {
  drop(companion_, false);
  drop(main_, false);
}

bool WorkFile::stillNamed(const QString& target) {
  if (main_.fd >= 0 && namesOpenFile(main_.path, main_.fd) &&
      (companion_.fd < 0 || namesOpenFile(companion_.path, companion_.fd)))
    return true;
  error_ = QStringLiteral("%1 was not written: its new file was taken away while it was written")
               .arg(QDir::toNativeSeparators(target));
  return false;
}

void WorkFile::releaseOpen(int& fd, int& companionFd) {
  // Open as a file of the user's now: its writer's hold would keep a start's sweep and a set
  // away from it for as long as it is open.
  for (Held* h : {&main_, &companion_})
    if (h->fd >= 0) lockHeld(h->fd, F_UNLCK);
  fd = main_.fd;
  companionFd = companion_.fd;
  main_ = {};
  companion_ = {};
}

bool isWorkFileName(const QString& name) {
  static const QRegularExpression workName(QStringLiteral("^\\.stn\\d+-\\d+-"));
  return workName.match(name).hasMatch();
}

bool removeUnheld(const QString& path) {
  // A descriptor of its own: its hold, taken or refused, and its closing leave every other
  // holder's as it is. A holder that may only read the file keeps it as well as a writer.
  const int fd = openToHold(path);
  if (fd < 0) return false;
  const bool removed =
      !heldByAnother(fd) && namesOpenFile(path, fd) && ::unlink(QFile::encodeName(path).constData()) == 0;
  ::close(fd);
  return removed;
}

QStringList removeDeadWorkFiles(const QString& folder) {
  QStringList removed;
  for (const QString& name : entryNames(folder))
    if (isWorkFileName(name) && removeUnheld(QDir(folder).filePath(name))) removed << name;
  return removed;
}

}  // namespace files
