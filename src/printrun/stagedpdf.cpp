#include "printrun/stagedpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/workfile.h"

namespace print {

namespace {

// Flushes a folder's entries to the disk.
void syncFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A PDF file that was written to its end closes with its end-of-file mark.
bool endsWhole(int fd) {
  constexpr qint64 kTail = 64;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size < 8) return false;
  char tail[kTail];
  const qint64 from = std::max<qint64>(0, st.st_size - kTail);
  const ssize_t n = ::pread(fd, tail, size_t(st.st_size - from), off_t(from));
  return n > 0 && QByteArray(tail, qsizetype(n)).trimmed().endsWith("%%EOF");
}

// TRUE when the file open as `fd` can grow no further: the disk is full (or the user's share of
// it, or the size the system allows a file). Asked by making room at its end, which a file about
// to be dropped can spare.
bool noRoomToGrow(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  const int why = ::posix_fallocate(fd, st.st_size, 1 << 16);
  return why == ENOSPC || why == EDQUOT || why == EFBIG;
}

QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

bool StagedPdf::begin(const QString& target) {
  reset();
  chosen_ = target;
  // A link chosen as the file is kept: the file it leads to is the one replaced.
  const QFileInfo chosen(target);
  target_ = chosen.isSymLink() && !chosen.canonicalFilePath().isEmpty() ? chosen.canonicalFilePath() : target;
  if (target_.isEmpty()) return fail(QStringLiteral("no file is named"));
  // A print killed part-way left its work file beside the PDF, where no start looks: the next
  // print into that folder takes away those nobody holds.
  files::removeDeadWorkFiles(QFileInfo(target_).absolutePath());
  return work_.create(target_, QStringLiteral("pdf")) || fail(work_.error());
}

QString StagedPdf::descriptorName() const {
  // The system's name of an open descriptor leads to its file, not to whatever has its name now.
  return fd() < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(fd());
}

bool StagedPdf::fail(const QString& why) {
  error_ = QDir::toNativeSeparators(chosen_) + QStringLiteral(": ") + why;
  struct stat st;
  keptEarlier_ = !target_.isEmpty() && ::stat(QFile::encodeName(target_).constData(), &st) == 0;
  discard();
  return false;
}

bool StagedPdf::failWrite(const QString& why) {
  if (fd() >= 0 && noRoomToGrow(fd()))
    return fail(QStringLiteral("the disk is full; make room on it and print again"));
  return fail(why);
}

bool StagedPdf::commit() {
  const int fd = work_.fd();
  if (fd < 0) return fail(QStringLiteral("nothing was written"));
  if (!endsWhole(fd)) return failWrite(QStringLiteral("the file was not written to its end"));
  if (::fsync(fd) != 0) return failWrite(sysError());
  // The file the user had keeps who may read and write it.
  struct stat earlier;
  if (::stat(QFile::encodeName(target_).constData(), &earlier) == 0) ::fchmod(fd, earlier.st_mode & 07777);
  // Only the file written goes in place: a name another party took away or made a link meanwhile
  // is never put where the user's file was.
  const QString work = work_.path();
  if (!files::namesOpenFile(work, fd))
    return fail(QStringLiteral("the file written was taken away before it was put in place"));
  if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(target_).constData()) != 0)
    return fail(sysError());
  work_.release();
  syncFolder(QFileInfo(target_).absolutePath());
  return true;
}

void StagedPdf::reset() {
  discard();
  chosen_.clear();
  target_.clear();
  error_.clear();
  keptEarlier_ = false;
}

void StagedPdf::discard() { work_.remove(); }

}  // namespace print
