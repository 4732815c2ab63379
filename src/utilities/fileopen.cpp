#include "utilities/fileopen.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utilities/doserror.h"

namespace utilities {

namespace {

int refusalOf(mode_t mode) {
  if (S_ISDIR(mode)) return kFolderCode;
  if (S_ISFIFO(mode) || S_ISSOCK(mode)) return kNotAFileCode;
  return 0;
}

bool isFolder(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int refusalByType(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return refusalOf(st.st_mode);
}

int openNamedFile(const QString& path, int flags, mode_t mode, int* code) {
  *code = refusalByType(path);
  if (*code != 0) return -1;
  // O_NONBLOCK still, for a pipe put in the file's place after the look above.
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    const int err = errno;
    // The system says "not found" for the file and for a folder on its way alike.
    if (err == ENOENT) *code = isFolder(QFileInfo(path).absolutePath()) ? 2 : 3;
    else if (err == ENXIO) *code = kNotAFileCode;  // a pipe no one reads
    else *code = dosErrorFromErrno(err);
    return -1;
  }
  struct stat st {};
  *code = ::fstat(fd, &st) != 0 ? dosErrorFromErrno(errno) : refusalOf(st.st_mode);
  if (*code != 0) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace utilities
