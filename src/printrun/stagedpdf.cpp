#include "printrun/stagedpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "files/workfile.h"

namespace print {

namespace {

// Flushes what `path` (a file, or a folder's entries) holds to the disk.
bool syncPath(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A PDF file that was written to its end closes with its end-of-file mark.
bool endsWhole(QFile& f) {
  constexpr qint64 kTail = 64;
  if (f.size() < 8 || !f.seek(std::max<qint64>(0, f.size() - kTail))) return false;
  return f.read(kTail).trimmed().endsWith("%%EOF");
}

QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

QString StagedPdf::begin(const QString& target) {
  reset();
  chosen_ = target;
  // A link chosen as the file is kept: the file it leads to is the one replaced.
  const QFileInfo chosen(target);
  target_ = chosen.isSymLink() && !chosen.canonicalFilePath().isEmpty() ? chosen.canonicalFilePath() : target;
  if (target_.isEmpty()) return {};
  // A print killed part-way left its work file beside the PDF, where no start looks: the next
  // print into that folder takes away those nobody holds.
  files::removeDeadWorkFiles(QFileInfo(target_).absolutePath());
  // Where it cannot be made, the job's own open of that name says why.
  work_.create(target_, QStringLiteral("pdf"));
  return work_.path();
}

bool StagedPdf::fail(const QString& why) {
  error_ = QDir::toNativeSeparators(chosen_) + QStringLiteral(": ") + why;
  discard();
  return false;
}

bool StagedPdf::commit() {
  if (work_.path().isEmpty()) return fail(QStringLiteral("nothing was written"));
  const QString work = work_.path();
  {
    QFile f(work);
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    if (!endsWhole(f)) return fail(QStringLiteral("the file was not written to its end"));
  }
  if (!syncPath(work, O_RDONLY)) return fail(sysError());
  // The file the user had keeps who may read and write it.
  if (QFileInfo::exists(target_)) QFile::setPermissions(work, QFile::permissions(target_));
  if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(target_).constData()) != 0)
    return fail(sysError());
  work_.release();
  syncPath(QFileInfo(target_).absolutePath(), O_RDONLY | O_DIRECTORY);
  return true;
}

void StagedPdf::reset() {
  discard();
  chosen_.clear();
  target_.clear();
  error_.clear();
}

void StagedPdf::discard() { work_.remove(); }

}  // namespace print
