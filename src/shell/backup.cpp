#include "shell/backup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/quickhelp.h"
#include "db/table.h"
#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "files/filespec.h"
#include "files/folderlisting.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "shell/dataupgrade.h"
#include "shell/replacementset.h"
#include "shell/standardshellwindow.h"

namespace shell {

namespace {

using gui::control;

void frame(QDialog& d, const char* name, const QString& caption, int width, int height) {
  d.setObjectName(QString::fromLatin1(name));
  d.setWindowTitle(caption);
  d.setModal(true);
  d.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  d.setFont(du.font());
  d.setFixedSize(du.size(width, height));
}

// The three files without which a backup is no backup, in the order they are copied.
const QStringList& mainFiles() {
  static const QStringList names{QStringLiteral("formats.dbf"), QStringLiteral("layout.dbf"),
                                 QStringLiteral("layout.dbt")};
  return names;
}

QString withSeparator(QString folder) {
  if (!folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
  return folder;
}

QString inFolder(const QString& folder, const QString& name) { return files::resolve(folder + name); }

bool allMainFiles(const QString& folder) {
  for (const QString& n : mainFiles())
    if (!files::exists(inFolder(folder, n))) return false;
  return true;
}

void warn(QWidget* owner, const QString& caption, const QString& text) {
  gui::messageBox(owner, caption, text, gui::Icon::Warning);
}

// The shell's busy pointer while a command works.
class Busy {
 public:
  explicit Busy(QWidget& w) : w_(&w) { w_->setCursor(Qt::BusyCursor); }
  ~Busy() { reset(); }
  void reset() {
    if (w_) w_->unsetCursor();
    w_ = nullptr;
  }

 private:
  QWidget* w_;
};

// A designer holds the tables open, with its record locks and positions: files
// replaced under it would not be the ones it reads and writes.
bool designerOpen(STANDARDSHELLWINDOW& shell) {
  return !shell.ACHILDWINDOWS().isEmpty() || !shell.mdiArea()->subWindowList().isEmpty();
}

const QString kWarning = QStringLiteral("WARNING!!!");

// Refuses a restore while `claim` could not be had, naming the file and who holds it.
void refuseInUse(QWidget* owner, const db::TableClaim& claim, const QString& file) {
  warn(owner, kWarning,
       claim.heldElsewhere()
           ? QStringLiteral("Restore can not run while %1 is open in another copy of Stationcraft (on this computer "
                            "or another). Close it there, then choose Restore again.")
                 .arg(QDir::toNativeSeparators(file))
           : QStringLiteral("Restore can not run: %1. Nothing has been restored.").arg(claim.error()));
}

// Where the files of a set that failed are: as they were (`asWere`), or, where another took a
// previous file away while they were replaced, the new set whole (`replaced`) or the files
// left otherwise, each named.
QString whereFilesAre(const ReplacementSet& set, const QString& asWere, const QString& replaced) {
  if (set.replacedAfterAll())
    return QStringLiteral("Another program took away a previous file meanwhile, so it could not be put back: %1.")
        .arg(replaced);
  if (set.notPutBack().isEmpty()) return asWere;
  return QStringLiteral("Not every file could be put back: %1; the others are as they were.")
      .arg(set.notPutBack().join(QStringLiteral("; ")));
}

// What a backup into `folder` that failed with `failure` says: it was not made, and where the
// files of that folder are; or, where another took a file of the previous backup away while the
// new one was put in place, that the new backup is whole there after all.
QString backupFailed(const ReplacementSet& set, const QString& failure, const QString& folder) {
  if (set.replacedAfterAll())
    return QStringLiteral("The backup is whole in %1, but not as it should have been made (%2): another program "
                          "took away a file of the previous backup there meanwhile, so the new backup was put in "
                          "place in its stead.")
        .arg(folder, failure);
  if (set.notPutBack().isEmpty())
    return QStringLiteral("An error has occurred, the backup was not made (%1). The files in %2 are as they were.")
        .arg(failure, folder);
  return QStringLiteral("An error has occurred, the backup was not made (%1), and the previous backup in %2 could "
                        "not be put back whole: %3; the others are as they were. Do not restore from that folder; "
                        "choose Backup again.")
      .arg(failure, folder, set.notPutBack().join(QStringLiteral("; ")));
}

// The table a replaced file belongs to: the file itself, or the table beside a memo file.
QString tableOf(const QString& file) {
  if (!file.endsWith(QLatin1String(".dbt"), Qt::CaseInsensitive)) return file;
  const QString table = file.left(file.size() - 4) + (file.endsWith(QLatin1String(".DBT")) ? ".DBF" : ".dbf");
  return files::resolve(table);
}

// ---- the mark of a whole backup ---------------------------------------------------------
//
// A backup's files are written beside the set in the backup folder and renamed into place
// together (a replacement set, whose journal lets a later backup or restore finish or undo a
// run that was killed part-way). The last of them is the mark: every file of the set with
// its size and checksum. A set with a mark is whole when every file it names is there as it
// was written. Backups made before the mark was written have none; they are taken when the
// layouts' memos all lie inside their memo file (see notWhole).

const QString kMarkName = QString::fromLatin1(kBackupListName);
const QByteArray kMarkHead = "Stationcraft backup set 1";
// The longest line a list holds: a size, a checksum and a name of at most 255 bytes.
constexpr qsizetype kMarkLineLimit = 20 + 1 + 40 + 1 + 255;

struct Marked {
  QString name;
  qint64 size = 0;
  QByteArray sum;
  QString path;  // the file in the backup folder, as its one listing found it
  files::FileId found = {};  // the very file its check found, where it has no size and checksum
};

QByteArray markText(const std::vector<Marked>& set) {
  QByteArray text = kMarkHead + '\n';
  for (const Marked& m : set) text += QByteArray::number(m.size) + '\t' + m.sum + '\t' + m.name.toUtf8() + '\n';
  return text + "end\n";
}

bool isTableName(const QString& name) {
  return ownFileName(name) &&
         (name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) ||
          name.endsWith(QLatin1String(".dbt"), Qt::CaseInsensitive));
}

// The backup folder as listed once, before its set is judged: each name the list or the set
// holds is looked up in that listing, so judging a set costs one listing and not one per name.
struct ListedFolder {
  QString folder;  // with its separator
  files::FolderListing entries;
  explicit ListedFolder(const QString& f) : folder(withSeparator(files::resolve(f))), entries(folder) {}
  // The path of the entry `name` is; empty when the folder listed none by that name.
  QString path(const QString& name) const {
    const QString entry = entries.find(name);
    return entry.isEmpty() ? QString() : folder + entry;
  }
  FileKind kind(const QString& name) const {
    const QString p = path(name);
    return p.isEmpty() ? FileKind::Missing : fileKind(p);
  }
  // Where `name` is written: the entry it is, in whatever letter case, or a new one so named.
  QString target(const QString& name) const {
    const QString p = path(name);
    return p.isEmpty() ? folder + name : p;
  }
};

// Reads the list of the backup in `folder`: why it cannot be taken, and from which line (0:
// the list as a whole); empty when every line names a table or memo file of the backup, once,
// a plain file in the folder. A list comes with the folder, from anywhere: it is bounded by
// what the folder holds before a line of it is read, and no name in it leads out of the folder.
QString readMark(const ListedFolder& folder, std::vector<Marked>& set, int& line) {
  line = 0;
  // One line for each thing in the folder at most, with the head and the end.
  const qsizetype most = folder.entries.size();
  QByteArray bytes;
  QString why;
  bool cut = false;
  if (!readOwnFile(folder.path(kMarkName), (most + 2) * (kMarkLineLimit + 1), bytes, &why, &cut)) return why;
  // Each line is read where it lies, and its name once looked up in the listing: a list of
  // many lines costs a little for each, not a copy or a listing of the folder.
  const qsizetype lines = std::min(most, bytes.count('\n'));
  QSet<QString> seen;
  seen.reserve(lines);
  set.reserve(size_t(lines));
  const QByteArrayView all(bytes);
  for (qsizetype from = 0, i = 0; from <= all.size(); ++i) {
    const qsizetype feed = all.indexOf('\n', from);
    const QByteArrayView text = all.sliced(from, (feed < 0 ? all.size() : feed) - from);
    from = feed < 0 ? all.size() + 1 : feed + 1;
    line = int(i + 1);
    if (i == 0) {
      if (text != kMarkHead) return QStringLiteral("it is not the head of a list");
      continue;
    }
    if (text == "end") {
      if (feed < 0 || from != all.size()) return QStringLiteral("there is more after its last line");
      if (set.empty()) return QStringLiteral("the list names no file");
      return {};
    }
    if (qsizetype(set.size()) >= most) return QStringLiteral("the list names more files than the folder holds");
    if (text.size() > kMarkLineLimit) return QStringLiteral("it is longer than any line of a list");
    const qsizetype tab1 = text.indexOf('\t');
    const qsizetype tab2 = tab1 < 0 ? -1 : text.indexOf('\t', tab1 + 1);
    bool ok = false;
    Marked m;
    if (tab2 >= 0 && text.indexOf('\t', tab2 + 1) < 0) {
      m.size = text.first(tab1).toLongLong(&ok);
      m.sum = text.sliced(tab1 + 1, tab2 - tab1 - 1).toByteArray();
    }
    if (!ok || m.size < 0 || !isChecksumText(m.sum)) return QStringLiteral("it is not a line of a list");
    m.name = QString::fromUtf8(text.sliced(tab2 + 1));
    const auto shown = [&m] { return QStringLiteral("\"%1\"").arg(shownName(m.name)); };
    if (!isTableName(m.name)) return QStringLiteral("%1 is not a file Stationcraft writes in a backup").arg(shown());
    const QString key = m.name.toCaseFolded();
    if (seen.contains(key)) return QStringLiteral("%1 is named twice").arg(shown());
    seen.insert(key);
    if (const FileKind kind = folder.kind(m.name); kind != FileKind::Plain && kind != FileKind::Missing)
      return QStringLiteral("%1 is a link, a pipe or a folder, not a file of the backup").arg(shown());
    set.push_back(std::move(m));
  }
  return cut ? QStringLiteral("the list is longer than any list of this folder")
             : QStringLiteral("the list ends before its last line");
}

// Every memo of `table` lies inside its memo file; otherwise what points past it. A table
// that cannot be read is a fault only when `mustRead`.
QString memosPastTheEnd(const QString& table, bool mustRead) {
  const QString name = QFileInfo(table).fileName();
  db::Table t;
  if (!t.open(table, true, true))
    return mustRead ? QStringLiteral("%1 cannot be read: %2.").arg(name, t.error()) : QString();
  if (t.memoPath().isEmpty()) return {};
  const QString memoName = QFileInfo(t.memoPath()).fileName();
  const qint64 blocks = (QFileInfo(t.memoPath()).size() + 511) / 512;
  std::vector<int> memos;
  for (int f = 0; f < t.fieldCount(); ++f)
    if (t.structure()[size_t(f)].type == 'M') memos.push_back(f);
  for (qint64 r = 1; r <= t.recCount(); ++r) {
    if (!t.goTo(r)) return QStringLiteral("%1 cannot be read: %2.").arg(name, t.error());
    for (int f : memos) {
      bool ok = false;
      const qint64 block = t.raw(f).trimmed().toLongLong(&ok);
      if (ok && block >= blocks)
        return QStringLiteral("record %1 of %2 has its text (%3) past the end of %4; the backup was stopped or failed "
                              "part-way.")
            .arg(r)
            .arg(name, t.structure()[size_t(f)].name, memoName);
    }
  }
  return {};
}

// Why the backup set in `folder` is not whole; empty when it is. A set with a mark is judged
// by it, and is the files it names (`listed`, with their sizes and checksums, which the copies
// are checked against as they are made: each file is read once). One without (made before
// backups were marked) is the files GETFILES finds (put in `listed` too, with no size or
// checksum), judged by its tables with memo files: the layouts must be readable, and no table's
// memo may lie past its memo file. Either way every file taken is a plain file of the folder,
// not a link out of it, and `listed` has where the listing found it.
QString notWhole(const QString& folderIn, std::vector<Marked>& listed, bool& hasList) {
  const ListedFolder folder(folderIn);
  hasList = folder.kind(kMarkName) != FileKind::Missing;
  if (hasList) {
    int line = 0;
    if (const QString why = readMark(folder, listed, line); !why.isEmpty())
      return line > 0 ? QStringLiteral("its list of files, %1, cannot be taken (line %2: %3).")
                            .arg(kMarkName)
                            .arg(line)
                            .arg(why)
                      : QStringLiteral("its list of files, %1, cannot be taken (%2).").arg(kMarkName, why);
    for (const QString& n : mainFiles())
      if (std::none_of(listed.begin(), listed.end(),
                       [&n](const Marked& m) { return m.name.compare(n, Qt::CaseInsensitive) == 0; }))
        return QStringLiteral("its list of files, %1, does not name %2.").arg(kMarkName, n);
    for (Marked& m : listed) {
      if (folder.kind(m.name) != FileKind::Plain) return QStringLiteral("%1 is missing.").arg(shownName(m.name));
      m.path = folder.path(m.name);
      if (QFileInfo(m.path).size() != m.size)
        return QStringLiteral("%1 is not the file the backup wrote: it was changed since.").arg(shownName(m.name));
    }
    return {};
  }
  // Only a set without a list is found by looking through the folder for its tables.
  const QStringList unlisted = mainFiles() + GETFILES(folderIn);
  // Each file as found before any is read: the copies take that very file or refuse.
  std::vector<Marked> found;
  for (const QString& n : unlisted) {
    const QString path = folder.path(n.trimmed());
    const files::FileId id = files::fileIdAt(path);
    if (folder.kind(n) != FileKind::Plain || !id.valid())
      return QStringLiteral("%1 is a link, a pipe or a folder, not a file of the backup.").arg(shownName(n));
    found.push_back({n.trimmed(), -1, {}, path, id});
  }
  QSet<QString> names;
  for (const QString& n : unlisted) names.insert(n.toUpper());
  for (const QString& n : unlisted) {
    if (!n.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) continue;
    if (!names.contains(n.left(n.size() - 4).toUpper() + QStringLiteral(".DBT"))) continue;
    const bool layouts = n.compare(QLatin1String("layout.dbf"), Qt::CaseInsensitive) == 0;
    const QString why = memosPastTheEnd(folder.path(n), layouts);
    if (!why.isEmpty()) return why;
  }
  listed = std::move(found);
  return {};
}

}  // namespace

DLGBACKUP::DLGBACKUP(QWidget* owner, int mode) : gui::DIALOGWINDOW(owner) {
  frame(*this, "DLGBACKUP", QStringLiteral("Backup data files"), 248, 65);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QStringLiteral("Backup databases and stationery layouts?"), du, 16,
                               13, 205, 15);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&Cancel"), du, 179, 41, 53, 13);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Yes"), du, 14, 41, 53, 13);
  PUSHBUTTON3 = control<QPushButton>(this, "PUSHBUTTON3", QStringLiteral("&Help"), du, 98, 41, 53, 13);
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3});
  POSTINIT(mode);
}

void DLGBACKUP::POSTINIT(int mode) {
  if (mode != 2) return;
  setWindowTitle(QStringLiteral("Restore data files."));
  FIXEDTEXT1->setText(QStringLiteral("Restore data files from a previous backup?"));
}

void DLGBACKUP::BUTTONCLICK(QAbstractButton* control) {
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) done(0);
  else if (name == QLatin1String("PUSHBUTTON2")) done(1);
  else if (name == QLatin1String("PUSHBUTTON3")) QUICKHELP();
}

void DLGBACKUP::QUICKHELP() {
  canvas::QUICKHELP help(this, files::inDataFolder(QStringLiteral("qhfiles\\QHBackup.rtf")));
  help.setCAPTION(QStringLiteral("Quick help for backup/restore"));
  gui::asker().dialog(help);
}

DLGNEWER::DLGNEWER(QWidget* owner, const QVariant& extra) : gui::DIALOGWINDOW(owner) {
  (void)extra;
  frame(*this, "DLGNEWER", QStringLiteral("Warning ! Files with more recent dates will be overwriten"), 262, 65);
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  PUSHBUTTON1 = control<QPushButton>(this, "PUSHBUTTON1", QStringLiteral("&No, cancel"), du, 36, 43, 66, 12);
  PUSHBUTTON2 = control<QPushButton>(this, "PUSHBUTTON2", QStringLiteral("&Yes, continue"), du, 156, 43, 66, 12);
  FIXEDTEXT1 = control<QLabel>(this, "FIXEDTEXT1", QString(), du, 10, 12, 238, 26);
  // Two lines: a label breaks at a line feed, not at a carriage return.
  FIXEDTEXT1->setText(QStringLiteral("The dates of one or more files in your Stationcraft directory are newer\n"
                                     "than the files to be restored. Do you wish to continue?"));
  for (QPushButton* b : {PUSHBUTTON1, PUSHBUTTON2}) b->setAutoDefault(false);
  dispatchClicks({PUSHBUTTON1, PUSHBUTTON2});
}

void DLGNEWER::BUTTONCLICK(QAbstractButton* control) {
  const QString name = control ? control->objectName().toUpper() : QString();
  if (name == QLatin1String("PUSHBUTTON1")) done(0);
  else if (name == QLatin1String("PUSHBUTTON2")) done(1);
}

QStringList GETFILES(const QString& folderIn) {
  const QString folder = withSeparator(folderIn.isEmpty() ? files::dataFolder() : folderIn);
  QStringList listed;
  for (const QString& pattern : {QStringLiteral("*.dbf"), QStringLiteral("*.dbt")})
    for (const QString& path : files::glob(folder, pattern)) listed << QFileInfo(path).fileName();
  QStringList out;
  for (const QString& name : listed) {
    const QString upper = name.toUpper();
    if (upper.startsWith(QLatin1String("LAYOUT.DBF")) || upper.startsWith(QLatin1String("LAYOUT.DBT")) ||
        upper.startsWith(QLatin1String("FORMATS.DBF")))
      continue;
    if (files::exists(inFolder(folder, name))) out << name;
  }
  return out;
}

bool ISFILENEWER(const QString& dataFile, const QString& backupFile) {
  const files::FILESPEC here(dataFile), there(backupFile);
  if (!here.FIND() || !there.FIND()) return false;
  const QDate d1 = here.DATECHANGED(), d2 = there.DATECHANGED();
  if (!d1.isValid() || !d2.isValid()) return false;
  if (d1 > d2) return true;
  return d1 == d2 && here.TIMECHANGED() > there.TIMECHANGED();
}

bool ISDATAFOLDER(const QString& folder) {
  const QString chosen = QFileInfo(files::fromStoredName(folder.trimmed())).canonicalFilePath();
  const QString data = QFileInfo(files::dataFolder()).canonicalFilePath();
  return !chosen.isEmpty() && chosen == data;
}

namespace {

// The first steps of a backup (`mode` 1) and of a restore (2): the user confirms the job and
// names the other folder, which may not be the data folder itself. Empty when the job goes no
// further (the user gave up, or was told why not).
QString otherFolder(STANDARDSHELLWINDOW& shell, int mode, const QString& question, const QString& sameFolder) {
  {
    DLGBACKUP confirm(&shell, mode);
    gui::asker().dialog(confirm);
    if (confirm.RESULT() != 1) return {};
  }
  const QString answer = gui::asker().folder(&shell, question, files::dataFolder() + QStringLiteral("backup")).trimmed();
  if (answer.isEmpty()) return {};
  const QString folder = withSeparator(files::fromStoredName(answer));
  if (ISDATAFOLDER(folder)) {
    warn(&shell, kWarning, sameFolder);
    return {};
  }
  return folder;
}

}  // namespace

namespace {

// What keeps a backup from copying a table now.
struct InTheWay {
  enum Kind { Nothing, Held, Stopped, Failed } kind = Nothing;
  QString why;
};

// How long a backup waits, in all, for another copy's restore or write: they take moments,
// unless a question of theirs is up.
constexpr int kBackupPatienceMs = 5000;

// Tries `take` until nothing holds the way, within `patience`; what still stands in the way.
// A step "wait <name>" the test seam fails gives up at once.
InTheWay waitFor(const QString& name, QDeadlineTimer& patience, const std::function<InTheWay()>& take) {
  InTheWay way = take();
  if (way.kind != InTheWay::Held || injectedFailure(QStringLiteral("wait ") + name)) return way;
  while (way.kind == InTheWay::Held && !patience.hasExpired()) {
    QThread::msleep(20);
    way = take();
  }
  return way;
}

// The data folder's set is not being replaced (a restore or the start's upgrade in another copy).
InTheWay dataFolderSettled() {
  switch (replacingIn(files::dataFolder())) {
    case Replacing::No: return {};
    case Replacing::Running:
      return {InTheWay::Held, QStringLiteral("another copy of Stationcraft is restoring the data files at this moment")};
    case Replacing::Stopped:
      return {InTheWay::Stopped, QStringLiteral("a copy of Stationcraft that stopped left the data files half "
                                                "replaced")};
  }
  return {};
}

// Shares `table` as `claim` (see TableClaim::share), with the data folder's set settled.
InTheWay shareTable(db::TableClaim& claim, const QString& table, bool additionsToo) {
  if (!claim.share(table, additionsToo)) {
    if (!claim.heldElsewhere()) return {InTheWay::Failed, claim.error()};
    return {InTheWay::Held, QStringLiteral("%1 is being restored or changed in another copy of Stationcraft (on this "
                                           "computer or another)")
                                .arg(QFileInfo(table).fileName())};
  }
  const InTheWay settled = dataFolderSettled();
  if (settled.kind != InTheWay::Nothing) claim.release();
  return settled;
}

// The files of a backup by table: each table with its memo file, which are copied together.
std::vector<QStringList> byTable(const QStringList& names) {
  std::vector<QStringList> tables;
  QHash<QString, size_t> at;
  for (const QString& n : names) {
    const QString key = QFileInfo(n).completeBaseName().toUpper();
    const bool memo = n.endsWith(QLatin1String(".dbt"), Qt::CaseInsensitive);
    if (const auto it = at.constFind(key); memo && it != at.constEnd()) {
      tables[*it] << n;
      continue;
    }
    if (!memo) at.insert(key, tables.size());
    tables.push_back({n});
  }
  return tables;
}

}  // namespace

void SAVEDATAFILES(STANDARDSHELLWINDOW& shell) {
  const QString folder = otherFolder(
      shell, 1, QStringLiteral("Select folder to which data files will be copied."),
      QStringLiteral("Backup FAILED! Destination folder can not be the same as the source folder. Choose another "
                     "destination."));
  if (folder.isEmpty()) return;
  Busy busy(shell);
  if (!allMainFiles(files::dataFolder())) {
    busy.reset();
    warn(&shell, kWarning, QStringLiteral("Data file missing, backup is unusable and will be terminated."));
    return;
  }
  // A backup killed part-way left a journal here: finished or undone first, so this one
  // starts from a whole set.
  if (const Repair r = REPAIRREPLACEMENTS(&shell, folder);
      r == Repair::Failed || r == Repair::Refused || r == Repair::Held)
    return;
  // Every file is copied beside its name in the backup folder, then the mark; only when all
  // of them are complete do they take the place of the previous set, together.
  std::optional<ReplacementSet> set(std::in_place);
  QStringList names;
  QSet<QString> targets;
  // Each name looked up in one listing of the backup folder, which the user picked and which may
  // hold anything: the copies cost one listing of it, not one each.
  const ListedFolder into(folder);
  QStringList wanted;
  for (const QString& name : mainFiles() + GETFILES()) {
    const QString n = name.trimmed();
    const QString target = into.target(n);
    // Names that differ only in letter case are one file in the backup folder.
    if (targets.contains(target.toUpper())) continue;
    targets.insert(target.toUpper());
    wanted << n;
  }
  // Another copy's restore takes the layouts and forms first and holds them to its end: shared
  // here for the whole backup, none starts meanwhile, so the set is of one moment. A restore
  // under way is waited for, a little.
  QDeadlineTimer patience(kBackupPatienceMs);
  InTheWay way;
  db::TableClaim mainShares[2];
  for (int i = 0; i < 2 && way.kind == InTheWay::Nothing; ++i) {
    const QString table = files::inDataFolder(mainFiles()[i]);
    way = waitFor(mainFiles()[i], patience, [&] { return shareTable(mainShares[i], table, false); });
  }
  // Each table and its memo file are copied under the table's share, so no write of another
  // copy lands between them; the share goes with the copy, so any number of tables holds two.
  QString failure;
  for (const QStringList& group : byTable(wanted)) {
    if (way.kind != InTheWay::Nothing || !failure.isEmpty()) break;
    const QString table = tableOf(files::inDataFolder(group.front()));
    db::TableClaim share;
    way = waitFor(QFileInfo(table).fileName(), patience, [&] { return shareTable(share, table, true); });
    if (way.kind != InTheWay::Nothing) break;
    for (const QString& n : group) {
      names << n;
      set->copy(files::inDataFolder(n), into.target(n));
    }
    if (!set->stage()) failure = set->error();
  }
  if (way.kind == InTheWay::Failed) failure = way.why;
  if (failure.isEmpty() && way.kind == InTheWay::Nothing) {
    if (injectedFailure(QStringLiteral("mark"))) {
      failure = kMarkName + QStringLiteral(": a failure was injected");
    } else {
      // The mark holds the checksums of the copies as written.
      std::vector<Marked> marked;
      for (size_t i = 0; i < set->items().size(); ++i)
        marked.push_back({names[qsizetype(i)], set->items()[i].size, set->items()[i].sum, {}, {}});
      set->write(markText(marked), into.target(kMarkName));
      if (!set->commit()) failure = set->error();
    }
  }
  busy.reset();
  if (way.kind == InTheWay::Held || way.kind == InTheWay::Stopped) {
    set.reset();  // what was copied goes before the user is told
    warn(&shell, kWarning,
         way.kind == InTheWay::Held
             ? QStringLiteral("The backup was not made: %1. The files in %2 are as they were; choose Backup again "
                              "when it is done.")
                   .arg(way.why, folder)
             : QStringLiteral("The backup was not made: %1. The files in %2 are as they were. Start Stationcraft "
                              "again, which repairs the data files, then choose Backup.")
                   .arg(way.why, folder));
    return;
  }
  if (!failure.isEmpty()) {
    warn(&shell, kWarning, backupFailed(*set, failure, folder));
    return;
  }
  // Success is news, not a warning.
  gui::messageBox(&shell, QStringLiteral("Backup is complete"),
                  QStringLiteral("Data files have been successfully copied to ") + folder + QStringLiteral("."),
                  gui::Icon::Information);
}

void GETDATAFILES(STANDARDSHELLWINDOW& shell) {
  if (designerOpen(shell)) {
    warn(&shell, kWarning,
         QStringLiteral("Restore can not run while a designer window is open: it holds the data files in use. "
                        "Close every designer window and choose Restore again."));
    return;
  }
  // A set a stopped copy left half replaced in the data folder is repaired first, under the
  // repair's own hold, so the restore never starts beside its journal (its new and kept files
  // would take the names of those the journal names); and before the tables are claimed, so the
  // claims hold the files as repaired.
  {
    Busy busy(shell);
    switch (REPAIRREPLACEMENTS(&shell, files::dataFolder())) {
      case Repair::Failed:
      case Repair::Refused:
      case Repair::Held: return;
      case Repair::Finished:
      case Repair::Undone: REBUILDRECENT(shell); break;
      case Repair::Nothing: break;
    }
  }
  // Whoever else has the layouts or forms open (another copy of the program, here or on
  // another workstation) would go on writing into the replaced files and lose every
  // write: the restore holds both tables exclusively from here to its end.
  db::TableClaim layoutsClaim, formsClaim;
  for (auto [claim, name] : {std::pair{&layoutsClaim, "layout.dbf"}, std::pair{&formsClaim, "formats.dbf"}}) {
    const QString file = files::inDataFolder(QString::fromLatin1(name));
    if (claim->claim(file)) continue;
    refuseInUse(&shell, *claim, file);
    return;
  }
  const QString folder = otherFolder(
      shell, 2, QStringLiteral("Select folder from which data files will be taken"),
      QStringLiteral("Restore FAILED! Destination folder can not be the same as the source folder. Choose another "
                     "source."));
  if (folder.isEmpty()) return;
  Busy busy(shell);
  // A backup killed part-way is finished or undone before its set is judged.
  if (const Repair r = REPAIRREPLACEMENTS(&shell, folder);
      r == Repair::Failed || r == Repair::Refused || r == Repair::Held)
    return;
  if (!allMainFiles(folder)) {
    busy.reset();
    warn(&shell, kWarning, QStringLiteral("Data file missing, restore can not continue."));
    return;
  }
  std::vector<Marked> listed;
  bool hasList = false;
  if (const QString why = notWhole(folder, listed, hasList); !why.isEmpty()) {
    busy.reset();
    warn(&shell, kWarning,
         QStringLiteral("The backup in %1 is not whole: %2 Nothing has been restored.").arg(folder, why));
    return;
  }
  // All the files or none: a restore that fails part-way puts the previous files back.
  ReplacementSet set;
  QSet<QString> targets;
  // Every other table it replaces (address files, bingo pools and sets, the preferences) is
  // claimed the same way here, so one in use is refused before anything is written, and again by
  // the set from just before its files are replaced until the next table's are: whoever had one
  // open would go on writing into the file replaced under it. One at a time, so a restore of any
  // number of tables holds a few open.
  const QSet<QString> heldThroughout{files::inDataFolder(QStringLiteral("layout.dbf")).toUpper(),
                                     files::inDataFolder(QStringLiteral("formats.dbf")).toUpper()};
  QSet<QString> claimed = heldThroughout;
  // A listed set is exactly its list: a table left in the folder by an earlier backup stays
  // there. Each target is looked up in one listing of the data folder: a long list costs one.
  const ListedFolder data(files::dataFolder());
  for (const Marked& m : listed) {
    const QString& n = m.name;
    const QString target = data.target(n);
    // Names that differ only in letter case are one file in the data folder.
    if (targets.contains(target.toUpper())) continue;
    targets.insert(target.toUpper());
    if (hasList) set.copyChecked(m.path, target, m.size, m.sum);
    else set.copyFound(m.path, target, m.found);
    const QString table = tableOf(target);
    if (claimed.contains(table.toUpper())) continue;
    claimed.insert(table.toUpper());
    if (db::TableClaim free; !free.claim(table)) {
      busy.reset();
      refuseInUse(&shell, free, table);
      return;
    }
  }
  // The layouts and forms are held here to the end: the set does not claim them again.
  set.heldByCaller(layoutsClaim.claimed());
  set.heldByCaller(formsClaim.claimed());
  for (const QString& n : mainFiles()) {
    if (!ISFILENEWER(files::inDataFolder(n), inFolder(folder, n))) continue;
    DLGNEWER newer(&shell);
    gui::asker().dialog(newer);
    if (newer.RESULT() != 1) return;
    break;
  }
  const bool ok = set.commit();
  busy.reset();
  if (!ok) {
    warn(&shell, kWarning,
         QStringLiteral("An error has occurred, restore could not be completed (%1). %2")
             .arg(set.error(), whereFilesAre(set, QStringLiteral("The data files are as they were."),
                                             QStringLiteral("the backup's files are all in place"))));
    if (set.replacedAfterAll()) REBUILDRECENT(shell);
    return;
  }
  REBUILDRECENT(shell);
  // Success is news, not a warning.
  gui::messageBox(&shell, QStringLiteral("Restore is complete"),
                  QStringLiteral("Data files have been successfully restored from ") + folder + QStringLiteral("."),
                  gui::Icon::Information);
}

}  // namespace shell
