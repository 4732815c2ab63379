/*
 * Wraps one stored path, its backslashes made separators at construction, and answers questions
 * about the file it names by resolving that path case-insensitively on each call. The date, time,
 * size and copy first ask FIND(), so a missing file gives an empty, invalid or -1 answer or a
 * failed copy. COPY() hands the copying to copyFileReplacing(), which writes through a QSaveFile
 * and commits only a complete copy.
 */
#include "files/filespec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "files/datafolder.h"

namespace files {

FILESPEC::FILESPEC(const QString& path) : path_(fromStoredName(path)) {}

bool FILESPEC::FIND() const { return !path_.isEmpty() && exists(path_); }

QString FILESPEC::FULLPATH() const {
  if (path_.isEmpty()) return {};
  return QFileInfo(resolve(path_)).absoluteFilePath();
}

// completeBaseName keeps all but the last suffix: "a.tar.gz" gives "a.tar", and EXTENSION() gives
// ".gz".
QString FILESPEC::FILENAME() const { return QFileInfo(path_).completeBaseName(); }

QString FILESPEC::EXTENSION() const {
  const QString s = QFileInfo(path_).suffix();
  return s.isEmpty() ? QString() : "." + s;
}

QString FILESPEC::PATH() const {
  // Built from FULLPATH(), so the folder is spelled as it exists on disk.
  QString p = QFileInfo(FULLPATH()).absolutePath();
  if (!p.endsWith('/')) p += '/';
  return p;
}

bool FILESPEC::COPY(const QString& target) const {
  if (!FIND()) return false;
  QString t = fromStoredName(target);
  // An existing folder as target takes the source's file name as it is spelled on disk.
  if (QFileInfo(t).isDir()) t = QDir(t).filePath(QFileInfo(FULLPATH()).fileName());
  return copyFileReplacing(FULLPATH(), t);
}

QDate FILESPEC::DATECHANGED() const {
  if (!FIND()) return {};
  return QFileInfo(FULLPATH()).lastModified().date();
}

QString FILESPEC::TIMECHANGED() const {
  if (!FIND()) return {};
  return QFileInfo(FULLPATH()).lastModified().time().toString(QStringLiteral("HH:mm:ss"));
}

qint64 FILESPEC::SIZE() const { return FIND() ? QFileInfo(FULLPATH()).size() : -1; }

bool copyFileReplacing(const QString& source, const QString& target, QString* why) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("it cannot be read: ") + in.errorString());
  // Unbuffered, so a write that fails says why at once: a full disk first takes part of a
  // write without a word, and only the write of the rest gives the system's reason.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(QStringLiteral("it cannot be written: ") + out.errorString());
  char buf[1 << 16];
  for (;;) {
    const qint64 n = in.read(buf, sizeof buf);
    if (n < 0) {
      out.cancelWriting();
      return fail(QStringLiteral("it cannot be read: ") + in.errorString());
    }
    if (n == 0) break;
    // write() may take fewer bytes than asked; the loop goes on from where it stopped, and a zero
    // or negative count ends the copy with the system's reason.
    for (qint64 done = 0; done < n;) {
      const qint64 w = out.write(buf + done, n - done);
      if (w <= 0) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return fail(QStringLiteral("it cannot be written: ") + reason);
      }
      done += w;
    }
  }
  if (!out.commit()) return fail(QStringLiteral("it cannot be written: ") + out.errorString());
  QFile t(target);
  // The time is set after the commit, on the file now at the target name; a failure to open it or
  // set the time does not fail the copy.
  if (t.open(QIODevice::ReadWrite))
    t.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
  return true;
}

}  // namespace files
