#include "shell/replacementset.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/errorreport.h"

namespace shell {

namespace {
using Item = ReplacementSet::Item;
using files::clearName;
using files::holdFor;
using files::makeNew;
using files::openPlain;
using files::openToHold;
using files::readBounded;

std::function<bool(const QString&)>& hookRef() {
  static std::function<bool(const QString&)> hook;
  return hook;
}

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }
QByteArray native(const QString& path) { return QFile::encodeName(path); }
// A plain file of its own at `path`: a link is not followed.
bool isFile(const QString& path) { return !path.isEmpty() && fileKind(path) == FileKind::Plain; }

// The name of a journal's work file, which a set also holds from its start to its end.
bool isJournalWork(const QString& name) {
  static const QRegularExpression journalWork(QStringLiteral("^\\.stn\\d+-\\d+-replacing\\.jnl$"));
  return journalWork.match(name).hasMatch();
}

QString systemReason(int error = errno) { return QString::fromLocal8Bit(std::strerror(error)); }

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// POSIX rename replaces an existing target in one step (QFile::rename refuses to).
bool renameOver(const QString& from, const QString& to) {
  return ::rename(native(from).constData(), native(to).constData()) == 0;
}

// Unbuffered, so a write that fails says why at once (a full disk first takes part of a write
// without a word, and only the write of the rest gives the system's reason).
bool writeAll(int fd, const char* bytes, qint64 n, QString& why) {
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, size_t(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      why = QStringLiteral("it cannot be written: ") + systemReason(w < 0 ? errno : ENOSPC);
      return false;
    }
    bytes += w;
    n -= w;
  }
  return true;
}

// A copy keeps the last change of what it copies.
void keepDate(int fd, const struct stat& st) {
  const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
  ::futimens(fd, times);
}

// A folder's entries on the disk before the next step relies on them.
void syncFolder(const QString& folder) {
  const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// `path` holds `size` bytes whose checksum is `sum`.
bool holdsBytes(const QString& path, qint64 size, const QByteArray& sum) {
  if (path.isEmpty() || sum.isEmpty()) return false;
  struct stat st {};
  int fd = openPlain(path, nullptr, &st);
  if (fd < 0) return false;
  QByteArray read;
  const bool whole = st.st_size == size && files::checksumOf(fd, size, read) && read == sum;
  closeFd(fd);
  return whole;
}

// `path` holds the new file of `it`, whole.
bool holdsNew(const QString& path, const Item& it) { return holdsBytes(path, it.size, it.sum); }

// ---- the journal ------------------------------------------------------------------------

// The release before wrote the first head, whose lines record nothing of the previous files;
// such a journal is repaired as it was.
constexpr char kJournalHead[] = "stationcraft replacement set 2";
constexpr char kRecordlessHead[] = "stationcraft replacement set 1";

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

using Held = std::unique_ptr<files::WorkFile>;

// Written whole beside the set as a work file of its own, held and on the disk, then given the
// journal's name before the first rename it describes: the first time only where no journal is
// (another's stays theirs), after that over the set's own. `held` holds the journal from then
// until removeJournal.
bool writeJournal(const Journal& j, Held& held, QString& why) {
  QStringList lines{QString::fromLatin1(kJournalHead), j.undoing ? QStringLiteral("back") : QStringLiteral("forward")};
  for (const Item& it : j.items) {
    QStringList fields{it.moved ? QStringLiteral("move") : QStringLiteral("copy"), QString::number(it.size),
                       QString::fromLatin1(it.sum), j.relative(it.target), j.relative(it.staged),
                       j.relative(it.previous)};
    // The previous file as kept: its size, checksum, and identity (its device is left out, as
    // another computer sharing the folder numbers it otherwise).
    const bool recorded = !it.previous.isEmpty() && !it.previousSum.isEmpty();
    for (const QString& f : {QString::number(it.previousId.size), QString::fromLatin1(it.previousSum),
                             QString::number(quint64(it.previousId.ino)), QString::number(it.previousId.changed),
                             QString::number(it.previousId.born)})
      fields << (recorded ? f : QString());
    lines << fields.join(QLatin1Char('\t'));
  }
  for (const QString& e : j.erase) lines << QStringLiteral("erase\t") + j.relative(e);
  lines << QStringLiteral("end");
  const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  auto work = std::make_unique<files::WorkFile>();
  if (!work->create(j.path(), QStringLiteral("jnl"))) {
    why = QStringLiteral("it cannot be written: ") + work->error();
    return false;
  }
  bool ok = writeAll(work->fd(), text.constData(), text.size(), why);
  if (ok && ::fsync(work->fd()) != 0) {
    why = QStringLiteral("it cannot be written: ") + systemReason();
    ok = false;
  }
  if (ok && !(held ? renameOver(work->path(), j.path()) : files::renameNoReplace(work->path(), j.path()))) {
    why = errno == EEXIST ? QStringLiteral("another set of files is being replaced in this folder")
                          : QStringLiteral("it cannot be written: ") + systemReason();
    ok = false;
  }
  if (!ok) {
    work->remove();
    return false;
  }
  syncFolder(j.folder);
  held = std::move(work);  // the hold of the journal it replaced goes with it
  return true;
}

void removeJournal(const Journal& j, Held& held) {
  if (held && files::namesOpenFile(j.path(), held->fd())) ::unlink(native(j.path()).constData());
  held.reset();
}

// The record of a previous file as kept (size, checksum, inode, last change, birth) into `it`:
// all empty, where nothing was recorded, or all numbers and a checksum, only beside a previous
// file. FALSE for anything else.
bool readKept(const QStringList& f, bool hasPrevious, Item& it) {
  if (std::all_of(f.begin(), f.end(), [](const QString& v) { return v.isEmpty(); })) return true;
  bool ok[4] = {};
  files::FileId id;
  id.size = f[0].toLongLong(&ok[0]);
  id.ino = ino_t(f[2].toULongLong(&ok[1]));
  id.changed = f[3].toLongLong(&ok[2]);
  id.born = f[4].toLongLong(&ok[3]);
  if (!hasPrevious || !std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || id.size < 0 ||
      !isChecksumText(f[1].toLatin1()))
    return false;
  it.previousId = id;
  it.previousSum = f[1].toLatin1();
  return true;
}

// A journal far larger than any set the program replaces is not one of its own.
constexpr qint64 kJournalLimit = 1 << 20;

// Why the journal of `j.folder` cannot be acted on, from its line `line` (0: the file as a
// whole); empty when every line is one the program writes. Checked in full before any file
// is touched: a journal found in a folder the user picked may come from anywhere.
QString readJournal(Journal& j, int fd, int& line) {
  line = 0;
  QByteArray bytes;
  QString why;
  if (!files::readOwnFd(fd, kJournalLimit, bytes, &why, nullptr)) return why;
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
  bool recordless = false;  // a journal of the release before
  for (qsizetype i = 0; i < lines.size(); ++i) {
    line = int(i + 1);
    const QString text = QString::fromUtf8(lines[i]);
    if (ended) {
      if (!text.isEmpty() || i + 1 != lines.size()) return QStringLiteral("there is more after its last line");
      return {};
    }
    if (i == 0) {
      recordless = text == QLatin1String(kRecordlessHead);
      if (text != QLatin1String(kJournalHead) && !recordless) return QStringLiteral("it is not the head of a journal");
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
    if (f.size() != (recordless ? 6 : 11) || (f[0] != QLatin1String("move") && f[0] != QLatin1String("copy")))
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
    if (!recordless && !readKept(f.mid(6), !f[5].isEmpty(), it))
      return QStringLiteral("it is not a line Stationcraft writes");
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

// `kept` (a "<target>.old~") is a second name of its target, or a copy of it alike in bytes:
// what a set that stopped before its journal leaves.
bool keptOfTarget(const QString& kept) {
  const QString target = kept.left(kept.size() - 5);
  struct stat a {}, b {};
  if (::lstat(native(kept).constData(), &a) != 0 || ::lstat(native(target).constData(), &b) != 0) return false;
  if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return true;
  qint64 size = 0;
  QByteArray keptSum, targetSum;
  return a.st_size == b.st_size && fileChecksum(kept, size, keptSum) && fileChecksum(target, size, targetSum) &&
         keptSum == targetSum;
}

// What became of the previous file a set kept of a target: none was kept (the target was not
// there), it is there as it was kept, it is gone, or another program changed or replaced it.
enum class Kept { None, AsKept, Gone, Changed };

// Whether the previous file of `it` is the one kept, by the identity and size recorded and, with
// `bytesToo`, its checksum: a file rewritten in place with its date set back is told by that
// alone. One kept without a record (in a journal of the release before, or a link kept itself)
// is any plain file by its name, as that release took it.
Kept keptState(const Item& it, bool bytesToo) {
  if (it.previous.isEmpty()) return Kept::None;
  const FileKind kind = fileKind(it.previous);
  if (kind == FileKind::Missing) return Kept::Gone;
  if (it.previousSum.isEmpty()) return kind == FileKind::Plain ? Kept::AsKept : Kept::Gone;
  int fd = openPlain(it.previous, nullptr);
  if (fd < 0) return Kept::Changed;
  const files::FileId was = it.previousId, now = files::fileIdOf(fd);
  // A journal holds no device, and a file system may keep no birth: those are not asked there.
  const bool same = now.valid() && now.ino == was.ino && now.size == was.size && now.changed == was.changed &&
                    (was.dev == 0 || now.dev == was.dev) && (was.born == 0 || now.born == 0 || now.born == was.born);
  QByteArray sum;
  const bool asKept = same && (!bytesToo || (files::checksumOf(fd, now.size, sum) && sum == it.previousSum));
  closeFd(fd);
  return asKept ? Kept::AsKept : Kept::Changed;
}

std::vector<Kept> keptStates(const Journal& j, bool bytesToo) {
  std::vector<Kept> kept;
  kept.reserve(j.items.size());
  for (const Item& it : j.items) kept.push_back(keptState(it, bytesToo));
  return kept;
}

// A previous file that undoing needs is not there as it was kept: another took it away or
// changed it while the set ran.
bool previousGone(const Journal& j, const std::vector<Kept>& kept) {
  for (size_t i = 0; i < j.items.size(); ++i)
    if ((kept[i] == Kept::Gone || kept[i] == Kept::Changed) && !isFile(j.items[i].staged)) return true;
  return false;
}

// ---- a table's files renamed as one ----------------------------------------------------

// The files of one table among a set's (its table, memo file and indexes: one name but for the
// ending), or a file of no table (a backup's list); in the order their first file comes, the
// files of each in the set's order.
struct TableFiles {
  QString table;                    // the path of its table file; empty for a file of no table
  std::vector<size_t> items;
  std::optional<size_t> tableItem;  // the item of its table file, where the set has one
};

std::vector<TableFiles> tablesOf(const std::vector<Item>& items) {
  std::vector<TableFiles> tables;
  QHash<QString, size_t> at;
  for (size_t i = 0; i < items.size(); ++i) {
    const QFileInfo target(items[i].target);
    const QString suffix = target.suffix().toLower();
    const bool tableFile =
        suffix == QLatin1String("dbf") || suffix == QLatin1String("dbt") || suffix == QLatin1String("ntx");
    const QString stem = target.absolutePath() + QLatin1Char('/') + target.completeBaseName();
    const QString key = tableFile ? stem.toUpper() : QString::number(i);
    auto found = at.constFind(key);
    if (found == at.constEnd()) {
      found = at.insert(key, tables.size());
      // A memo file's table is found as a claim finds it, whatever the case of its ending.
      tables.push_back({tableFile ? stem + QStringLiteral(".dbf") : QString(), {}, {}});
    }
    TableFiles& t = tables[*found];
    t.items.push_back(i);
    if (suffix == QLatin1String("dbf")) {
      t.table = items[i].target;
      t.tableItem = i;
    }
  }
  return tables;
}

bool sameFile(const files::FileId& a, const files::FileId& b) {
  return a.valid() && b.valid() && a.dev == b.dev && a.ino == b.ino;
}

QString inUseElsewhere(const QStringList& tables) {
  return QStringLiteral("%1 %2 in use in another copy of Stationcraft (on this computer or another)")
      .arg(tables.join(QStringLiteral(", ")), tables.size() > 1 ? QStringLiteral("are") : QStringLiteral("is"));
}

// A table's files are renamed one after another with the table claimed as one (db/tableclaim.h)
// from before the first of them until the next table's: the file at the table's name and the
// one that takes it (a new file, or a previous one put back). So no copy of the program opens a
// table beside a memo file of another moment, nor one it would go on writing after its
// replacement. One table at a time: a set of any size holds two claims. A table file the caller
// holds claimed to the set's end (a restore its layouts) is not claimed again: that claim would
// refuse it.
class TableClaims {
 public:
  explicit TableClaims(std::vector<files::FileId> callers) : callers_(std::move(callers)) {}
  // Lets go of the table before and claims `t`, into whose table file's name `incoming` (none
  // where empty) is renamed: where given, the file `incomingId`. Empty, or why not; inUse() then
  // says whether another has the table open.
  QString claim(const TableFiles& t, const QString& incoming = {}, const files::FileId* incomingId = nullptr) {
    release();
    inUse_ = false;
    if (t.table.isEmpty()) return {};
    // Nothing at the name of a table file the set itself renames (a first backup into a folder):
    // nobody has it open, and no folder of thousands is listed for it in another spelling.
    const bool none = t.tableItem && fileKind(t.table) == FileKind::Missing;
    if (!none && !callers(t.table) && !current_.claim(t.table)) {
      inUse_ = current_.heldElsewhere();
      return inUse_ ? inUseElsewhere({nameOf(files::resolve(t.table))}) : current_.error();
    }
    // The very file in place already (a previous file kept as a link to it) is claimed.
    if (incoming.isEmpty() || callers(incoming) || sameFile(current_.claimed(), files::fileIdAt(incoming))) return {};
    if (!incoming_.claim(incoming)) {
      inUse_ = incoming_.heldElsewhere();
      return inUse_ ? QStringLiteral("another program has %1 open").arg(nameOf(incoming)) : incoming_.error();
    }
    if (incomingId && !(incoming_.claimed() == *incomingId))
      return QStringLiteral("another program took its new file away or replaced it");
    return {};
  }
  void release() {
    current_.release();
    incoming_.release();
  }
  bool inUse() const { return inUse_; }

 private:
  bool callers(const QString& path) const {
    if (callers_.empty()) return false;
    const files::FileId at = files::fileIdAt(files::resolve(path));
    return std::any_of(callers_.begin(), callers_.end(), [&at](const files::FileId& c) { return sameFile(c, at); });
  }
  std::vector<files::FileId> callers_;
  db::TableClaim current_, incoming_;
  bool inUse_ = false;
};

// The first table with a file in `touched` (by item) that another copy of the program has open,
// after waiting for it a little with the busy pointer; empty when there is none. A step
// "wait <table>" the test seam fails gives up at once.
QString tableInUse(const std::vector<Item>& items, const std::vector<bool>& touched,
                   const std::vector<files::FileId>& callers) {
  TableClaims claims(callers);
  for (const TableFiles& t : tablesOf(items)) {
    if (std::none_of(t.items.begin(), t.items.end(), [&touched](size_t i) { return touched[i]; })) continue;
    const auto free = [&] {
      claims.claim(t);
      const bool inUse = claims.inUse();
      claims.release();
      return !inUse;
    };
    if (free()) continue;
    const QString name = nameOf(files::resolve(t.table));
    if (injectedFailure(QStringLiteral("wait ") + name) || !gui::waitBusy(free)) return name;
  }
  return {};
}

// What a repair's renames left otherwise than it meant to.
struct Pass {
  QStringList stuck;       // targets that could not be replaced
  QStringList busy;        // tables another copy of the program has open
  std::vector<bool> left;  // by item: a file of such a table, left as it was

  explicit Pass(size_t items = 0) : left(items, false) {}
  // Claims `t` for the renames of its files `touched`, into whose table's name `incoming` goes.
  // FALSE when it cannot be: a table in use is left whole, otherwise those files are stuck.
  bool claim(TableClaims& claims, const TableFiles& t, const std::vector<size_t>& touched, const QString& incoming,
             const std::vector<Item>& items) {
    if (claims.claim(t, incoming).isEmpty()) return true;
    if (claims.inUse()) {
      busy << nameOf(files::resolve(t.table));
      for (size_t i : t.items) left[i] = true;
    } else {
      for (size_t i : touched) stuck << nameOf(items[i].target);
    }
    return false;
  }
};

// The new files still beside their targets, which finishing renames into place.
std::vector<bool> finishing(const Journal& j) {
  std::vector<bool> touched;
  for (const Item& it : j.items) touched.push_back(isFile(it.staged));
  return touched;
}

// Renames the new files still beside their targets into place, a table's with the table
// claimed as one; then, when every one is, erases what the set is done with: the kept names too,
// but one another changed, which is not the set's to remove.
Pass finish(const Journal& j, const std::vector<Kept>& kept, TableClaims& claims) {
  Pass p(j.items.size());
  const std::vector<bool> touched = finishing(j);
  for (const TableFiles& t : tablesOf(j.items)) {
    std::vector<size_t> renamed;
    for (size_t i : t.items)
      if (touched[i]) renamed.push_back(i);
    if (renamed.empty()) continue;
    const QString incoming = t.tableItem && touched[*t.tableItem] ? j.items[*t.tableItem].staged : QString();
    if (!p.claim(claims, t, renamed, incoming, j.items)) continue;
    for (size_t i : renamed) {
      const Item& it = j.items[i];
      if (injectedFailure(QStringLiteral("finish ") + nameOf(it.target)) || !renameOver(it.staged, it.target))
        p.stuck << nameOf(it.target);
    }
  }
  claims.release();
  if (!p.stuck.isEmpty() || !p.busy.isEmpty()) return p;
  for (const QString& e : j.erase)
    if (!injectedFailure(QStringLiteral("erase ") + nameOf(e))) QFile::remove(e);
  for (size_t i = 0; i < j.items.size(); ++i)
    if (kept[i] == Kept::AsKept || kept[i] == Kept::Gone) QFile::remove(j.items[i].previous);
  return p;
}

// What undoing does with one target. A replaced target's new file goes (a moved work file back
// to its own name, so a later attempt finds it), and its previous file returns. A replaced
// target whose previous file is not there as it was kept stays: it is all there is of that file,
// and the file under the kept name is left as it is.
struct UndoStep {
  bool takeNew = false;    // the new file leaves the target
  bool dropNew = false;    // the new file beside the target, which never replaced it, goes
  bool putBack = false;    // the previous file takes the target's name
  bool dropKept = false;   // the kept name goes: the target is that file still
  bool touchesTarget() const { return takeNew || putBack; }
};

std::vector<UndoStep> undoing(const Journal& j, const std::vector<Kept>& kept) {
  std::vector<UndoStep> steps;
  for (size_t i = 0; i < j.items.size(); ++i) {
    const Item& it = j.items[i];
    UndoStep s;
    const bool stagedThere = isFile(it.staged);
    if (!stagedThere && holdsNew(it.target, it)) {
      if (kept[i] == Kept::Gone || kept[i] == Kept::Changed) {
        steps.push_back(s);
        continue;
      }
      s.takeNew = true;
    } else if (!it.moved && stagedThere) {
      s.dropNew = true;
    }
    // A new file still beside its target never replaced it: the target is the previous file,
    // whose second name just goes, also where the target cannot be written over (a file made
    // immutable, whose previous file is a copy rather than a link).
    if (kept[i] == Kept::AsKept) (stagedThere && isFile(it.target) ? s.dropKept : s.putBack) = true;
    steps.push_back(s);
  }
  return steps;
}

// Puts every previous file back as `steps` say, last table first, a table's with the table
// claimed as one.
Pass undo(const Journal& j, const std::vector<UndoStep>& steps, TableClaims& claims) {
  Pass p(j.items.size());
  const std::vector<TableFiles> tables = tablesOf(j.items);
  for (auto t = tables.rbegin(); t != tables.rend(); ++t) {
    std::vector<size_t> touched;
    for (auto i = t->items.rbegin(); i != t->items.rend(); ++i)
      if (steps[*i].touchesTarget()) touched.push_back(*i);
    const QString incoming = t->tableItem && steps[*t->tableItem].putBack ? j.items[*t->tableItem].previous : QString();
    if (!touched.empty() && !p.claim(claims, *t, touched, incoming, j.items)) continue;
    for (auto i = t->items.rbegin(); i != t->items.rend(); ++i) {
      const Item& it = j.items[*i];
      const UndoStep& s = steps[*i];
      if (s.touchesTarget() && injectedFailure(QStringLiteral("undo ") + nameOf(it.target))) {
        p.stuck << nameOf(it.target);
        continue;
      }
      // A copy's new file is replaced by the previous one in one step, where that returns.
      if (s.takeNew && (it.moved || !s.putBack) &&
          !(it.moved ? renameOver(it.target, it.staged) : QFile::remove(it.target))) {
        p.stuck << nameOf(it.target);
        continue;
      }
      if (s.dropNew) QFile::remove(it.staged);
      if (s.putBack && !renameOver(it.previous, it.target)) p.stuck << nameOf(it.target);
      // A link to the very file in place renames to nothing: then too it just goes.
      else if (s.putBack || s.dropKept) QFile::remove(it.previous);
    }
  }
  claims.release();
  return p;
}

// Where a set's files are after it was settled, each target checked against what the journal
// recorded: `off`, each target that does not hold what the set left it to hold (`finished`: its
// new file; otherwise its previous file, or none where it had none), said as it is and why;
// `left`, each kept file that is not the one kept, which the set leaves as it is; `busy`, what
// each file of a table in use elsewhere (`p.left`), left as it was, holds.
struct Whereabouts {
  QStringList off, left, busy;
};

Whereabouts whereabouts(const Journal& j, bool finished, const std::vector<Kept>& kept, const Pass& p) {
  Whereabouts w;
  for (size_t i = 0; i < j.items.size(); ++i) {
    const Item& it = j.items[i];
    const QString name = nameOf(it.target), keptName = nameOf(it.previous);
    const bool recorded = !it.previousSum.isEmpty();
    if (p.stuck.contains(name)) {
      w.off << name + QStringLiteral(" could not be put back: its previous file is %1").arg(keptName);
      continue;
    }
    // What it holds, read: what the set left it to hold first, as the new file and the previous
    // one may be alike. A folder in the target's place had no previous file kept, and is never
    // replaced.
    const FileKind kind = fileKind(it.target);
    const bool missing = kind == FileKind::Missing || kind == FileKind::Folder;
    const bool isNew = !missing && holdsNew(it.target, it);
    const bool isPrevious = !missing && recorded && holdsBytes(it.target, it.previousId.size, it.previousSum);
    // A journal of the release before has nothing to check a previous file by: one not taken
    // away was put back.
    const bool putBack = !finished && !recorded && !it.previous.isEmpty() && kept[i] != Kept::Gone && !p.left[i];
    const bool asLeft = finished ? isNew : it.previous.isEmpty() ? missing : isPrevious || putBack;
    const QString holds = missing      ? (kind == FileKind::Folder ? QStringLiteral(" is a folder")
                                                                   : QStringLiteral(" is missing"))
                          : isNew      ? QStringLiteral(" holds the new file")
                          : isPrevious ? QStringLiteral(" holds its previous file")
                          : recorded   ? QStringLiteral(" holds neither the new file nor its previous one")
                                       : QStringLiteral(" holds a file that is not the new one");
    if (p.left[i]) {
      w.busy << name + holds;
      continue;
    }
    const QString changed =
        QStringLiteral("the previous file kept as %1 was changed or replaced since by another program, and is left as "
                       "it is")
            .arg(keptName);
    if (!asLeft)
      w.off << name + holds +
                   (kept[i] == Kept::Gone      ? QStringLiteral(" (its previous file was taken away)")
                    : kept[i] == Kept::Changed ? QStringLiteral(" (") + changed + QLatin1Char(')')
                                               : QString());
    else if (kept[i] == Kept::Changed)
      w.left << changed;
  }
  return w;
}

// How a set that stopped was settled.
struct Settled {
  bool forward = false;    // its new files are put in place (otherwise its previous files back)
  bool untouched = false;  // nothing was: a table another copy has open came first
  Pass pass;
  Whereabouts where;
  bool done() const { return pass.stuck.isEmpty() && pass.busy.isEmpty(); }
  bool finished() const { return forward && done(); }
};

// Puts a set that stopped right: the new files where the journal goes forward and all are
// whole; otherwise the previous files, but where one that undoing needs is not there as it was
// kept, the new files after all when they are whole, so the set is never a mix. A table whose
// files are to be renamed that another copy of the program has open (`callers`: those the caller
// holds claimed itself) is waited for a little; one still in use first leaves every file as it is
// (untouched), and one opened meanwhile leaves that table's. `where` says where the files are,
// each target judged by what the set left it to hold: by the direction it took, or with
// `asWere`, by the previous files unless the set was finished whole.
Settled settle(const Journal& j, const std::vector<files::FileId>& callers, bool asWere = false) {
  Settled s;
  const std::vector<Kept> kept = keptStates(j, true);
  s.forward = (!j.undoing || previousGone(j, kept)) && allNewComplete(j);
  std::vector<UndoStep> steps;
  std::vector<bool> touched = finishing(j);
  if (!s.forward) {
    steps = undoing(j, kept);
    for (size_t i = 0; i < steps.size(); ++i) touched[i] = steps[i].touchesTarget();
  }
  if (const QString busy = tableInUse(j.items, touched, callers); !busy.isEmpty()) {
    s.untouched = true;
    s.pass = Pass(j.items.size());
    s.pass.busy << busy;
    s.where = whereabouts(j, !asWere && s.forward, kept, s.pass);
    return s;
  }
  TableClaims claims(callers);
  if (s.forward) {
    s.pass = finish(j, kept, claims);
    // Not all of them could be put in place: the previous files go back, but for a table in use.
    if (!s.pass.stuck.isEmpty() && s.pass.busy.isEmpty()) {
      s.forward = false;
      steps = undoing(j, kept);
    }
  }
  if (!s.forward) s.pass = undo(j, steps, claims);
  s.where = whereabouts(j, asWere ? s.finished() : s.forward, kept, s.pass);
  return s;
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

bool injectedFailure(const QString& step) { return hookRef() && hookRef()(step); }

bool isChecksumText(const QByteArray& text) {
  if (text.size() != 40) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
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

void ReplacementSet::copyFound(const QString& source, const QString& target, const files::FileId& found) {
  copy(source, target);
  items_.back().found = found;
}

void ReplacementSet::write(const QByteArray& bytes, const QString& target) {
  Item it;
  it.target = target;
  it.bytes = bytes;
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

namespace {

const QString& injectedReason() {
  static const QString reason = QStringLiteral("a failure was injected");
  return reason;
}

// Removes the file of ours open as `fd` while `path` still names it (a name another took
// meanwhile is theirs), and closes it.
void dropOwn(const QString& path, int& fd) {
  if (fd >= 0 && files::namesOpenFile(path, fd)) ::unlink(native(path).constData());
  closeFd(fd);
}

// Writes the new file of `it` complete beside its target, on the disk, its checksum taken from
// what was written, and lets go of it knowing its identity. Each source is read through one
// descriptor, up to the size it had when opened (or its list gives) and no further. Empty, or
// why not; a new file that fails is not left.
QString stageOne(Item& it) {
  QString why;
  QCryptographicHash hash(QCryptographicHash::Sha1);
  if (it.moved) {
    it.staged = it.source;
    struct stat st {};
    int fd = openToHold(it.source);
    auto done = [&fd](const QString& reason) {
      closeFd(fd);
      return reason;
    };
    if (fd < 0 || ::fstat(fd, &st) != 0) return done(QStringLiteral("its new file is missing"));
    if (!holdFor(fd)) return done(QStringLiteral("another copy of Stationcraft is writing its new file"));
    it.size = st.st_size;
    if (!files::checksumOf(fd, it.size, it.sum)) return done(QStringLiteral("its new file cannot be read"));
    it.stagedId = files::fileIdOf(fd);
    return done({});
  }
  it.staged = it.target + QStringLiteral(".new~");
  if (injectedFailure(QStringLiteral("write ") + nameOf(it.target))) return injectedReason();
  const auto changed = [&it](const char* checked) {
    return QStringLiteral("%1 is not the file %2: it was changed since")
        .arg(QDir::toNativeSeparators(it.source), QLatin1String(checked));
  };
  // The source first: a new file is made only for one that can be copied.
  struct stat st {};
  int in = -1;
  if (!it.source.isEmpty()) {
    in = openPlain(it.source, &why, &st);
    if (in < 0) return why;
    const bool asListed = it.expectedSize < 0 || st.st_size == it.expectedSize;
    const bool asFound = !it.found || files::untouched(*it.found, files::fileIdOf(in));
    if (!asListed || !asFound) {
      closeFd(in);
      return changed(asListed ? "that was checked" : "its list names");
    }
  }
  int out = makeNew(it.staged, why);
  bool ok = out >= 0;
  if (ok && in < 0) {
    ok = writeAll(out, it.bytes.constData(), it.bytes.size(), why);
    hash.addData(it.bytes);
    it.size = it.bytes.size();
  } else if (ok) {
    ok = readBounded(
        in, st.st_size,
        [&](const char* bytes, qint64 n) {
          hash.addData(QByteArrayView(bytes, n));
          return writeAll(out, bytes, n, why);
        },
        &why);
    keepDate(out, st);
    it.size = st.st_size;
  }
  // A file known only as found must be it still, read whole: one rewritten in place while it
  // was read has been touched since.
  if (ok && it.found && !files::untouched(*it.found, files::fileIdOf(in))) {
    why = changed("that was checked");
    ok = false;
  }
  closeFd(in);
  if (ok && ::fsync(out) != 0) {
    why = QStringLiteral("it cannot be written: ") + systemReason();
    ok = false;
  }
  it.sum = hash.result().toHex();
  if (ok && !it.expected.isEmpty() && it.sum != it.expected) {
    why = changed("its list names");
    ok = false;
  }
  if (ok) it.stagedId = files::fileIdOf(out);
  if (ok && !it.stagedId.valid()) {
    why = QStringLiteral("it cannot be written: ") + systemReason();
    ok = false;
  }
  if (!ok) {
    dropOwn(it.staged, out);
    return why;
  }
  closeFd(out);
  return {};
}

// A second name for the previous target, kept until the set is done: a hard link keeps the
// very file, bytes and dates alike; where links are not possible, a copy that keeps the date.
// A link or a pipe in the target's place is kept itself (never followed). Empty, or why not;
// a previous file of ours that fails is not left.
QString keepPrevious(Item& it, FileKind kind) {
  QString why;
  const QByteArray target = native(it.target), previous = native(it.previous);
  int fd = kind == FileKind::Plain ? openToHold(it.target) : -1;
  auto done = [&fd](const QString& reason) {
    closeFd(fd);
    return reason;
  };
  // What the journal records of the kept file, read through the descriptor held: the repair
  // puts back only the file that is so. A link or a pipe kept itself is never read.
  auto kept = [&it, &fd] {
    if (fd < 0) return true;
    it.previousId = files::fileIdOf(fd);
    return it.previousId.valid() && files::checksumOf(fd, it.previousId.size, it.previousSum);
  };
  if (kind == FileKind::Plain) {
    if (fd < 0) return QStringLiteral("it cannot be kept: ") + systemReason();
    if (!holdFor(fd)) return done(QStringLiteral("another copy of Stationcraft is replacing it"));
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (::link(target.constData(), previous.constData()) == 0) {
      // The name still the file held: nothing took the target's place meanwhile.
      QString failed;
      if (fd >= 0 && !files::namesOpenFile(it.previous, fd))
        failed = QStringLiteral("another program replaced it while it was kept");
      else if (!kept())
        failed = QStringLiteral("it cannot be kept: ") + systemReason();
      if (failed.isEmpty()) return done({});
      ::unlink(previous.constData());
      return done(failed);
    }
    if (errno != EEXIST) break;
    // A link to the very file, which a run that stopped left, is what this one would make.
    if (fd >= 0 && files::namesOpenFile(it.previous, fd) && kept()) return done({});
    if (!clearName(it.previous, why)) return done(why);
  }
  if (fd < 0) return QStringLiteral("it cannot be kept: ") + systemReason();
  struct stat st {};
  ::fstat(fd, &st);
  int copy = makeNew(it.previous, why);
  if (copy < 0) return done(why);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  const bool copied = readBounded(
      fd, st.st_size,
      [&](const char* bytes, qint64 n) {
        hash.addData(QByteArrayView(bytes, n));
        return writeAll(copy, bytes, n, why);
      },
      &why);
  closeFd(fd);
  keepDate(copy, st);
  bool ok = copied && ::fsync(copy) == 0;
  if (copied && !ok) why = QStringLiteral("it cannot be kept: ") + systemReason();
  if (ok) {
    it.previousId = files::fileIdOf(copy);
    it.previousSum = hash.result().toHex();
    ok = it.previousId.valid();
  }
  if (!ok) {
    it.previousId = {};
    it.previousSum.clear();
    dropOwn(it.previous, copy);
    return why.isEmpty() ? QStringLiteral("it cannot be kept: ") + systemReason() : why;
  }
  closeFd(copy);
  return {};
}

}  // namespace

bool ReplacementSet::stage() {
  error_.clear();
  replacedAfterAll_ = false;
  notPutBack_.clear();
  if (items_.empty()) return true;
  // Every name plainly in one folder and one the journal may hold: the next start acts only
  // on such a journal.
  const QString folder = QFileInfo(items_.front().target).absolutePath();
  auto journalName = [&folder](const QString& path, bool staged) {
    return QFileInfo(path).absolutePath() == folder && ownFileName(nameOf(path), staged);
  };
  // Those staged by an earlier call were checked then: a set staged a part at a time costs
  // one check of each name.
  for (const Item& it : items_)
    if (!it.written && (!journalName(it.target, false) || !journalName(it.target + QStringLiteral(".new~"), true) ||
                        (it.moved && !journalName(it.source, true)))) {
      error_ = nameOf(it.target) + QStringLiteral(": it is not a name Stationcraft can replace");
      return discard(), false;
    }
  for (const QString& e : erase_)
    if (!journalName(e, false)) {
      error_ = nameOf(e) + QStringLiteral(": it is not a name Stationcraft can replace");
      return discard(), false;
    }
  if (const QString why = holdFolder(); !why.isEmpty()) {
    error_ = why;
    return discard(), false;
  }
  for (Item& it : items_) {
    if (it.written) continue;
    if (const QString why = stageOne(it); !why.isEmpty()) {
      error_ = nameOf(it.target) + QStringLiteral(": ") + why;
      return discard(), false;
    }
    it.written = true;
  }
  return true;
}

bool ReplacementSet::commit() {
  // 1. Every new file complete beside its target, on the disk, its checksum taken.
  if (!stage()) return false;
  if (items_.empty()) return true;
  auto failed = [this](const Item& it, const QString& reason) {
    error_ = nameOf(it.target) + QStringLiteral(": ") + reason;
  };
  // 2. The previous files kept until every target is replaced.
  for (Item& it : items_) {
    const FileKind kind = fileKind(it.target);
    if (kind == FileKind::Missing || kind == FileKind::Folder) continue;
    it.previous = it.target + QStringLiteral(".old~");
    QString why;
    if (injectedFailure(QStringLiteral("keep ") + nameOf(it.target))) why = injectedReason();
    else why = keepPrevious(it, kind);
    if (!why.isEmpty()) {
      failed(it, why);
      return discard(), false;
    }
  }
  // 3. The journal, before the first rename: from here on a killed run is repaired at
  // the next start, and a run that goes on is held.
  Journal journal{QFileInfo(items_.front().target).absolutePath(), false, items_, erase_};
  Held held;
  QString why;
  if (injectedFailure(QStringLiteral("journal")) || !writeJournal(journal, held, why)) {
    error_ = QString::fromLatin1(kJournalName) + QStringLiteral(": ") +
             (why.isEmpty() ? QStringLiteral("it cannot be written") : why);
    return discard(), false;
  }
  // 4. The renames, each of the very file written; then every target is that file. One that
  // fails puts back those before it. A table's files are renamed one after another, claimed as
  // one from before the first of them until the next table's (TableClaims).
  TableClaims claims(callerClaims_);
  auto putBack = [&] {
    claims.release();  // the put-back claims each table again for its own renames
    journal.undoing = true;
    writeJournal(journal, held, why);  // a run killed while it undoes is undone at the next start
    // What cannot be put back keeps its journal and its previous file: it may be the only copy left.
    const Settled settled = settle(journal, callerClaims_, true);
    replacedAfterAll_ = settled.finished();
    if (settled.done()) removeJournal(journal, held);
    if (!settled.pass.busy.isEmpty())
      notPutBack_ << inUseElsewhere(settled.pass.busy) +
                         (settled.untouched ? QStringLiteral(", so nothing was put back: the next start does it")
                                            : QStringLiteral(", so its files are left for the next start to put back "
                                                             "(%1)")
                                                  .arg(settled.where.busy.join(QStringLiteral("; "))));
    notPutBack_ << settled.where.off;
    clear();
    return false;
  };
  for (const TableFiles& t : tablesOf(items_)) {
    const Item* table = t.tableItem ? &items_[*t.tableItem] : nullptr;
    QString reason = claims.claim(t, table ? table->staged : QString(), table ? &table->stagedId : nullptr);
    for (size_t i : t.items) {
      Item& it = items_[i];
      if (!reason.isEmpty()) {
      } else if (injectedFailure(QStringLiteral("rename ") + nameOf(it.target))) {
        reason = injectedReason();
      } else if (!files::isFile(it.staged, it.stagedId)) {
        reason = QStringLiteral("another program took its new file away or replaced it");
      } else if (!renameOver(it.staged, it.target)) {
        reason = systemReason();
      }
      if (!reason.isEmpty()) {
        failed(it, QStringLiteral("it cannot be replaced: ") + reason);
        return putBack();
      }
    }
  }
  for (Item& it : items_)
    if (!files::isFile(it.target, it.stagedId)) {
      failed(it, QStringLiteral("another program replaced it as it was replaced"));
      return putBack();
    }
  // 5. Every target is new: what the set is done with goes, the journal last.
  finish(journal, keptStates(journal, false), claims);
  if (!injectedFailure(QStringLiteral("remove journal"))) removeJournal(journal, held);
  clear();
  return true;
}

// One work file of the set's own in its folder, held to its end, tells every other copy that a
// set runs there: their starts leave its new and kept files, and no second set starts beside
// it. Made first and looked around after, so of two sets starting together one at least sees
// the other. Nor does a set start beside a journal, held or not: its new and kept files have
// the names this set's would take, and only its repair may touch them. Empty, or why the set
// cannot start.
QString ReplacementSet::holdFolder() {
  if (running_.fd() >= 0) return {};
  const QString folder = QFileInfo(items_.front().target).absolutePath();
  const QString busy = QStringLiteral("another copy of Stationcraft is replacing files in the folder %1 at this moment")
                           .arg(QDir::toNativeSeparators(folder));
  // A folder where nothing can be made: its first new file says why.
  if (!running_.create(QDir(folder).filePath(QString::fromLatin1(kJournalName)), QStringLiteral("jnl"))) return {};
  const QString own = nameOf(running_.path());
  for (const QString& name : files::entryNames(folder)) {
    if (!isJournalWork(name) || name == own) continue;
    int fd = openToHold(QDir(folder).filePath(name));
    const bool held = fd >= 0 && files::heldByAnother(fd);
    closeFd(fd);
    if (held) {
      running_.remove();
      return busy;
    }
  }
  const QString journal = QDir(folder).filePath(QString::fromLatin1(kJournalName));
  if (fileKind(journal) == FileKind::Missing) return {};
  // One held is being replaced or repaired by another copy at this moment; one nobody holds was
  // left by a copy that stopped, and its repair comes first.
  int fd = openToHold(journal);
  const bool held = fd >= 0 && files::heldByAnother(fd);
  closeFd(fd);
  running_.remove();
  if (held) return busy;
  if (QFileInfo(folder).canonicalFilePath() == QFileInfo(files::dataFolder()).canonicalFilePath())
    return QStringLiteral("Stationcraft stopped while it was replacing data files in %1; start it again to repair "
                          "them, then choose the command again")
        .arg(QDir::toNativeSeparators(folder));
  return QStringLiteral("Stationcraft stopped while it was replacing files in the folder %1; choose the command "
                        "again, which repairs them first")
      .arg(QDir::toNativeSeparators(folder));
}

void ReplacementSet::discard() {
  for (Item& it : items_) {
    // Only files of this set's own: a name taken by another meanwhile is theirs.
    if (!it.moved && files::isFile(it.staged, it.stagedId)) ::unlink(native(it.staged).constData());
    const bool keptHere = it.previousId.valid() ? files::isFile(it.previous, it.previousId)
                                                : fileKind(it.previous) == FileKind::Other;
    if (!it.previous.isEmpty() && keptHere) ::unlink(native(it.previous).constData());
  }
  clear();
}

void ReplacementSet::clear() {
  items_.clear();
  erase_.clear();
  running_.remove();
}

Repair REPAIRREPLACEMENTS(QWidget* owner, const QString& folderIn) {
  Journal j;
  j.folder = folderIn.isEmpty() ? files::dataFolder() : folderIn;
  const QDir folder(j.folder);
  const QStringList names = files::entryNames(j.folder);
  // A journal a run stopped while writing, before it took the journal's name; one held is a
  // set that runs in the folder.
  bool running = false;
  for (const QString& name : names)
    if (isJournalWork(name) && !files::removeUnheld(folder.filePath(name)) &&
        fileKind(folder.filePath(name)) == FileKind::Plain)
      running = true;
  const FileKind kind = fileKind(j.path());
  if (kind == FileKind::Missing) {
    // Without a journal no target was touched: new files written, or links to the previous
    // ones kept, by a run that stopped before its first rename are spare, unless a set still
    // runs in the folder. Only the data folder is the program's own; in a folder the user
    // picks, a later set of the same names writes over them. A kept file that is not its
    // target's is no such run's (a repair left it, as not the one its set kept): it stays.
    if (!folderIn.isEmpty() || running) return Repair::Nothing;
    for (const QString& name : names)
      if ((name.endsWith(QLatin1String(".new~")) ||
           (name.endsWith(QLatin1String(".old~")) && keptOfTarget(folder.filePath(name)))) &&
          ownFileName(name, true))
        files::removeUnheld(folder.filePath(name));
    return Repair::Nothing;
  }
  // The journal is acted on only through one descriptor open for writing and under the
  // writer's hold, which keeps every other copy out of the set; one a running copy holds is
  // that copy's. A link, a pipe or a folder in its place is no journal of the program's.
  struct stat st {};
  QString notOwn = kind == FileKind::Plain ? QString()
                   : ::lstat(native(j.path()).constData(), &st) == 0 && S_ISLNK(st.st_mode)
                       ? QStringLiteral("it is a link, not a file")
                       : QStringLiteral("it is not a plain file");
  int fd = -1;
  struct Closing {
    int& fd;
    ~Closing() { closeFd(fd); }
  } closing{fd};
  if (kind == FileKind::Plain) {
    if (injectedFailure(QStringLiteral("open journal"))) errno = EACCES;
    else fd = ::open(native(j.path()).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return Repair::Nothing;  // its set was done a moment ago
    if (fd < 0 && errno == ELOOP) notOwn = QStringLiteral("it is a link, not a file");
    else if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)))
      notOwn = QStringLiteral("it is not a plain file");
  }
  QString cannot;  // why a journal of the program's cannot be taken
  if (notOwn.isEmpty() && fd < 0) cannot = QStringLiteral("it cannot be opened to be changed: ") + systemReason();
  else if (notOwn.isEmpty() && !files::holdOpenFile(fd)) {
    if (errno == EAGAIN || errno == EACCES) {
      if (!folderIn.isEmpty())
        gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                        QStringLiteral("Another copy of Stationcraft is replacing files in the folder %1 at this "
                                       "moment. Nothing has been changed; choose the command again when it is done.")
                            .arg(QDir::toNativeSeparators(j.folder)),
                        gui::Icon::Warning);
      return Repair::Held;
    }
    cannot = QStringLiteral("it cannot be held against other copies of Stationcraft: ") + systemReason();
  }
  if (!cannot.isEmpty()) {
    gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                    QStringLiteral("The folder %1 holds a journal of replaced files, %2, but Stationcraft cannot take "
                                   "it to finish or undo the files it names (%3). Nothing in the folder has been "
                                   "changed. Make sure %2 and the folder can be changed, then %4.")
                        .arg(QDir::toNativeSeparators(j.folder), QString::fromLatin1(kJournalName), cannot,
                             folderIn.isEmpty() ? QStringLiteral("start the program again")
                                                : QStringLiteral("try again")),
                    gui::Icon::Warning);
    return Repair::Failed;
  }
  if (fd >= 0 && notOwn.isEmpty() && !files::namesOpenFile(j.path(), fd))
    return Repair::Nothing;  // its set was done a moment ago
  int line = 0;
  if (const QString why = notOwn.isEmpty() ? readJournal(j, fd, line) : notOwn; !why.isEmpty()) {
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
  const QString again = folderIn.isEmpty() ? QStringLiteral("start the program again") : QStringLiteral("try again");
  const Settled s = settle(j, {});
  const Whereabouts& where = s.where;
  // Each target as it was read after the repair, not as the repair meant to leave it.
  const QString butFor =
      where.off.isEmpty() ? QString() : QStringLiteral(", but for ") + where.off.join(QStringLiteral("; "));
  const QString others = (s.forward ? QStringLiteral("new files are now in place")
                                    : QStringLiteral("previous files have been put back")) + butFor;
  QString leftAsIs;
  for (const QString& left : where.left)
    leftAsIs += QLatin1Char(' ') + left.at(0).toUpper() + left.mid(1) + QLatin1Char('.');
  // A table another copy has open: what was not repaired waits for the next repair.
  const QString busy = s.pass.busy.isEmpty() ? QString() : inUseElsewhere(s.pass.busy);
  const QString closeThere =
      s.pass.busy.size() > 1 ? QStringLiteral("Close them there") : QStringLiteral("Close it there");
  if (s.untouched) {
    gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                    head + QStringLiteral(" They have not been repaired: %1. Nothing has been changed. %2, then %3.")
                               .arg(busy, closeThere, again),
                    gui::Icon::Warning);
    return Repair::Failed;
  }
  const QString busyLeft = busy.isEmpty() ? QString()
                                          : QStringLiteral("%1, and its files are left as they were: %2.")
                                                .arg(busy, where.busy.join(QStringLiteral("; ")));
  if (!s.pass.stuck.isEmpty()) {
    gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                    head + QStringLiteral(" They could not be repaired: %1 cannot be replaced.%2 Make sure the "
                                          "folder %3 can be changed%4, then %5.")
                               .arg(s.pass.stuck.join(QStringLiteral(", ")),
                                    busyLeft.isEmpty() ? QString() : QLatin1Char(' ') + busyLeft,
                                    QDir::toNativeSeparators(j.folder),
                                    busy.isEmpty() ? QString() : QStringLiteral(" and close the tables in use"), again),
                    gui::Icon::Warning);
    return Repair::Failed;
  }
  if (!busy.isEmpty()) {
    gui::messageBox(owner, QStringLiteral("WARNING!!!"),
                    head + QStringLiteral(" They could not all be repaired: %1 The other %2.%3 %4, then %5.")
                               .arg(busyLeft, others, leftAsIs, closeThere, again),
                    gui::Icon::Warning);
    return Repair::Failed;
  }
  if (files::namesOpenFile(j.path(), fd)) QFile::remove(j.path());
  QString said = head + (s.forward ? QStringLiteral(" The new files were complete: they are now in place")
                                   : QStringLiteral(" The new files were not complete: the previous files have been "
                                                    "put back"));
  said += butFor + QLatin1Char('.') + leftAsIs;
  gui::messageBox(owner, QStringLiteral("Data files repaired"), said, gui::Icon::Information);
  return s.forward ? Repair::Finished : Repair::Undone;
}

Replacing replacingIn(const QString& folder) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(kJournalName));
  if (fileKind(path) == FileKind::Missing) return Replacing::No;
  int fd = openToHold(path);
  if (fd < 0) return fileKind(path) == FileKind::Missing ? Replacing::No : Replacing::Stopped;
  const bool running = files::heldByAnother(fd);
  const bool named = files::namesOpenFile(path, fd);
  closeFd(fd);
  if (!named) return Replacing::No;  // its set was done a moment ago
  return running ? Replacing::Running : Replacing::Stopped;
}

}  // namespace shell
