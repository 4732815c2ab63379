#include "merge/addressfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "files/plainfile.h"
#include "files/workfile.h"
#include "merge/addressrecord.h"

namespace merge {

namespace {

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Moves `from` to `to` unless something already has the name `to` (`taken` is then set): the
// new name is taken in one step, so a file that appears meanwhile is never replaced.
bool renameNoReplace(const QString& from, const QString& to, QString* error, bool* taken = nullptr) {
  if (files::renameNoReplace(from, to)) return true;
  const int why = errno;
  if (taken) *taken = why == EEXIST;
  const QString refusal = why == EROFS || why == EACCES ? FOLDERWRITEREFUSAL(QFileInfo(to).absolutePath()) : QString();
  if (why == EEXIST) setError(error, QStringLiteral("%1 exists already").arg(shown(to)));
  else if (!refusal.isEmpty()) setError(error, refusal);
  else setError(error, QStringLiteral("%1 cannot be renamed to %2: %3")
                           .arg(shown(from), shown(to), QString::fromLocal8Bit(std::strerror(why))));
  return false;
}

// The file `name` of the data folder held open exclusively: the proof that no other handle
// has it open, kept while the file is erased or renamed.
bool holdExclusive(db::Table& table, const QString& path, QString* error) {
  if (table.open(path, false, false)) return true;
  setError(error, table.error());
  return false;
}

// The first `size` bytes of the table `path` (fewer when it is shorter), read as a file of the
// program's is: never through a link, never waiting on a pipe. Empty when it cannot be read.
QByteArray headerOf(const QString& path, qint64 size) {
  QByteArray header;
  const int fd = files::openPlainAs(path, O_RDONLY);
  if (fd < 0) return header;
  bool cut = false;
  if (!files::readOwnFd(fd, size, header, nullptr, &cut)) header.clear();
  ::close(fd);
  return header;
}

// The field names as the table's header stores them: the engine reads them in upper case,
// but the address file test tells "TYPE" from "Type".
QStringList storedFieldNames(const QString& path, int count) {
  const QByteArray header = headerOf(path, 32 + 32 * qint64(count));
  QStringList names;
  for (int i = 0; i < count && 32 + 32 * (i + 1) <= header.size(); ++i) {
    QByteArray name = header.mid(32 + 32 * i, 11);
    const int nul = name.indexOf('\0');
    if (nul >= 0) name.truncate(nul);
    names << QString::fromLatin1(name).trimmed();
  }
  return names;
}

QString typeName(char type) {
  switch (type) {
    case 'C': return QStringLiteral("text");
    case 'N': return QStringLiteral("a number");
    case 'L': return QStringLiteral("a logical field");
    case 'D': return QStringLiteral("a date");
    case 'M': return QStringLiteral("a memo field");
  }
  return QStringLiteral("a field of type %1").arg(QLatin1Char(type));
}

// The header alone, read as raw bytes, declares exactly twelve fields, TYPE first and LIST
// last: a table meant as an address file, whether or not it opens.
bool headerHasAddressFields(const QString& path) {
  const QByteArray header = headerOf(path, 32 + 32 * 12 + 1);
  const QStringList stored = storedFieldNames(path, 12);
  return header.size() == 32 + 32 * 12 + 1 && header.back() == '\r' && stored.size() == 12 &&
         stored.front() == QLatin1String("TYPE") && stored.back() == QLatin1String("LIST");
}

// What can be read of the header shows a table of other fields: a first field other than
// TYPE, a twelfth other than LIST, or a field list that ends before twelve. A header cut
// short or unreadable shows nothing, and so may still be an address file.
bool headerShowsOtherTable(const QString& path) {
  const QByteArray header = headerOf(path, 32 + 32 * 12);
  const auto nameAt = [&](int i) {
    QByteArray name = header.mid(32 + 32 * i, 11);
    const int nul = name.indexOf('\0');
    if (nul >= 0) name.truncate(nul);
    return QString::fromLatin1(name).trimmed();
  };
  for (int i = 0; i < 12 && 32 + 32 * i < header.size(); ++i) {
    if (header[32 + 32 * i] == '\r') return true;  // the end of a list of fewer fields
    if (32 + 32 * (i + 1) > header.size()) break;
    if ((i == 0 && nameAt(i) != QLatin1String("TYPE")) || (i == 11 && nameAt(i) != QLatin1String("LIST"))) return true;
  }
  return false;
}

}  // namespace

QString ADDRESSFILEPROBLEM(const db::Table& t) {
  const QString file = QFileInfo(t.path()).fileName();
  const QStringList names = storedFieldNames(t.path(), t.fieldCount());
  if (!ISADDRESSSTRUCTURE(t.structure()) || names.size() != 12 || names.front() != QLatin1String("TYPE") ||
      names.back() != QLatin1String("LIST"))
    return QStringLiteral("%1 is not an address file: it does not have the twelve fields of an address, TYPE to LIST.")
        .arg(file);
  // Every field is read and written as the address record has it: a memo or a number in
  // its place would be overwritten by the text the editor writes back.
  for (const AddressField& f : ADDRESSFIELDS()) {
    const int i = t.fieldIndex(QString::fromLatin1(f.name));
    if (i < 0)
      return QStringLiteral("%1 is not an address file: it has no field %2.").arg(file, QString::fromLatin1(f.name));
    const db::FieldInfo& have = t.structure()[i];
    if (have.type != f.type || have.width != f.width) {
      const QString want = f.type == 'C' ? QStringLiteral("text of %1 characters").arg(f.width) : typeName(f.type);
      const QString is = have.type == 'C' ? QStringLiteral("text of %1 characters").arg(have.width) : typeName(have.type);
      return QStringLiteral("%1 is not an address file: its field %2 is %3, where an address holds %4.")
          .arg(file, have.name, is, want);
    }
  }
  return {};
}

QStringList ADDRESSFILES(QStringList* inUse, QMap<QString, QString>* refused) {
  QStringList names;
  if (inUse) inUse->clear();
  if (refused) refused->clear();
  for (const QString& path : files::glob(files::dataFolder(), QStringLiteral("*.dbf"))) {
    if (!QFileInfo(path).isFile()) continue;
    const QString name = QFileInfo(path).fileName().trimmed();
    // A table being written, or one a killed run left, is no file of the user's.
    if (files::isWorkFileName(name)) continue;
    db::Table t;
    if (!t.open(path, true, true)) {
      if (t.inUseElsewhere()) {
        // Held by another copy of the program: still the user's file, only busy for now.
        // Its header is read past the lock, as the lock keeps out opens, not readers.
        if (!headerHasAddressFields(path)) continue;
        names << name;
        if (inUse) *inUse << name;
      } else if (refused && QFileInfo::exists(path) && !name.startsWith(QLatin1Char('.')) &&
                 !headerShowsOtherTable(path)) {
        // Damaged anywhere, even inside its header: listed with the reason, so an address
        // file never vanishes without a word. Hidden names are the work files a table is
        // written through, not the user's.
        refused->insert(name, t.error());
      }
      continue;
    }
    const QString problem = ADDRESSFILEPROBLEM(t);
    if (problem.isEmpty()) names << name;
    else if (refused && headerHasAddressFields(path)) refused->insert(name, problem);
  }
  return names;
}

QString NEWFILENAME(const QString& typed) {
  QString name = typed.trimmed();
  if (name.right(4).toUpper() != QLatin1String(".DBF")) name += QStringLiteral(".dbf");
  return name;
}

bool VALIDFILENAME(const QString& name) {
  const QString n = name.trimmed();
  return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
         !n.contains(QStringLiteral(".."));
}

bool ADDRESSFILEEXISTS(const QString& name) {
  const QString n = name.trimmed();
  return VALIDFILENAME(n) && files::exists(files::inDataFolder(n));
}

QString TEMPLATEPATH() { return files::inDataFolder(QString::fromLatin1(ADDRESSTEMPLATE)); }

bool MAKEADDRESSFILE(const QString& name, const QString& source, QString* error, const QString& folder) {
  const QString n = name.trimmed();
  if (!VALIDFILENAME(n)) {
    setError(error, QStringLiteral("\"%1\" is not a file name of the data folder").arg(n));
    return false;
  }
  const QString dir = folder.isEmpty() ? files::dataFolder() : folder;
  const QString target = files::resolve(dir + n);
  if (files::exists(target)) {
    setError(error, QStringLiteral("%1 exists already").arg(shown(target)));
    return false;
  }
  db::Table from;
  if (!from.open(source, true, true)) {
    setError(error, from.error());
    return false;
  }
  if (const QString problem = ADDRESSFILEPROBLEM(from); !problem.isEmpty()) {
    setError(error, problem);
    return false;
  }
  // Deleted addresses stay behind whatever the run time hides.
  from.setFilter([](const db::Table& t) { return !t.deleted(); });
  // The copy is written whole into a work file, through its descriptor alone, and takes its own
  // name in one step that never replaces a file: a run killed part-way leaves only a work file,
  // which the next start sweeps away.
  files::WorkFile work;
  if (dir != files::dataFolder()) files::removeDeadWorkFiles(dir);  // the start sweeps the data folder
  if (!work.create(target, QStringLiteral("dbf"))) {
    const QString refusal = FOLDERWRITEREFUSAL(dir);
    setError(error, refusal.isEmpty() ? work.error() : refusal);
    return false;
  }
  if (!from.copyTo(work)) {
    setError(error, from.error());
    work.remove();
    return false;
  }
  from.close();
  if (!work.stillNamed(target)) {
    // Taken away meanwhile: whatever has the name now is another's, or a dead work file.
    setError(error, work.error());
    work.remove();
    return false;
  }
  if (!renameNoReplace(work.path(), target, error)) {
    work.remove();
    return false;
  }
  work.release();
  return true;
}

QString FOLDERWRITEREFUSAL(const QString& folder) {
  const QString dir = QDir::cleanPath(folder.isEmpty() ? files::dataFolder() : folder);
  if (::access(QFile::encodeName(dir).constData(), W_OK) == 0) return {};
  return QStringLiteral("the folder %1 cannot be written (%2)")
      .arg(shown(dir), QString::fromLocal8Bit(std::strerror(errno)));
}

bool ERASEADDRESSFILE(const QString& name, QString* error) {
  if (!ADDRESSFILEEXISTS(name)) {
    setError(error, QStringLiteral("%1 does not exist").arg(name.trimmed()));
    return false;
  }
  const QString path = files::inDataFolder(name.trimmed());
  db::Table held;
  if (!holdExclusive(held, path, error)) return false;
  const bool erased = ::unlink(QFile::encodeName(held.path()).constData()) == 0;
  if (!erased) {
    const QString refusal = FOLDERWRITEREFUSAL();
    setError(error, !refusal.isEmpty() ? refusal
                                       : QStringLiteral("%1 cannot be erased: %2")
                                             .arg(shown(held.path()), QString::fromLocal8Bit(std::strerror(errno))));
  }
  held.close();
  return erased;
}

bool RENAMEADDRESSFILE(const QString& name, const QString& newName, QString* error, bool* badName) {
  if (badName) *badName = false;
  const QString n = newName.trimmed();
  if (!VALIDFILENAME(n)) {
    setError(error, QStringLiteral("\"%1\" is not a file name of the data folder").arg(n));
    if (badName) *badName = true;
    return false;
  }
  if (!ADDRESSFILEEXISTS(name)) {
    setError(error, QStringLiteral("%1 does not exist").arg(name.trimmed()));
    return false;
  }
  const QString from = files::inDataFolder(name.trimmed());
  const QString to = QFileInfo(from).absolutePath() + QLatin1Char('/') + n;
  // Another spelling of an existing name is that file, unless it is this one.
  const QString existing = files::resolve(to);
  const bool sameFile = QFileInfo(existing).canonicalFilePath() == QFileInfo(from).canonicalFilePath();
  if (files::exists(existing) && !sameFile) {
    setError(error, QStringLiteral("%1 exists already").arg(shown(existing)));
    if (badName) *badName = true;
    return false;
  }
  if (sameFile && existing == to && QFileInfo(from).fileName() == n) return true;  // the name it has
  db::Table held;
  if (!holdExclusive(held, from, error)) return false;
  if (sameFile) {
    // Only the letter case changes: the no-replace rename would refuse the file itself.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
      setError(error, QString::fromLocal8Bit(std::strerror(errno)));
      return false;
    }
    return true;
  }
  return renameNoReplace(from, to, error, badName);
}

}  // namespace merge
