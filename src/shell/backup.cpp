#include "shell/backup.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSet>
#include <memory>
#include <vector>

#include "canvas/quickhelp.h"
#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "files/filespec.h"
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

// The table a replaced file belongs to: the file itself, or the table beside a memo file.
QString tableOf(const QString& file) {
  if (!file.endsWith(QLatin1String(".dbt"), Qt::CaseInsensitive)) return file;
  const QString table = file.left(file.size() - 4) + (file.endsWith(QLatin1String(".DBT")) ? ".DBF" : ".dbf");
  return files::resolve(table);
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
  // Every copy is tried; each replaces its target only once it is complete.
  bool failed = false;
  for (const QString& name : mainFiles() + GETFILES()) {
    const QString n = name.trimmed();
    if (injectedFailure(QStringLiteral("backup ") + n) ||
        !files::copyFileReplacing(files::inDataFolder(n), inFolder(folder, n)))
      failed = true;
  }
  busy.reset();
  if (failed) {
    warn(&shell, kWarning, QStringLiteral("An error has occurred, backup is unusable and will be terminated."));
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
  if (!allMainFiles(folder)) {
    busy.reset();
    warn(&shell, kWarning, QStringLiteral("Data file missing, restore can not continue."));
    return;
  }
  // All the files or none: a restore that fails part-way puts the previous files back.
  ReplacementSet set;
  QSet<QString> targets;
  // Every other table it replaces (address files, bingo pools and sets, the preferences)
  // is held the same way from before the first write to the end: whoever had one open
  // would go on writing into the file replaced under it.
  std::vector<std::unique_ptr<db::TableClaim>> claims;
  QSet<QString> claimed{files::inDataFolder(QStringLiteral("layout.dbf")).toUpper(),
                        files::inDataFolder(QStringLiteral("formats.dbf")).toUpper()};
  for (const QString& name : mainFiles() + GETFILES(folder)) {
    const QString n = name.trimmed();
    const QString target = files::inDataFolder(n);
    // Names that differ only in letter case are one file in the data folder.
    if (targets.contains(target.toUpper())) continue;
    targets.insert(target.toUpper());
    set.copy(inFolder(folder, n), target);
    const QString table = tableOf(target);
    if (claimed.contains(table.toUpper())) continue;
    claimed.insert(table.toUpper());
    claims.push_back(std::make_unique<db::TableClaim>());
    if (!claims.back()->claim(table)) {
      busy.reset();
      refuseInUse(&shell, *claims.back(), table);
      return;
    }
  }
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
    warn(&shell, kWarning, QStringLiteral("An error has occurred, restore could not be completed."));
    return;
  }
  REBUILDRECENT(shell);
  // Success is news, not a warning.
  gui::messageBox(&shell, QStringLiteral("Restore is complete"),
                  QStringLiteral("Data files have been successfully restored from ") + folder + QStringLiteral("."),
                  gui::Icon::Information);
}

}  // namespace shell
