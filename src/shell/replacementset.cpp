#include "shell/replacementset.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
  QSaveFile f(j.path());
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) return false;
  syncPath(j.folder);
  return true;
}

bool readJournal(Journal& j) {
  QFile f(j.path());
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lines.size() < 3 || lines.first() != QLatin1String(kJournalHead) || lines.last() != QLatin1String("end"))
    return false;
  j.undoing = lines[1] == QLatin1String("back");
  for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
    const QStringList f = lines[i].split(QLatin1Char('\t'));
    if (f.size() == 2 && f[0] == QLatin1String("erase")) {
      j.erase << j.absolute(f[1]);
      continue;
    }
    if (f.size() != 6 || (f[0] != QLatin1String("move") && f[0] != QLatin1String("copy"))) return false;
    Item it;
    it.moved = f[0] == QLatin1String("move");
    it.size = f[1].toLongLong();
    it.sum = f[2].toLatin1();
    it.target = j.absolute(f[3]);
    it.staged = j.absolute(f[4]);
    it.source = it.moved ? it.staged : QString();
    it.previous = j.absolute(f[5]);
    if (it.target.isEmpty() || it.staged.isEmpty()) return false;
    j.items.push_back(it);
  }
  return !j.items.empty();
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

bool injectedFailure(const QString& step) { return hookRef() && hookRef()(step); }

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
  if (!QFileInfo(j.path()).isFile()) {
    // Without a journal no target was touched: new files written, or links to the
    // previous ones kept, by a run that stopped before its first rename are spare.
    const QDir folder(j.folder);
    for (const QString& name : files::entryNames(j.folder))
      if (name.endsWith(QLatin1String(".new~"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".old~"), Qt::CaseInsensitive))
        QFile::remove(folder.filePath(name));
    return Repair::Nothing;
  }
  const QString caption = QStringLiteral("Data files repaired");
  if (!readJournal(j)) {
    // Written whole before any rename: one that does not read was never acted on.
    QFile::remove(j.path());
    return Repair::Nothing;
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
