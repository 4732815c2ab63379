/*
 * Keeps the data folder and turns stored names, with backslashes and any letter case, into paths
 * that exist on disk. resolve() tries the name as given, then walks it component by component,
 * asking a FolderListing of the folder built so far for an entry that differs only in case.
 * inDataFolder(), glob() and exists() all go through resolve(). The folder lives in one
 * function-local static, filled from the working directory on first use unless setDataFolder() ran
 * first.
 */
#include "files/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <dirent.h>

#include "files/folderlisting.h"

namespace files {

namespace {
QString& folderRef() {
  static QString folder;
  return folder;
}

QString withSlash(QString f) {
  if (!f.endsWith('/')) f += '/';
  return f;
}

// The entry of `dir` whose name equals `name` ignoring case, or an empty string. Every name
// not spelled as on disk comes here. Of two spellings that differ only in case, the one the
// directory lists first is taken.
QString findEntry(const QString& dir, const QString& name) {
  // An empty dir means the relative path built so far has no folder yet, so the working directory
  // is listed.
  return FolderListing(dir.isEmpty() ? QStringLiteral(".") : dir).find(name);
}
}  // namespace

QString dataFolder() {
  if (folderRef().isEmpty()) folderRef() = withSlash(QDir::currentPath());
  return folderRef();
}

void setDataFolder(const QString& folder) { folderRef() = withSlash(QDir(folder).absolutePath()); }

QString fromStoredName(const QString& name) {
  QString n = name;
  n.replace('\\', '/');
  return n;
}

QString resolve(const QString& path) {
  const QString p = fromStoredName(path);
  // The common case costs one check: an empty name, or a spelling that exists as given, is
  // returned with only its separators changed.
  if (p.isEmpty() || QFileInfo::exists(p)) return p;
  const bool absolute = p.startsWith('/');
  const QStringList parts = p.split('/', Qt::SkipEmptyParts);
  QString built = absolute ? QStringLiteral("/") : QString();
  for (int i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QString next = built.isEmpty() ? part : (built.endsWith('/') ? built + part : built + '/' + part);
    // "." and ".." are kept as written and never looked up, and a component that exists as spelled
    // costs no listing.
    if (part == "." || part == ".." || QFileInfo::exists(next)) {
      built = next;
      continue;
    }
    const QString found = findEntry(built, part);
    if (found.isEmpty()) {  // not there in any spelling: the rest stays as written
      // Example: "Data/new/x.dbf" where only "data" exists gives "data/new/x.dbf", the found
      // folder's spelling followed by the rest as given.
      for (int j = i; j < parts.size(); ++j) built = built.endsWith('/') || built.isEmpty() ? built + parts[j] : built + '/' + parts[j];
      return built;
    }
    built = built.isEmpty() ? found : (built.endsWith('/') ? built + found : built + '/' + found);
  }
  return built;
}

QStringList entryNames(const QString& folder) {
  QStringList names;
  DIR* d = ::opendir(QFile::encodeName(folder).constData());
  if (!d) return names;
  while (const dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names << QFile::decodeName(e->d_name);
  ::closedir(d);
  return names;
}

FolderListing::FolderListing(const QString& folder) {
  const QStringList names = entryNames(folder);
  size_ = names.size();
  folded_.reserve(size_);
  for (const QString& e : names) {
    // operator[] inserts a null string for a folded name not yet seen, so a null value marks the
    // first entry of that spelling.
    QString& first = folded_[e.toCaseFolded()];
    if (first.isNull()) first = e;
    else others_.insert(e);
  }
}

QString FolderListing::find(const QString& name) const {
  const QString first = folded_.value(name.toCaseFolded());
  // An exact spelling listed anywhere wins over the first-listed one; with neither, `first` is the
  // empty string value() gives for a missing key.
  return first == name || others_.contains(name) ? name : first;
}

QString inDataFolder(const QString& name) { return resolve(dataFolder() + fromStoredName(name)); }

QStringList glob(const QString& folder, const QString& pattern) {
  const QString dir = resolve(folder);
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
                              QRegularExpression::CaseInsensitiveOption);
  // The converted pattern is unanchored, so it is wrapped again to match whole names only: "*.dbf"
  // matches "A.DBF" but not "a.dbf.bak".
  const QRegularExpression anchored(QRegularExpression::anchoredPattern(re.pattern()), QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  QDir d(dir);
  for (const QString& e : d.entryList(QDir::Files | QDir::Hidden, QDir::Name))
    if (anchored.match(e).hasMatch()) out << withSlash(d.absolutePath()) + e;
  return out;
}

bool exists(const QString& path) {
  const QFileInfo fi(resolve(path));
  return fi.exists() && fi.isFile();
}

}  // namespace files
