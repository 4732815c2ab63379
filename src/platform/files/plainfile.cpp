/*
 * Opens, reads, checksums, clears and identifies the program's own files by name without following
 * a link or blocking on a pipe or device. openPlainAs() is the one opening path: an lstat screens
 * out what is no regular file, open() with O_NOFOLLOW and O_NONBLOCK covers a swap made after that
 * check, and fstat confirms what was opened. The readers pull a fixed byte count with pread
 * through readBounded(). clearName() and makeNew() use the work-file locks of workfile.h to leave
 * alone a name that another running copy holds.
 */
#include "files/plainfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "files/workfile.h"

namespace files {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }
QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }
QString systemReason(int error = errno) { return QString::fromLocal8Bit(std::strerror(error)); }

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

qint64 nanoseconds(const statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

FileId idFrom(const struct statx& st) {
  FileId id;
  // Anything but a regular file keeps size -1, so the id is not valid() and equals no other id.
  if (!S_ISREG(st.stx_mode)) return id;
  id.dev = makedev(st.stx_dev_major, st.stx_dev_minor);
  id.ino = st.stx_ino;
  id.size = qint64(st.stx_size);
  id.changed = nanoseconds(st.stx_mtime);
  id.born = (st.stx_mask & STATX_BTIME) ? nanoseconds(st.stx_btime) : 0;
  id.touched = nanoseconds(st.stx_ctime);
  return id;
}

constexpr unsigned kIdMask = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;

}  // namespace

FileKind fileKind(const QString& path) {
  struct stat st {};
  if (::lstat(native(path).constData(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
  return S_ISREG(st.st_mode) ? FileKind::Plain : S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
}

int openPlainAs(const QString& path, int access, QString* why, struct stat* st) {
  auto fail = [why](int error, const QString& reason) {
    if (why) *why = reason;
    errno = error;
    return -1;
  };
  // What is plainly no file is not opened at all: a device may act on an open alone.
  struct stat own {};
  if (::lstat(native(path).constData(), &own) == 0 && !S_ISREG(own.st_mode))
    return S_ISLNK(own.st_mode) ? fail(ELOOP, QStringLiteral("it is a link, not a file"))
                                : fail(ENODEV, QStringLiteral("it is not a plain file"));
  // O_NOFOLLOW refuses a link put there after the lstat, and O_NONBLOCK keeps a pipe swapped in
  // from blocking the open; the fstat below then rejects it.
  const int fd = ::open(native(path).constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return fail(error, error == ELOOP ? QStringLiteral("it is a link, not a file") : systemReason(error));
  }
  if (::fstat(fd, &own) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(error, systemReason(error));
  }
  if (!S_ISREG(own.st_mode)) {
    ::close(fd);
    return fail(ENODEV, QStringLiteral("it is not a plain file"));
  }
  if (st) *st = own;
  return fd;
}

int openPlain(const QString& path, QString* why, struct stat* st) {
  QString reason;
  const int fd = openPlainAs(path, O_RDONLY, &reason, st);
  if (fd < 0 && why)
    *why = errno == ELOOP || errno == ENODEV ? reason : QStringLiteral("it cannot be read: ") + reason;
  return fd;
}

int openToHold(const QString& path) {
  int fd = openPlainAs(path, O_RDWR);
  // Only refusals of writing fall back to read-only, and that descriptor can take only a shared
  // hold.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
    fd = openPlainAs(path, O_RDONLY);
  return fd;
}

bool readBounded(int fd, qint64 size, const std::function<bool(const char*, qint64)>& take, QString* why) {
  char buffer[1 << 16];
  for (qint64 at = 0; at < size;) {
    // Each pread asks for at most 64 KiB at its own offset: for a size of 100000 it reads 65536,
    // then 34464.
    const ssize_t n = ::pread(fd, buffer, size_t(std::min<qint64>(qint64(sizeof buffer), size - at)), off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (why)
        *why = n < 0 ? QStringLiteral("it cannot be read: ") + systemReason()
                     : QStringLiteral("it became shorter while it was read: another program changed it");
      return false;
    }
    if (!take(buffer, n)) return false;
    at += n;
  }
  return true;
}

bool readOwnFd(int fd, qint64 limit, QByteArray& bytes, QString* why, bool* cut) {
  if (cut) *cut = false;
  struct stat st {};
  QString reason;
  if (::fstat(fd, &st) != 0) reason = QStringLiteral("it cannot be read: ") + systemReason();
  else if (st.st_size > limit && !cut) reason = QStringLiteral("it is far larger than one Stationcraft writes");
  else {
    const qint64 size = std::min<qint64>(st.st_size, limit);
    bytes.clear();
    bytes.reserve(size);
    if (readBounded(
            fd, size,
            [&bytes](const char* b, qint64 n) {
              bytes.append(b, n);
              return true;
            },
            &reason) &&
        cut)
      *cut = st.st_size > limit;
  }
  // On a refusal or an fstat failure `bytes` keeps what it held, and `cut` is set only after a
  // complete read.
  if (!reason.isEmpty() && why) *why = reason;
  return reason.isEmpty();
}

bool readOwnFile(const QString& path, qint64 limit, QByteArray& bytes, QString* why, bool* cut) {
  if (cut) *cut = false;
  int fd = openPlain(path, why);
  if (fd < 0) return false;
  const bool read = readOwnFd(fd, limit, bytes, why, cut);
  closeFd(fd);
  return read;
}

bool checksumOf(int fd, qint64 size, QByteArray& sum) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  const bool read = readBounded(
      fd, size,
      [&hash](const char* bytes, qint64 n) {
        hash.addData(QByteArrayView(bytes, n));
        return true;
      },
      nullptr);
  if (read) sum = hash.result().toHex();
  return read;
}

bool fileChecksum(const QString& path, qint64& size, QByteArray& sum) {
  struct stat st {};
  int fd = openPlain(path, nullptr, &st);
  if (fd < 0) return false;
  // The size is the one fstat gave at open, so bytes appended later are not hashed, and `size` is
  // set only on success.
  const bool read = checksumOf(fd, st.st_size, sum);
  closeFd(fd);
  if (read) size = st.st_size;
  return read;
}

bool clearName(const QString& path, QString& why) {
  struct stat st {};
  if (::lstat(native(path).constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (S_ISDIR(st.st_mode)) {
    why = QStringLiteral("a folder has the name %1").arg(nameOf(path));
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    int fd = openToHold(path);
    if (fd < 0) return true;  // changed meanwhile: the next try sees what is there now
    const bool held = heldByAnother(fd);
    // A name that no longer names the opened file counts as gone, so the caller's next creation
    // try meets whatever is there now.
    const bool gone = held || !namesOpenFile(path, fd) || ::unlink(native(path).constData()) == 0;
    const int error = errno;
    closeFd(fd);
    if (held) why = QStringLiteral("another copy of Stationcraft is writing %1").arg(nameOf(path));
    else if (!gone) why = QStringLiteral("%1 cannot be removed: %2").arg(nameOf(path), systemReason(error));
    return !held && gone;
  }
  // A link, pipe or device is unlinked by its name; unlink never touches what a link leads to.
  if (::unlink(native(path).constData()) == 0 || errno == ENOENT) return true;
  why = QStringLiteral("%1 cannot be removed: %2").arg(nameOf(path), systemReason());
  return false;
}

int makeNew(const QString& path, QString& why) {
  // Each EEXIST clears the name and tries again, at most 100 times, for a name that something
  // keeps recreating.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = createHeld(path);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      why = QStringLiteral("it cannot be written: ") + systemReason();
      return -1;
    }
    if (!clearName(path, why)) return -1;
  }
  why = QStringLiteral("%1 cannot be made: another program keeps taking its name").arg(nameOf(path));
  return -1;
}

bool holdFor(int fd) {
  // 50 tries 10 ms apart wait about half a second before giving up.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (holdOpenFile(fd)) return true;
    if (errno != EAGAIN && errno != EACCES) return true;  // no such locks here: nobody can be told
    ::usleep(10000);
  }
  return false;
}

FileId fileIdOf(int fd) {
  struct statx st {};
  // An empty path with AT_EMPTY_PATH asks about the descriptor itself.
  if (::statx(fd, "", AT_EMPTY_PATH, kIdMask, &st) != 0) return {};
  return idFrom(st);
}

FileId fileIdAt(const QString& path) {
  struct statx st {};
  // AT_SYMLINK_NOFOLLOW describes a link itself, which idFrom turns into an invalid id.
  if (::statx(AT_FDCWD, native(path).constData(), AT_SYMLINK_NOFOLLOW, kIdMask, &st) != 0) return {};
  return idFrom(st);
}

bool operator==(const FileId& a, const FileId& b) {
  return a.valid() && b.valid() && a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.changed == b.changed &&
         a.born == b.born;
}

bool untouched(const FileId& checked, const FileId& now) { return checked == now && checked.touched == now.touched; }

bool isFile(const QString& path, const FileId& id) { return fileIdAt(path) == id; }

}  // namespace files
