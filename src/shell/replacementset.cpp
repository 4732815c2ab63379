#include "shell/replacementset.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/datafolder.h"
#include "files/filespec.h"
#include "gui/ask.h"

namespace shell {

namespace {
using Item = ReplacementSet::Item;

std::function<bool(const QString&)>& hookRef() {
  static std::function<bool(const QString&)> hook;
  return hook;
}

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }
bool isFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// POSIX rename replaces an existing target in one step (QFile::rename refuses to).
bool renameOver(const QString& from, const QString& to) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A second name for `path`: a hard link keeps the very file, bytes and dates alike;
// where links are not possible, a copy that keeps the date.
bool keepPrevious(const QString& path, const QString& keep, QString* why) {
  QFile::remove(keep);
  if (::link(QFile::encodeName(path).constData(), QFile::encodeName(keep).constData()) == 0) return true;
  return files::copyFileReplacing(path, keep, why);
}

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A file's bytes, or a folder's entries, on the disk before the next step relies on them.
void syncPath(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}


// `path` holds the new file of `it`, whole.
bool holdsNew(const QString& path, const Item& it) {
  if (!isFile(path) || QFileInfo(path).size() != it.size) return false;
  qint64 size = 0;
  QByteArray sum;
  return fileChecksum(path, size, sum) && sum == it.sum;
}

// ---- the journal ------------------------------------------------------------------------

constexpr char kJournalHead[] = "stationcraft replacement set 1";

struct Journal {
  QString folder;
  bool undoing = false;  // a failed rename started putting the previous files back
  std::vector<Item> items;
  QStringList erase;

  QString path() const { return QDir(folder).filePath(QString::fromLatin1(kJournalName)); }
  QString relative(const QString& p) const { return p.isEmpty() ? QString() : QDir(folder).relativeFilePath(p); }
  QString absolute(const QString& p) const { return p.isEmpty() ? QString() : QDir(folder).absoluteFilePath(p); }
  QString targets() const {
    QStringList names;
    for (const Item& it : items) names << nameOf(it.target);
    return names.join(QStringLiteral(", "));
  }
};

// Written whole or not at all (a temporary renamed into place), and on the disk before
// the first rename it describes.
bool writeJournal(const Journal& j) {
  QStringList lines{QString::fromLatin1(kJournalHead), j.undoing ? QStringLiteral("back") : QStringLiteral("forward")};
  for (const Item& it : j.items)
    lines << QStringList{it.moved ? QStringLiteral("move") : QStringLiteral("copy"), QString::number(it.size),
                         QString::fromLatin1(it.sum), j.relative(it.target), j.relative(it.staged),
                         j.relative(it.previous)}
                 .join(QLatin1Char('\t'));
  for (const QString& e : j.erase) lines << QStringLiteral("erase\t") + j.relative(e);
  lines << QStringLiteral("end");
  const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  // Written over a file only: a link there would have the journal written where it leads.
  if (fileKind(j.path()) != FileKind::Plain) QFile::remove(j.path());
  QSaveFile f(j.path());
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) return false;
  syncPath(j.folder);
  return true;
}

// A journal far larger than any set the program replaces is not one of its own.
constexpr qint64 kJournalLimit = 1 << 20;

// Why the journal of `j.folder` cannot be acted on, from its line `line` (0: the file as a
// whole); empty when every line is one the program writes. Checked in full before any file
// is touched: a journal found in a folder the user picked may come from anywhere.
QString readJournal(Journal& j, int& line) {
  line = 0;
  QByteArray bytes;
  QString why;
  if (!readOwnFile(j.path(), kJournalLimit, bytes, &why)) return why;
  const QList<QByteArray> lines = bytes.split('\n');
  QSet<QString> seen;  // every name once: the program never writes two of them alike
  const auto q = [](const QString& n) { return QStringLiteral("\"%1\"").arg(shownName(n)); };
  // A name of the program's own, inside the folder, once; and if something is there by that
  // name, a file of its own.
  auto name = [&](const QString& n, bool staged, QString& whyNot) {
    if (!ownFileName(n, staged)) {
      whyNot = QStringLiteral("%1 is not a name Stationcraft writes there").arg(q(n));
      return false;
    }
    if (seen.contains(n.toUpper())) {
      whyNot = QStringLiteral("%1 is named twice").arg(q(n));
      return false;
    }
    seen.insert(n.toUpper());
    // A folder in the way is no danger: nothing is read through it and it is never replaced,
    // so the repair says it cannot be replaced. A link or a pipe would be read, or waited on.
    if (fileKind(QDir(j.folder).filePath(n)) == FileKind::Other) {
      whyNot = QStringLiteral("%1 is a link or a pipe, not a file").arg(q(n));
      return false;
    }
    return true;
  };
  bool ended = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    line = int(i + 1);
    const QString text = QString::fromUtf8(lines[i]);
    if (ended) {
      if (!text.isEmpty() || i + 1 != lines.size()) return QStringLiteral("there is more after its last line");
      return {};
    }
    if (i == 0) {
      if (text != QLatin1String(kJournalHead)) return QStringLiteral("it is not the head of a journal");
      continue;
    }
    if (i == 1) {
      if (text != QLatin1String("forward") && text != QLatin1String("back"))
        return QStringLiteral("it is not a line Stationcraft writes");
      j.undoing = text == QLatin1String("back");
      continue;
    }
    if (text == QLatin1String("end")) {
      if (j.items.empty()) return QStringLiteral("the journal names no file");
      ended = true;
      continue;
    }
    const QStringList f = text.split(QLatin1Char('\t'));
    QString whyNot;
    if (f.size() == 2 && f[0] == QLatin1String("erase")) {
      if (!name(f[1], false, whyNot)) return whyNot;
      j.erase << j.absolute(f[1]);
      continue;
    }
    if (f.size() != 6 || (f[0] != QLatin1String("move") && f[0] != QLatin1String("copy")))
      return QStringLiteral("it is not a line Stationcraft writes");
    Item it;
    it.moved = f[0] == QLatin1String("move");
    bool ok = false;
    it.size = f[1].toLongLong(&ok);
    if (!ok || it.size < 0 || !isChecksumText(f[2].toLatin1()))
      return QStringLiteral("it is not a line Stationcraft writes");
    it.sum = f[2].toLatin1();
    if (!name(f[3], false, whyNot)) return whyNot;
    // A copy's new file and every previous file are named after their target; a moved file
    // is a table of the program's or a new file.
    const bool stagedFits = it.moved ? (f[4].endsWith(QLatin1String(".new~")) || !f[4].endsWith(QLatin1Char('~')))
                                     : f[4] == f[3] + QStringLiteral(".new~");
    if (!stagedFits || (!f[5].isEmpty() && f[5] != f[3] + QStringLiteral(".old~")))
      return QStringLiteral("%1 is not a name Stationcraft writes beside %2")
          .arg(q(stagedFits ? f[5] : f[4]), q(f[3]));
    if (!name(f[4], true, whyNot) || (!f[5].isEmpty() && !name(f[5], true, whyNot))) return whyNot;
    it.target = j.absolute(f[3]);
    it.staged = j.absolute(f[4]);
    it.source = it.moved ? it.staged : QString();
    it.previous = j.absolute(f[5]);
    j.items.push_back(it);
  }
  if (ended) return {};
  return QStringLiteral("the journal ends before its last line");
}

// Every new file is whole, in its target or still beside it.
bool allNewComplete(const Journal& j) {
  for (const Item& it : j.items)
    if (isFile(it.staged) ? !holdsNew(it.staged, it) : !holdsNew(it.target, it)) return false;
  return true;
}

// Renames the new files still beside their targets into place, then erases what the set
// is done with. Returns the targets that could not be replaced.
QStringList finish(const Journal& j) {
  QStringList stuck;
  for (const Item& it : j.items)
    if (isFile(it.staged) && !renameOver(it.staged, it.target)) stuck << nameOf(it.target);
  if (!stuck.isEmpty()) return stuck;
  for (const QString& e : j.erase)
    if (!injectedFailure(QStringLiteral("erase ") + nameOf(e))) QFile::remove(e);
  for (const Item& it : j.items)
    if (!it.previous.isEmpty()) QFile::remove(it.previous);
  return stuck;
}

// Puts every previous file back, last target first: a replaced target goes (a moved work
// file back to its own name, so a later attempt finds it), its previous file returns.
// Returns the targets that could not be put back; their previous files stay.
QStringList undo(const Journal& j) {
  QStringList stuck;
  for (auto it = j.items.rbegin(); it != j.items.rend(); ++it) {
    const bool stagedThere = isFile(it->staged);
    // A new file still beside its target never replaced it: the target is the previous file.
    const bool untouched = stagedThere && isFile(it->target);
    if (!stagedThere && holdsNew(it->target, *it)) {
      if (!(it->moved ? renameOver(it->target, it->staged) : QFile::remove(it->target))) {
        stuck << nameOf(it->target);
        continue;
      }
    } else if (!it->moved && stagedThere) {
      QFile::remove(it->staged);
    }
    if (isFile(it->previous)) {
      // Then its copy just goes, also where the target cannot be written over (a file made
      // immutable, whose previous file is a copy rather than a link). A link to the very
      // file still in place renames to nothing: then too it just goes.
      if (untouched) QFile::remove(it->previous);
      else if (!renameOver(it->previous, it->target)) stuck << nameOf(it->target);
      else QFile::remove(it->previous);
    }
  }
  return stuck;
}

}  // namespace

void setFailureInjection(std::function<bool(const QString& step)> hook) { hookRef() = std::move(hook); }

bool ownFileName(const QString& name, bool staged) {
  if (staged && (name.endsWith(QLatin1String(".new~")) || name.endsWith(QLatin1String(".old~"))))
    return ownFileName(name.left(name.size() - 5)) && name.toUtf8().size() <= 255;
  if (name.isEmpty() || name.toUtf8().size() > 255) return false;
  for (const QChar c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return false;
  if (name.compare(QLatin1String(kBackupListName), Qt::CaseInsensitive) == 0) return true;
  if (name.size() < 5) return false;  // a name before the ending
  for (const char* end : {".dbf", ".dbt", ".ntx"})
    if (name.endsWith(QLatin1String(end), Qt::CaseInsensitive)) return true;
  return false;
}

QString shownName(const QString& name) {
  constexpr int kShown = 60;
  QString out = name.size() > kShown ? name.left(kShown) + QChar(0x2026) : name;
  // A line feed or tab in a name would break the message's own lines.
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
  return out;
}

FileKind fileKind(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
  return S_ISREG(st.st_mode) ? FileKind::Plain : S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
}

bool readOwnFile(const QString& path, qint64 limit, QByteArray& bytes, QString* why, bool* cut) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (cut) *cut = false;
  // Not followed when a link, and never waited on when a pipe.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return fail(errno == ELOOP ? QStringLiteral("it is a link, not a file")
                               : QStringLiteral("it cannot be read: ") + systemReason());
  const QString tooLarge = QStringLiteral("it is far larger than one Stationcraft writes");
  struct stat st {};
  QString reason;
  if (::fstat(fd, &st) != 0) reason = QStringLiteral("it cannot be read: ") + systemReason();
  else if (!S_ISREG(st.st_mode)) reason = QStringLiteral("it is not a plain file");
  else if (st.st_size > limit && !cut) reason = tooLarge;
  QFile f;
  if (reason.isEmpty() && f.open(fd, QIODevice::ReadOnly)) {
    bytes = f.read(limit + 1);
    if (bytes.size() > limit) {
      bytes.truncate(limit);
      if (cut) *cut = true;
      else reason = tooLarge;
    }
    f.close();
  } else if (reason.isEmpty()) {
    reason = QStringLiteral("it cannot be read: ") + f.errorString();
  }
  ::close(fd);
  return reason.isEmpty() || fail(reason);
}

bool injectedFailure(const QString& step) { return hookRef() && hookRef()(step); }

bool isChecksumText(const QByteArray& text) {
  if (text.size() != 40) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool fileChecksum(const QString& path, qint64& size, QByteArray& sum) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QCryptographicHash hash(QCryptographicHash::Sha1);
  if (!hash.addData(&f)) return false;
  size = f.size();
  sum = hash.result().toHex();
  return true;
}

void ReplacementSet::copy(const QString& source, const QString& target) {
  Item it;
  it.source = source;
  it.target = target;
  items_.push_back(it);
}

void ReplacementSet::copyChecked(const QString& source, const QString& target, qint64 size, const QByteArray& sum) {
  copy(source, target);
  items_.back().expectedSize = size;
  items_.back().expected = sum;
}

void ReplacementSet::move(const QString& source, const QString& target) {
  Item it;
  it.source = source;
  it.target = target;
  it.moved = true;
  items_.push_back(it);
}

void ReplacementSet::eraseAfter(const QString& path) { erase_ << path; }

bool ReplacementSet::commit() {
  error_.clear();
  if (items_.empty()) return true;
  auto failed = [this](const Item& it, const QString& reason) {
    error_ = nameOf(it.target) + QStringLiteral(": ") + reason;
  };
  const QString injected = QStringLiteral("a failure was injected");
  // 0. Every name plainly in one folder and one the journal may hold: the next start acts only
  // on such a journal.
  const QString folder = QFileInfo(items_.front().target).absolutePath();
  auto journalName = [&folder](const QString& path, bool staged) {
    return QFileInfo(path).absolutePath() == folder && ownFileName(nameOf(path), staged);
  };
  for (const Item& it : items_)
    if (!journalName(it.target, false) || !journalName(it.target + QStringLiteral(".new~"), true) ||
        (it.moved && !journalName(it.source, true))) {
      failed(it, QStringLiteral("it is not a name Stationcraft can replace"));
      return discard(), false;
    }
  for (const QString& e : erase_)
    if (!journalName(e, false)) {
      error_ = nameOf(e) + QStringLiteral(": it is not a name Stationcraft can replace");
      return discard(), false;
    }
  // 1. Every new file complete beside its target, on the disk, its checksum taken.
  for (Item& it : items_) {
    if (it.moved) {
      it.staged = it.source;
      if (!QFileInfo(it.source).isFile()) {
        failed(it, QStringLiteral("its new file is missing"));
        return discard(), false;
      }
    } else {
      it.staged = it.target + QStringLiteral(".new~");
      // Whatever has the new file's name goes first: a link there would have the copy written where it leads.
      QFile::remove(it.staged);
      QString why;
      if (injectedFailure(QStringLiteral("write ") + nameOf(it.target))) why = injected;
      else files::copyFileReplacing(it.source, it.staged, &why);
      if (!why.isEmpty()) {
        failed(it, why);
        QFile::remove(it.staged);
        return discard(), false;
      }
    }
    syncPath(it.staged);
    if (!fileChecksum(it.staged, it.size, it.sum)) {
      failed(it, QStringLiteral("its new file cannot be read"));
      return discard(), false;
    }
    if (!it.expected.isEmpty() && (it.size != it.expectedSize || it.sum != it.expected)) {
      failed(it, QStringLiteral("%1 is not the file its list names: it was changed since")
                     .arg(QDir::toNativeSeparators(it.source)));
      return discard(), false;
    }
  }
  // 2. The previous files kept until every target is replaced.
  for (Item& it : items_) {
    if (!QFileInfo(it.target).isFile()) continue;
    it.previous = it.target + QStringLiteral(".old~");
    QString why;
    if (injectedFailure(QStringLiteral("keep ") + nameOf(it.target))) why = injected;
    else if (!keepPrevious(it.target, it.previous, &why) && why.isEmpty()) why = QStringLiteral("it cannot be kept");
    if (!why.isEmpty()) {
      failed(it, why);
      QFile::remove(it.previous);
      it.previous.clear();
      return discard(), false;
    }
  }
  // 3. The journal, before the first rename: from here on a killed run is repaired at
  // the next start.
  Journal journal{QFileInfo(items_.front().target).absolutePath(), false, items_, erase_};
  if (injectedFailure(QStringLiteral("journal")) || !writeJournal(journal)) {
    error_ = QString::fromLatin1(kJournalName) + QStringLiteral(": it cannot be written");
    QFile::remove(journal.path());
    return discard(), false;
  }
  // 4. The renames; one that fails puts back those before it.
  for (Item& it : items_) {
    const bool injectedHere = injectedFailure(QStringLiteral("rename ") + nameOf(it.target));
    if (injectedHere || !renameOver(it.staged, it.target)) {
      const QString reason = injectedHere ? injected : systemReason();
      failed(it, QStringLiteral("it cannot be replaced: ") + reason);
      journal.undoing = true;
      writeJournal(journal);  // a run killed while it undoes is undone at the next start
      // What cannot be put back keeps its journal and its previous file: it may be the only copy left.
      if (undo(journal).isEmpty()) QFile::remove(journal.path());
      items_.clear();
      erase_.clear();
      return false;
    }
  }
  // 5. Every target is new: what the set is done with goes, the journal last.
  finish(journal);
  if (!injectedFailure(QStringLiteral("remove journal"))) QFile::remove(journal.path());
  items_.clear();
  erase_.clear();
  return true;
}

void ReplacementSet::discard() {
  for (Item& it : items_) {
    if (!it.moved && !it.staged.isEmpty()) QFile::remove(it.staged);
    if (!it.previous.isEmpty()) QFile::remove(it.previous);
  }
  items_.clear();
  erase_.clear();
}

Repair REPAIRREPLACEMENTS(QWidget* owner, const QString& folderIn) {
  Journal j;
  j.folder = folderIn.isEmpty() ? files::dataFolder() : folderIn;
  if (fileKind(j.path()) == FileKind::Missing) {
    // Without a journal no target was touched: new files written, or links to the
    // previous ones kept, by a run that stopped before its first rename are spare. Only the
    // data folder is the program's own; in a folder the user picks, a later set of the same
    // names writes over them.
    if (!folderIn.isEmpty()) return Repair::Nothing;
    const QDir folder(j.folder);
    for (const QString& name : files::entryNames(j.folder))
      if ((name.endsWith(QLatin1String(".new~")) || name.endsWith(QLatin1String(".old~"))) && ownFileName(name, true) &&
          fileKind(folder.filePath(name)) == FileKind::Plain)
        QFile::remove(folder.filePath(name));
    return Repair::Nothing;
  }
  const QString caption = QStringLiteral("Data files repaired");
  int line = 0;
  if (const QString why = readJournal(j, line); !why.isEmpty()) {
    // Nothing of it is acted on, and it stays: it is not the program's to remove.
    const QString where = line > 0 ? QStringLiteral("line %1: ").arg(line) : QString();
    gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                    QStringLiteral("The folder %1 holds a journal of replaced files, %2, that Stationcraft did not "
                                   "write (%3%4). Nothing in the folder has been changed. Remove %2 from it before "
                                   "using the folder again.")
                        .arg(QDir::toNativeSeparators(j.folder), QString::fromLatin1(kJournalName), where, why),
                    gui::Icon::Warning);
    return Repair::Refused;
  }
  const QString head =
      QStringLiteral("Stationcraft stopped while it was replacing data files (%1).").arg(j.targets());
  Repair result = Repair::Undone;
  QStringList stuck;
  if (!j.undoing && allNewComplete(j)) {
    stuck = finish(j);
    result = Repair::Finished;
  }
  // A set that cannot be finished is undone: the old files or the new, never a mix.
  if (result != Repair::Finished || !stuck.isEmpty()) {
    stuck = undo(j);
    result = Repair::Undone;
  }
  if (!stuck.isEmpty()) {
    gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                    head + QStringLiteral(" They could not be repaired: %1 cannot be replaced. Make sure the data "
                                          "folder can be changed, then start the program again.")
                               .arg(stuck.join(QStringLiteral(", "))),
                    gui::Icon::Warning);
    return Repair::Failed;
  }
  QFile::remove(j.path());
  gui::messageBox(owner, caption,
                  head + (result == Repair::Finished
                              ? QStringLiteral(" The new files were complete: they are now in place.")
                              : QStringLiteral(" The new files were not complete: the previous files have been put "
                                               "back.")),
                  gui::Icon::Information);
  return result;
}

}  // namespace shell
