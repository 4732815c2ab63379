/*
 * Resolves a stored picture name to a regular file: first as stored, with names without a folder
 * looked for in the data folder, then by bare name in the assets library; empty when neither
 * exists.
 */
#include "render/picturefiles.h"

#include "files/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace imaging {

QString existingFile(const QString& name) {
  const QString n = files::fromStoredName(name.trimmed());
  if (n.isEmpty()) return {};
  const QString path = QDir::isRelativePath(n) ? files::inDataFolder(n) : files::resolve(n);
  const QFileInfo fi(path);
  return fi.exists() && fi.isFile() ? path : QString();
}

QString imageLibraryCandidate(const QString& name) {
  const QString n = name.trimmed();
  // With no separator both searches give -1, so mid(0) keeps the whole name; "C:\pics\a.bmp" gives
  // "a.bmp".
  const qsizetype cut = std::max(n.lastIndexOf('/'), n.lastIndexOf('\\'));
  return files::inDataFolder(QStringLiteral("assets/") + n.mid(cut + 1));
}

QString findPictureFile(const QString& name) {
  QString path = existingFile(name);
  if (path.isEmpty()) {
    const QString candidate = imageLibraryCandidate(name);
    const QFileInfo fi(candidate);
    if (fi.exists() && fi.isFile()) path = candidate;
  }
  return path;
}

}  // namespace imaging
