#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <atomic>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "canvas/quickhelp.h"
#include "db/table.h"
#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "files/workfile.h"
#include "gui/ask.h"
#include "richedit/richedit20.h"
#include "shell/backup.h"
#include "shell/replacementset.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "support/qstringprint.h"
#include "support/testtables.h"
#include "support/testutil.h"
#include "support/testpaths.h"
#include "support/unprivileged.h"

using namespace shell;

namespace {

using Files = std::map<QString, QByteArray>;

Files snapshot(const QString& folder) {
  Files files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(folder).relativeFilePath(path)] = testutil::readFile(path);
  }
  return files;
}

void put(const QString& folder, const Files& files, const QDateTime& when = {}) {
  for (const auto& [name, bytes] : files) {
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(testutil::writeFile(path, bytes));
    if (when.isValid()) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
  }
}

Files only(const Files& all, const QStringList& names) {
  Files out;
  for (const QString& n : names) out[n] = all.at(n);
  return out;
}

// The list of files a whole backup carries beside them.
const QString kMark = "backupset.txt";

Files withoutMark(Files files) {
  files.erase(kMark);
  return files;
}

// A layouts table and its memo file, one layout a text: the user's own layouts, which a
// backup without a mark must hold whole to be restored.
Files layoutTables(const QStringList& texts) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("layout.dbf");
  std::vector<testtables::Layout> rows;
  for (const QString& t : texts)
    rows.push_back({.FOID = "BK010", .LODE = t, .objects = {{testtables::descriptor('R'), t}}});
  EXPECT_TRUE(testtables::createLayouts(path) && testtables::appendLayouts(path, rows));
  return {{"layout.dbf", testutil::readFile(path)}, {"layout.dbt", testutil::readFile(tmp.filePath("layout.dbt"))}};
}

Files operator+(Files a, const Files& b) {
  for (const auto& [name, bytes] : b) a[name] = bytes;
  return a;
}

// Each layout's name and text as the data folder's layouts table reads them; a text that
// cannot be read is "?" and its reason.
QStringList layoutTexts(const QString& folder) {
  db::Table t;
  if (!t.open(QDir(folder).filePath("layout.dbf"), true, true)) return {"cannot open: " + t.error()};
  QStringList out;
  for (qint64 r = 1; r <= t.recCount(); ++r) {
    t.goTo(r);
    const QString text = t.text("OT1");
    out << t.text("LODE") + "=" + (t.error().isEmpty() ? text : "? " + t.error());
  }
  return out;
}

// The shell with the recent selections it is asked to build counted.
class RecordingShell : public STANDARDSHELLWINDOW {
 public:
  using STANDARDSHELLWINDOW::STANDARDSHELLWINDOW;
  int last5 = 0;
  bool answers(const QString& name) const override {
    return name.toUpper() == "GETLAST5" || STANDARDSHELLWINDOW::answers(name);
  }
  bool perform(const QString& name) override {
    if (name.toUpper() != "GETLAST5") return STANDARDSHELLWINDOW::perform(name);
    ++last5;
    return true;
  }
};

// Drives the confirmation (or the newer-files warning) by its button; "" is the close box.
template <class D>
std::function<int(QDialog&)> click(const char* button, QString* said = nullptr) {
  return [button, said](QDialog& d) {
    auto& dialog = dynamic_cast<D&>(d);
    if (said) *said = dialog.FIXEDTEXT1->text();
    if (QString(button).isEmpty()) return 0;
    d.findChild<QPushButton*>(button)->click();
    return dialog.RESULT();
  };
}

const Files kData{{"formats.dbf", "forms of the user"},
                  {"layout.dbf", "layouts of the user"},
                  {"layout.dbt", "memos of the user"},
                  {"sysset.dbf", "preferences"},
                  {"SAMPLE.DBF", "addresses"},
                  {"bsets.dbt", "bingo memos"},
                  {"last5.ntx", "an index"},
                  {"address.str", "template"},
                  {"layout.olf", "kept table"},
                  {"layout.olt", "kept memos"},
                  {"Layout.dbf.dbf", "an odd name"},
                  {"assets/freespot.bmp", "BM image"}};
const QStringList kBackedUp{"formats.dbf", "layout.dbf", "layout.dbt", "sysset.dbf", "SAMPLE.DBF", "bsets.dbt"};

class BackupRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
    files::setDataFolder(data());
    {
      gui::ScriptedAsker startUp;  // an empty folder: the preferences step reports and goes on
      shell = new RecordingShell(&app);
    }
    ASSERT_FALSE(shell->ended());
  }
  void TearDown() override {
    setFailureInjection({});
    delete shell.data();
  }
  QString data() const { return dir.filePath("data"); }
  QString dataFile(const char* name) const { return QDir(data()).filePath(name); }

  // The user backs up to `folder`, or restores from it, answering yes to every question; what
  // the program said last.
  gui::ScriptedAsker::Asked backUpTo(const QString& folder) {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(folder).answer(gui::Ok);
    shell->SAVEDATAFILES();
    return asker.asked.empty() ? gui::ScriptedAsker::Asked{} : asker.asked.back();
  }
  // The user's files (kData) backed up into `target`, made for it: that backup's files.
  Files previousBackup(const QString& target) {
    put(data(), kData);
    EXPECT_TRUE(QDir().mkpath(target));
    EXPECT_EQ(backUpTo(target).caption, "Backup is complete");
    return snapshot(target);
  }
  gui::ScriptedAsker::Asked restoreFrom(const QString& folder) {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(folder);
    for (int i = 0; i < 3; ++i) asker.answerDialog(click<DLGNEWER>("PUSHBUTTON2"));  // or a message's Ok
    shell->GETDATAFILES();
    return asker.asked.empty() ? gui::ScriptedAsker::Asked{} : asker.asked.back();
  }

  QTemporaryDir dir;
  APP app;
  QPointer<RecordingShell> shell;
};

}  // namespace

// ---- backup ------------------------------------------------------------------------

TEST_F(BackupRestore, TheUtilitiesItemsReachTheCommands) {
  for (int id : {27644, 27645}) {
    QAction* item = shell->MENU()->item(id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << id;
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON1"));
    item->trigger();
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, id == 27644 ? "Backup data files" : "Restore data files.");
  }
}

TEST_F(BackupRestore, BackupCopiesTheMainFilesAndEveryOtherTableButNoIndex) {
  put(data(), kData);
  const QString target = data() + "/backup";
  ASSERT_TRUE(QDir().mkpath(target));
  gui::ScriptedAsker asker;
  QString said;
  asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2", &said)).answerText("  " + target + "  ").answer(gui::Ok);

  ASSERT_TRUE(shell->perform("SAVEDATAFILES"));

  const Files copied = snapshot(target);
  EXPECT_EQ(withoutMark(copied), only(kData, kBackedUp));
  // The mark names every file of the set, and nothing else is left beside them.
  ASSERT_TRUE(copied.count(kMark));
  const QString mark = QString::fromUtf8(copied.at(kMark));
  EXPECT_TRUE(mark.startsWith("Stationcraft backup set 1\n")) << mark.toStdString();
  for (const QString& name : kBackedUp) EXPECT_TRUE(mark.contains("\t" + name + "\n")) << name.toStdString();
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[0].caption, "Backup data files");
  EXPECT_EQ(said, "Backup databases and stationery layouts?");
  EXPECT_EQ(asker.asked[1].kind, "folder");
  EXPECT_EQ(asker.asked[1].caption, "Select folder to which data files will be copied.");
  EXPECT_EQ(asker.asked[1].text, files::dataFolder() + "backup");
  EXPECT_EQ(asker.asked[2].caption, "Backup is complete");
  EXPECT_EQ(asker.asked[2].text, "Data files have been successfully copied to " + target + "/.");
  EXPECT_EQ(asker.asked[2].icon, gui::Icon::Information);
  EXPECT_EQ(shell->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BackupRestore, BackupRefusalsCopyNothing) {
  put(data(), kData);
  const QString target = dir.filePath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(target));
  ASSERT_TRUE(QFile::link(data(), dir.filePath("link-to-data")));
  const QString same =
      "Backup FAILED! Destination folder can not be the same as the source folder. Choose another destination.";
  struct Case {
    const char* name;
    const char* button;  // of the confirmation
    QString folder;      // empty: the folder dialog is cancelled
    const char* missing; // a main file taken away first
    const char* caption;
    QString text;
  } cases[] = {
      {"cancelled", "PUSHBUTTON1", target, nullptr, nullptr, {}},
      {"confirmation closed", "", target, nullptr, nullptr, {}},
      {"no folder chosen", "PUSHBUTTON2", {}, nullptr, nullptr, {}},
      {"the data folder", "PUSHBUTTON2", data(), nullptr, "WARNING!!!", same},
      {"the data folder with its separator", "PUSHBUTTON2", data() + "/", nullptr, "WARNING!!!", same},
      {"the data folder by another path", "PUSHBUTTON2", dir.filePath("link-to-data"), nullptr, "WARNING!!!", same},
      {"the data folder by a dotted path", "PUSHBUTTON2", data() + "/./assets/..", nullptr, "WARNING!!!", same},
      {"no memo file", "PUSHBUTTON2", target, "layout.dbt", "WARNING!!!",
       "Data file missing, backup is unusable and will be terminated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.missing) {
      ASSERT_TRUE(QFile::remove(dataFile(c.missing)));
    }
    const Files before = snapshot(data());
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>(c.button));
    if (c.folder.isEmpty()) asker.cancel();
    else asker.answerText(c.folder);
    asker.answer(gui::Ok);

    shell->SAVEDATAFILES();

    EXPECT_TRUE(snapshot(target).empty());
    EXPECT_EQ(snapshot(data()), before);
    if (c.caption) {
      ASSERT_EQ(asker.asked.size(), 3u);
      EXPECT_EQ(asker.asked[2].caption, c.caption);
      EXPECT_EQ(asker.asked[2].text, c.text);
    } else {
      EXPECT_EQ(asker.asked.size(), QString(c.button) == "PUSHBUTTON2" ? 2u : 1u);
    }
    if (c.missing) {
      put(data(), only(kData, {c.missing}));
    }
  }
}

// Folders are told apart by what they are: "Data" beside "data" is another folder here.
TEST_F(BackupRestore, AFolderDifferingOnlyInLetterCaseIsAnotherFolder) {
  put(data(), kData);
  const QString target = dir.filePath("DATA");
  ASSERT_TRUE(QDir().mkpath(target));
  gui::ScriptedAsker asker;
  asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(target).answer(gui::Ok);
  shell->SAVEDATAFILES();
  EXPECT_EQ(withoutMark(snapshot(target)), only(kData, kBackedUp));
  EXPECT_EQ(asker.asked.back().caption, "Backup is complete");
}

// A backup is whole or not made: whatever stops it, the backup already in the folder stays as
// it was, restores as it was, and the message names the file and why.
TEST_F(BackupRestore, ABackupThatFailsLeavesThePreviousBackupAsItWas) {
  put(data(), kData);
  const QString target = dir.filePath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(target));
  auto backUp = [&](const QString& folder) { return backUpTo(folder); };
  ASSERT_EQ(backUp(target).caption, "Backup is complete");
  const Files previous = snapshot(target);
  // The user works on: the layouts change, a new table and a large memo file come.
  put(data(), {{"layout.dbf", "more layouts"}, {"layout.dbt", "more memos"}, {"zz.dbf", "a new table"},
               {"big.dbt", QByteArray(300000, 'x')}});

  // Every step a complete backup takes, each made to fail in turn (taken on a copy).
  const QString scratch = dir.filePath("scratch");
  put(scratch, previous);
  QStringList steps;
  setFailureInjection([&](const QString& step) {
    steps << step;
    return false;
  });
  ASSERT_EQ(backUp(scratch).caption, "Backup is complete");
  setFailureInjection({});
  ASSERT_EQ(steps.back(), "remove journal");  // the set is in place by then: nothing to fail
  steps.removeLast();
  ASSERT_TRUE(steps.contains("mark") && steps.contains("journal") && steps.contains("rename zz.dbf"));

  struct Case {
    QString name;
    QString failing;  // the injected step, or none
    QString file;     // what the message names
    QString reason;   // and how it begins its reason
  };
  std::vector<Case> cases{
      // A folder where the new table goes: writable for root too, but no file can replace it.
      {"a folder in the way", {}, "zz.dbf", "it cannot be replaced: Is a directory"},
      {"a full disk", {}, "big.dbt", "it cannot be written: File too large"},
  };
  for (const QString& step : steps) {
    const QString file = step == "journal" ? QString(kJournalName) : step == "mark" ? kMark : step.section(' ', 1);
    cases.push_back({"failing at " + step, step, file, {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    if (c.name == "a folder in the way") {
      ASSERT_TRUE(QDir().mkpath(target + "/zz.dbf"));
    }
    std::optional<testutil::FullDisk> full;
    if (c.name == "a full disk") full.emplace(200000);
    if (!c.failing.isEmpty()) setFailureInjection([&](const QString& step) { return step == c.failing; });

    const auto said = backUp(target);

    full.reset();
    setFailureInjection({});
    ASSERT_TRUE(QDir(target + "/zz.dbf").removeRecursively());
    EXPECT_EQ(snapshot(target), previous);
    EXPECT_EQ(said.caption, "WARNING!!!");
    const QString head = "An error has occurred, the backup was not made (" + c.file + ": " + c.reason;
    EXPECT_TRUE(said.text.startsWith(head)) << said.text.toStdString();
    EXPECT_TRUE(said.text.endsWith("). The files in " + target + "/ are as they were.")) << said.text.toStdString();
  }

  // The previous backup restores whole.
  gui::ScriptedAsker asker;
  asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(target).answerDialog(click<DLGNEWER>("PUSHBUTTON2"));
  shell->GETDATAFILES();
  EXPECT_EQ(asker.asked.back().caption, "Restore is complete");
  EXPECT_EQ(only(snapshot(data()), kBackedUp), only(kData, kBackedUp));
}

// A file the user made immutable in the backup: only where the file system and our rights
// allow it, and said so by name where they do not.
TEST_F(BackupRestore, ABackupOverAnImmutableFileLeavesThePreviousBackupAsItWas) {
  put(data(), kData);
  const QString target = dir.filePath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(target));
  ASSERT_EQ(backUpTo(target).caption, "Backup is complete");
  const Files previous = snapshot(target);
  put(data(), {{"layout.dbt", "more memos"}});
  QProcess chattr;
  chattr.start("chattr", {"+i", target + "/layout.dbt"});
  if (!chattr.waitForFinished() || chattr.exitStatus() != QProcess::NormalExit || chattr.exitCode() != 0) {
    const QString why = chattr.error() == QProcess::FailedToStart
                            ? QString("chattr is not installed")
                            : QString::fromLocal8Bit(chattr.readAllStandardError()).trimmed();
    GTEST_SKIP() << "chattr +i is not possible here: " << why.toStdString();
  }

  const auto said = backUpTo(target);

  ASSERT_EQ(QProcess::execute("chattr", {"-i", target + "/layout.dbt"}), 0);
  EXPECT_EQ(snapshot(target), previous);
  EXPECT_EQ(said.caption, "WARNING!!!");
  EXPECT_EQ(said.text, "An error has occurred, the backup was not made (layout.dbt: it cannot be replaced: Operation "
                       "not permitted). The files in " + target + "/ are as they were.");
}

// ---- a folder others write while the job runs -----------------------------------------
//
// Another party may put links and pipes into a shared folder while Backup or Restore runs.
// Nothing is written or read through a name it put there, nothing is waited on, nothing outside
// the two folders changes, and what the program says is true.

// Links to a file outside, planted again and again at every name a Backup writes its set
// under before it renames them (every other run also removing whatever has such a name): the
// file outside stays as it was, and the Backup makes a whole set of plain files or says it failed.
TEST_F(BackupRestore, LinksPlantedWhileABackupRunsChangeNothingOutsideAndItSaysTruly) {
  put(data(), kData);
  const QString target = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(target));
  const Files outside{{"canary.txt", "the user's own text"}};
  put(dir.filePath("outside"), outside);
  const QByteArray canary = QFile::encodeName(dir.filePath("outside/canary.txt"));
  std::vector<QByteArray> names;
  for (const QString& n : kBackedUp + QStringList{kMark})
    for (const char* end : {".new~", ".old~"}) names.push_back(QFile::encodeName(target + "/" + n + end));
  int complete = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    const bool removing = run % 2 == 1;
    std::atomic<bool> stop{false};
    std::thread planter([&] {
      while (!stop)
        for (const QByteArray& name : names) {
          if (removing) ::unlink(name.constData());
          (void)!::symlink(canary.constData(), name.constData());
        }
    });
    const auto said = backUpTo(target);
    stop = true;
    planter.join();
    for (const QByteArray& name : names) ::unlink(name.constData());

    EXPECT_EQ(snapshot(dir.filePath("outside")), outside);
    // A previous file taken away while the set was put in place leaves the new set whole, and
    // it says so; otherwise it says that none was made.
    const bool wholeAfterAll = said.text.startsWith("The backup is whole in " + target + "/, but not as it should ");
    if (said.caption != "Backup is complete" && !wholeAfterAll) {
      EXPECT_EQ(said.caption, "WARNING!!!");
      EXPECT_TRUE(said.text.startsWith("An error has occurred, the backup was not made (")) << said.text.toStdString();
      // Never that a backup is whole, where none was made. Where the planter took away both a new
      // file and the previous one, the folder is a mix, and it says so and that it is no backup.
      EXPECT_FALSE(said.text.contains(" is whole")) << said.text.toStdString();
      if (said.text.contains("could not be put back whole"))
        EXPECT_TRUE(said.text.endsWith("Do not restore from that folder; choose Backup again.")) << said.text.toStdString();
      else
        EXPECT_TRUE(said.text.endsWith("The files in " + target + "/ are as they were.")) << said.text.toStdString();
      continue;
    }
    // What it said is there: every file of the list a plain file, as the list has it.
    ++complete;
    const QList<QByteArray> lines = testutil::readFile(target + "/" + kMark).split('\n');
    ASSERT_EQ(lines.size(), kBackedUp.size() + 3);
    for (qsizetype i = 1; i <= kBackedUp.size(); ++i) {
      const QList<QByteArray> f = lines[i].split('\t');
      ASSERT_EQ(f.size(), 3);
      const QString path = target + "/" + QString::fromUtf8(f[2]);
      EXPECT_EQ(fileKind(path), FileKind::Plain) << f[2].constData();
      EXPECT_EQ(testutil::readFile(path), kData.at(QString::fromUtf8(f[2])));
      qint64 size = 0;
      QByteArray sum;
      EXPECT_TRUE(fileChecksum(path, size, sum) && size == f[0].toLongLong() && sum == f[1]) << f[2].constData();
    }
  }
  // Planting alone does not stop a backup: it removes a link in its way and takes the name
  // (here every run that only plants completes; a slow machine may lose a race now and then).
  EXPECT_GE(complete, 5);
}

// A pipe, a link to an endless device, or a huge file put in place of a backup's file after it
// was checked (while the newer-files question is up), or the file itself rewritten in place with
// its last change set back, in a set with its list or one made before backups had lists: the
// restore refuses it at once, names it, and the data folder is as it was,
// nothing grown in it. Each restore runs in a child with a deadline of its own, so one that waits
// on the pipe fails here rather than hold up the whole run.
TEST_F(BackupRestore, AFileSwappedForAPipeOrADeviceAfterTheCheckIsRefusedAtOnce) {
  const QDateTime older(QDate(2024, 3, 1), QTime(9, 0)), newer(QDate(2024, 3, 2), QTime(9, 0));
  // Layouts that read whole, as a backup without a list must hold.
  const Files mine = only(kData, kBackedUp) + layoutTables({"Party"});
  put(data(), mine, older);
  const QString source = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(source));
  ASSERT_EQ(backUpTo(source).caption, "Backup is complete");
  const Files backup = snapshot(source);
  const QString swapped = source + "/SAMPLE.DBF";
  struct Case {
    const char* name;
    bool listed;  // a backup with its list, or one made before backups had lists
    std::function<bool()> swap;
    QString why;
  };
  auto pipe = [&] { return QFile::remove(swapped) && ::mkfifo(QFile::encodeName(swapped).constData(), 0600) == 0; };
  auto zeros = [&] { return QFile::remove(swapped) && QFile::link("/dev/zero", swapped); };
  auto huge = [&] {
    QFile f(swapped);
    return QFile::remove(swapped) && f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30);
  };
  // The very file rewritten where it is, as long as it was, and its last change set back.
  auto rewritten = [&] { return testutil::rewriteInPlace(swapped, QByteArray(int(QFileInfo(swapped).size()), 'x')); };
  const QString changed = QDir::toNativeSeparators(swapped) + " is not the file %1: it was changed since";
  const std::vector<Case> cases{
      {"a pipe", true, pipe, "it is not a plain file"},
      {"a link to /dev/zero", true, zeros, "it is a link, not a file"},
      {"a huge file", true, huge, changed.arg("its list names")},
      {"a pipe, unlisted", false, pipe, "it is not a plain file"},
      {"a link to /dev/zero, unlisted", false, zeros, "it is a link, not a file"},
      {"a huge file, unlisted", false, huge, changed.arg("that was checked")},
      {"the file rewritten in place, its time set back", true, rewritten, changed.arg("its list names")},
      {"the file rewritten in place, its time set back, unlisted", false, rewritten, changed.arg("that was checked")},
  };
  constexpr int kSlow = 3;
  // What the refusal may read: the backup's own small files, never the gigabyte swapped in.
  constexpr qint64 kReadAtMost = qint64(64) << 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(source).removeRecursively();
    put(source, c.listed ? backup : withoutMark(backup), older);
    put(data(), only(mine, {"formats.dbf", "layout.dbf", "layout.dbt"}), newer);  // so the restore asks
    const Files before = snapshot(data());
    gui::ScriptedAsker asker;
    std::optional<testutil::WorkDone> work;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source);
    asker.answerDialog([&](QDialog& d) {
      if (!c.swap()) ::_exit(kSlow + 1);
      work.emplace();
      return click<DLGNEWER>("PUSHBUTTON2")(d);
    }).answer(gui::Ok);

    const testutil::ChildRun run = testutil::runInChild([&] {
      ::alarm(10);  // a restore that waits on what was swapped in ends here
      shell->GETDATAFILES();
      if (!work || work->bytesRead() < 0 || work->bytesRead() > kReadAtMost) ::_exit(kSlow);
    });

    EXPECT_TRUE(run.returned) << (run.exitCode == kSlow       ? "the refusal read what was swapped in"
                                  : run.exitCode == kSlow + 1 ? "the file could not be swapped"
                                                              : "the restore did not end by its deadline");
    ASSERT_EQ(run.asked.size(), 4) << run.asked.join("\n").toStdString();
    EXPECT_EQ(run.asked[2], "dialog / Warning ! Files with more recent dates will be overwriten");
    EXPECT_EQ(run.asked[3], "WARNING!!! / An error has occurred, restore could not be completed (SAMPLE.DBF: " +
                                c.why + "). The data files are as they were.");
    EXPECT_EQ(snapshot(data()), before);
    QFile::remove(swapped);
  }
}

// A restore whose rename fails after another took away the previous file of a table already
// replaced (as a program that knows nothing of the set might): no table is deleted for want of
// its previous file. The set is put in place whole where it can be, and the message says where
// each file is.
TEST_F(BackupRestore, ARestoreThatFindsAPreviousFileTakenAwayDeletesNoTableAndSaysWhereTheyAre) {
  const QDateTime older(QDate(2024, 3, 1), QTime(9, 0));
  const Files mine{{"formats.dbf", "old forms"}, {"layout.dbf", "old layouts"}, {"layout.dbt", "old memos"}};
  const QString source = dir.filePath("backup");
  const Files backup = layoutTables({"Party"}) + Files{{"formats.dbf", "forms"}};
  put(source, backup);
  const QString head = "An error has occurred, restore could not be completed (layout.dbt: it cannot be replaced: a "
                       "failure was injected). ";
  struct Case {
    const char* name;
    QStringList takenAway;  // at the last rename, before it fails
    Files after;
    QString said;
  } cases[] = {
      {"the new set is whole", {"formats.dbf.old~"}, backup,
       head + "Another program took away a previous file meanwhile, so it could not be put back: the backup's files "
              "are all in place."},
      {"a new file is gone too", {"formats.dbf.old~", "layout.dbt.new~"},
       Files{{"formats.dbf", "forms"}, {"layout.dbf", "old layouts"}, {"layout.dbt", "old memos"}},
       head + "Not every file could be put back: formats.dbf holds the new file (its previous file was taken away); "
              "the others are as they were."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(data()).removeRecursively();
    put(data(), mine, older);
    setFailureInjection([&](const QString& step) {
      if (step != "rename layout.dbt") return false;
      for (const QString& n : c.takenAway) EXPECT_TRUE(QFile::remove(dataFile(n.toLatin1())));
      return true;
    });
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);

    shell->GETDATAFILES();

    setFailureInjection({});
    ASSERT_EQ(asker.asked.size(), 3u);
    EXPECT_EQ(asker.asked[2].text, c.said);
    Files after = snapshot(data());
    after.erase("last5.ntx");
    EXPECT_EQ(after, c.after);
  }
}

// A backup over a previous one whose files another program takes away while the new set is put
// in place: it says what there is, the new backup whole or which files are left how, never
// that the backup was not made beside that it is whole.
TEST_F(BackupRestore, ABackupThatFindsAPreviousFileTakenAwaySaysWhatItLeft) {
  const QString target = dir.filePath("bk");
  const Files previous = previousBackup(target);
  // The forms changed too: a file the message says holds the new file is not its previous one.
  put(data(), {{"layout.dbt", "newer memos of the user"}, {"formats.dbf", "newer forms of the user"}});
  const QString failure = "layout.dbt: it cannot be replaced: a failure was injected";
  struct Case {
    const char* name;
    QStringList takenAway;  // at the rename of layout.dbt, before it fails
    QString said;
  } cases[] = {
      {"the new set is whole", {"formats.dbf.old~"},
       "The backup is whole in " + target + "/, but not as it should have been made (" + failure +
           "): another program took away a file of the previous backup there meanwhile, so the new backup was put "
           "in place in its stead."},
      {"a new file is gone too", {"formats.dbf.old~", "layout.dbt.new~"},
       "An error has occurred, the backup was not made (" + failure + "), and the previous backup in " + target +
           "/ could not be put back whole: formats.dbf holds the new file (its previous file was taken away); the "
           "others are as they were. Do not restore from that folder; choose Backup again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(target).removeRecursively();
    put(target, previous);
    setFailureInjection([&](const QString& step) {
      if (step != "rename layout.dbt") return false;
      for (const QString& n : c.takenAway) EXPECT_TRUE(QFile::remove(target + "/" + n));
      return true;
    });
    const auto said = backUpTo(target);
    setFailureInjection({});
    EXPECT_EQ(said.caption, "WARNING!!!");
    EXPECT_EQ(said.text, c.said);
  }
  // Where it says the new backup is whole, it restores whole.
  QDir(target).removeRecursively();
  put(target, previous);
  setFailureInjection([&](const QString& step) {
    if (step == "rename layout.dbt") QFile::remove(target + "/formats.dbf.old~");
    return step == "rename layout.dbt";
  });
  ASSERT_TRUE(backUpTo(target).text.startsWith("The backup is whole in "));
  setFailureInjection({});
  EXPECT_EQ(restoreFrom(target).caption, "Restore is complete");
  EXPECT_EQ(testutil::readFile(dataFile("layout.dbt")), "newer memos of the user");
}

// While another copy replaces the data files (a restore) or adds to a table, a backup waits for
// it, a few seconds at most, and then copies the files as they are after it; given up, it copies
// nothing and says why. A set a stopped copy left half replaced it does not copy at all.
TEST_F(BackupRestore, ABackupWaitsForAnotherCopysRestoreOrWriteOrSaysWhyItWasNotMade) {
  const QString target = dir.filePath("bk");
  const Files previous = previousBackup(target);
  // An address table the engine can add to.
  ASSERT_TRUE(QFile::remove(dataFile("SAMPLE.DBF")));
  ASSERT_TRUE(db::Table::create(dataFile("SAMPLE.DBF"), {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
  put(data(), {{"layout.dbt", "newer memos of the user"}});
  const QString journal = dataFile(kJournalName);
  int heldJournal = -1;
  db::TableClaim restoring;
  db::Table adding;
  const QString inUse = " is being restored or changed in another copy of Stationcraft (on this computer or another)";
  struct Case {
    const char* name;
    std::function<void()> hold, release;
    QString why;  // in "The backup was not made: <why>."
    bool waits;
  } cases[] = {
      {"a restore holds the journal",
       [&] {
         heldJournal = files::createHeld(journal);
         ASSERT_GE(heldJournal, 0);
       },
       [&] {
         ::unlink(QFile::encodeName(journal).constData());
         ::close(heldJournal);
       },
       "another copy of Stationcraft is restoring the data files at this moment", true},
      {"a restore holds the layouts", [&] { ASSERT_TRUE(restoring.claim(dataFile("layout.dbf"))); },
       [&] { restoring.release(); }, "layout.dbf" + inUse, true},
      {"a record is being added to an address table",
       [&] { ASSERT_TRUE(adding.open(dataFile("SAMPLE.DBF")) && adding.append()); },
       [&] {
         adding.rollback();
         adding.close();
       },
       "SAMPLE.DBF" + inUse, true},
      {"a stopped copy left a journal", [&] { put(data(), {{kJournalName, "stationcraft replacement set 1\n"}}); },
       [&] { QFile::remove(journal); }, "a copy of Stationcraft that stopped left the data files half replaced",
       false},
  };
  for (const Case& c : cases)
    for (bool givesUp : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (givesUp ? ", given up" : ", waited for"));
      QDir(target).removeRecursively();
      put(target, previous);
      c.hold();
      QStringList waits;
      setFailureInjection([&](const QString& step) {
        if (!step.startsWith("wait ")) return false;
        waits << step;
        if (!givesUp) c.release();  // the other copy is done a moment later
        return givesUp;
      });
      const auto said = backUpTo(target);
      setFailureInjection({});
      if (givesUp || !c.waits) c.release();
      EXPECT_EQ(waits.size(), c.waits ? 1 : 0) << waits.join(", ").toStdString();
      if (givesUp || !c.waits) {
        EXPECT_EQ(said.caption, "WARNING!!!");
        EXPECT_EQ(said.text, "The backup was not made: " + c.why + ". The files in " + target +
                                 (c.waits ? "/ are as they were; choose Backup again when it is done."
                                          : "/ are as they were. Start Stationcraft again, which repairs the data "
                                            "files, then choose Backup."));
        EXPECT_EQ(snapshot(target), previous);
      } else {
        EXPECT_EQ(said.caption, "Backup is complete") << said.text.toStdString();
        EXPECT_EQ(testutil::readFile(target + "/layout.dbt"), "newer memos of the user");
        EXPECT_EQ(testutil::readFile(target + "/SAMPLE.DBF"), testutil::readFile(dataFile("SAMPLE.DBF")));
      }
    }
}

// A backup folder whose set another copy of the program is replacing at this moment (it holds
// the journal): Backup and Restore leave it to that copy, change nothing and say why.
TEST_F(BackupRestore, AFolderWhoseSetAnotherCopyIsReplacingIsLeftToIt) {
  put(data(), kData);
  const QString bk = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  put(data(), {{"layout.dbf", "newer layouts"}});
  const QString journal = bk + "/" + kJournalName;
  const int held = files::createHeld(journal);
  ASSERT_GE(held, 0);
  const QByteArray text = "stationcraft replacement set 1\nback\nerase\tSAMPLE.DBF\nend\n";
  ASSERT_EQ(::write(held, text.constData(), size_t(text.size())), text.size());
  const Files dataBefore = snapshot(data()), bkBefore = snapshot(bk);
  for (bool restoring : {false, true}) {
    SCOPED_TRACE(restoring ? "restore" : "backup");
    const auto said = restoring ? restoreFrom(bk) : backUpTo(bk);
    EXPECT_EQ(said.caption, "WARNING!!!");
    EXPECT_EQ(said.text, "Another copy of Stationcraft is replacing files in the folder " + bk +
                             "/ at this moment. Nothing has been changed; choose the command again when it is done.");
    EXPECT_EQ(snapshot(data()), dataBefore);
    EXPECT_EQ(snapshot(bk), bkBefore);
  }
  ::close(held);
}

// ---- a backup folder is input ----------------------------------------------------------
//
// A backup folder comes from a stick or a share, made by anyone. Whatever its journal or list
// names, Backup and Restore touch nothing outside the data and backup folders, change nothing
// when they refuse the folder, say which line they refuse, and do so at once.
TEST_F(BackupRestore, AHostileBackupFolderChangesNothingOutsideTheProgramsOwnFiles) {
  put(data(), kData);
  const QString bk = dir.filePath("bk");
  const QString outside = dir.filePath("outside");
  put(outside, {{"target.txt", "the user's text"}, {"prev.txt", "the user's previous text"},
                {"erase.txt", "keep me"}, {"secret.dbf", "a table of someone else's"},
                {"journal.txt", "stationcraft replacement set 1\nforward\nerase\t../outside/erase.txt\nend\n"},
                {"secret.dbt", "memos of someone else's"}, {"index.ntx", "an index of someone else's"},
                {"secret.dbf.new~", "a new table of someone else's"}});
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  const Files good = snapshot(bk);
  const Files dataBefore = snapshot(data());
  // Every file but those of the data and backup folders.
  auto canaries = [&] {
    Files all = snapshot(dir.path());
    std::erase_if(all, [](const auto& f) { return f.first.startsWith("data/") || f.first.startsWith("bk/"); });
    return all;
  };
  const Files outsideBefore = canaries();
  ASSERT_EQ(outsideBefore.size(), 8u);

  auto sized = [](const QString& path) {
    qint64 size = 0;
    QByteArray sum;
    EXPECT_TRUE(fileChecksum(path, size, sum)) << path.toStdString();
    return QString::number(size) + "\t" + QString::fromLatin1(sum);
  };
  auto in = [&](const QString& name) { return bk + "/" + name; };
  auto journal = [&](const QStringList& lines) {
    put(bk, {{kJournalName, ("stationcraft replacement set 1\nforward\n" + lines.join('\n') + "\nend\n").toUtf8()}});
  };
  // The good list with `lines` put in at its line `at`.
  auto list = [&](int at, const QStringList& lines) {
    const QList<QByteArray> all = good.at(kMark).split('\n');
    // Built in one pass: 100,000 lines inserted one by one would move the rest each time.
    QList<QByteArray> out = all.first(at - 1);
    for (const QString& l : lines) out << l.toUtf8();
    put(bk, {{kMark, (out + all.sliced(at - 1)).join('\n')}});
  };
  auto link = [&](const QString& to, const QString& name) { ASSERT_TRUE(QFile::link(to, in(name))); };
  const QByteArray evil = "the attacker's text, 29 bytes";
  const QString emptySum = "0\tda39a3ee5e6b4b0d3255bfef95601890afd80709";
  // A journal moving the attacker's staged file over `target` (keeping `previous`), then `more`.
  auto moveOver = [&](const QString& target, const QString& previous = {}, const QStringList& more = {}) {
    put(bk, {{"layout.dbf.new~", evil}});
    journal(QStringList{"move\t" + sized(in("layout.dbf.new~")) + "\t" + target + "\tlayout.dbf.new~\t" + previous} +
            more);
  };

  struct Case {
    const char* name;
    std::function<void()> make;
    int line;           // the line the refusal names; 0 for the file as a whole
    QString said;       // what the refusal says of it
    bool journaled;     // Backup refuses it too; otherwise Backup makes its set
    bool restored = false;  // Restore takes the set, as it is whole
  };
  const std::vector<Case> cases{
      {"a journal moving a staged file out by ../",
       [&] {
         put(bk, {{"evil.new~", evil}});
         journal({"move\t" + sized(in("evil.new~")) + "\t../outside/target.txt\tevil.new~\t../outside/prev.txt",
                  "erase\t../outside/erase.txt"});
       },
       3, "\"../outside/target.txt\" is not a name Stationcraft writes there", true},
      {"a journal with an absolute target", [&] { moveOver(outside + "/target.txt"); }, 3, "\"" + outside.left(20),
       true},
      {"a journal erasing an absolute path after a good line",
       [&] { moveOver("layout.dbf", "layout.dbf.old~", {"erase\t" + outside + "/erase.txt"}); }, 4,
       "is not a name Stationcraft writes there", true},
      {"a journal moving a staged file the program does not write",
       [&] {
         put(bk, {{"evil.new~", evil}});
         journal({"move\t" + sized(in("evil.new~")) + "\tlayout.dbf\tevil.new~\tlayout.dbf.old~"});
       },
       3, "\"evil.new~\" is not a name Stationcraft writes there", true},
      {"a journal replacing a link out of the folder",
       [&] {
         link(outside + "/secret.dbf", "link.dbf");
         put(bk, {{"link.dbf.new~", evil}});
         journal({"move\t" + sized(in("link.dbf.new~")) + "\tlink.dbf\tlink.dbf.new~\tlink.dbf.old~"});
       },
       3, "\"link.dbf\" is a link or a pipe, not a file", true},
      // Names with the program's own endings that lead out of the folder, each of which a check of
      // the last part of the name alone would act on.
      {"a journal moving a staged file over ../outside/secret.dbf", [&] { moveOver("../outside/secret.dbf"); }, 3,
       "\"../outside/secret.dbf\" is not a name Stationcraft writes there", true},
      {"a journal moving a staged file over sub/../../outside/secret.dbt",
       [&] {
         ASSERT_TRUE(QDir().mkpath(in("sub")));
         moveOver("sub/../../outside/secret.dbt");
       },
       3, "\"sub/../../outside/secret.dbt\" is not a name Stationcraft writes there", true},
      {"a journal erasing an absolute .ntx after a good line",
       [&] { moveOver("layout.dbf", "layout.dbf.old~", {"erase\t" + outside + "/index.ntx"}); }, 4,
       "is not a name Stationcraft writes there", true},
      {"a journal moving in ../outside/secret.dbf.new~",
       [&] {
         journal({"move\t" + sized(outside + "/secret.dbf.new~") +
                  "\tlayout.dbf\t../outside/secret.dbf.new~\tlayout.dbf.old~"});
       },
       3, "\"../outside/secret.dbf.new~\" is not a name Stationcraft writes there", true},
      {"a journal moving a staged file over ..\\outside\\secret.dbf", [&] { moveOver("..\\outside\\secret.dbf"); }, 3,
       "\"..\\outside\\secret.dbf\" is not a name Stationcraft writes there", true},
      {"a journal that is a link", [&] { link(outside + "/journal.txt", kJournalName); }, 0,
       "it is a link, not a file", true},
      {"a list naming ../x", [&] { list(2, {sized(outside + "/secret.dbf") + "\t../outside/secret.dbf"}); }, 2,
       "\"../outside/secret.dbf\" is not a file Stationcraft writes in a backup", false},
      {"a list naming an absolute path",
       [&] { list(3, {sized(outside + "/secret.dbf") + "\t" + outside + "/secret.dbf"}); }, 3, "is not a file Stationcraft writes in a backup", false},
      {"a list naming a link out of the folder",
       [&] {
         link(outside + "/secret.dbf", "link.dbf");
         list(2, {sized(outside + "/secret.dbf") + "\tlink.dbf"});
       },
       2, "\"link.dbf\" is a link, a pipe or a folder, not a file of the backup", false},
      {"a list naming a pipe",
       [&] {
         ASSERT_EQ(::mkfifo(QFile::encodeName(in("pipe.dbf")).constData(), 0600), 0);
         list(2, {emptySum + "\tpipe.dbf"});
       },
       2, "\"pipe.dbf\" is a link, a pipe or a folder, not a file of the backup", false},
      {"a list naming a file twice", [&] { list(3, {QString::fromUtf8(good.at(kMark).split('\n')[1])}); }, 3,
       "\"formats.dbf\" is named twice", false},
      {"a list of 100,000 lines naming layout.dbf",
       [&] { list(2, QStringList(100000, sized(in("layout.dbf")) + "\tlayout.dbf")); }, 3,
       "\"layout.dbf\" is named twice", false},
      {"a list of 100,000 names",
       [&] {
         QStringList lines;
         for (int i = 0; i < 100000; ++i) lines << emptySum + QString("\tt%1.dbf").arg(i, 6, 10, QChar('0'));
         list(2, lines);
       },
       // After the head, a line for each thing in the folder at most: the next one is refused.
       int(good.size()) + 2, "the list names more files than the folder holds", false},
      {"a list naming a file of 100,000 characters",
       [&] { list(2, {emptySum + "\t" + QString(100000, 'a') + ".dbf"}); }, 2,
       "it is longer than any line of a list", false},
      {"a list naming a long name the program does not write",
       [&] { list(2, {emptySum + "\t" + QString(200, 'n') + ".txt"}); }, 2,
       "\"" + QString(60, 'n') + QChar(0x2026) + "\" is not a file Stationcraft writes in a backup", false},
      {"a listed file changed since, its size kept",
       [&] { put(bk, {{"SAMPLE.DBF", "ADDRESSES"}}); }, 0,
       "(SAMPLE.DBF: " + bk + "/SAMPLE.DBF is not the file its list names: it was changed since). The data files "
       "are as they were.",
       false},
      {"stray work files, some of them links out",
       [&] {
         put(bk, {{"evil.new~", evil}, {"zz.dbf.new~", "a stray table"}, {"notes.txt.old~", "stray notes"}});
         link(outside + "/target.txt", "layout.dbf.new~");
         link(outside + "/prev.txt", kMark + ".new~");
       },
       0, {}, false, true},
  };
  for (const Case& c : cases) {
    for (const bool restoring : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (restoring ? ", restored" : ", backed up to"));
      ASSERT_TRUE(QDir(bk).removeRecursively());
      put(bk, good);
      c.make();
      if (HasFatalFailure()) return;
      const Files bkBefore = snapshot(bk);
      const testutil::WorkDone work;

      const auto said = restoring ? restoreFrom(bk) : backUpTo(bk);

      EXPECT_LT(work.cpuMs(), 1000);
      EXPECT_EQ(canaries(), outsideBefore);
      EXPECT_EQ(snapshot(data()), dataBefore);
      const bool refused = restoring ? !c.restored : c.journaled;
      if (!refused) {
        EXPECT_EQ(said.caption, restoring ? "Restore is complete" : "Backup is complete") << said.text.toStdString();
        for (const char* stray : {"evil.new~", "zz.dbf.new~", "notes.txt.old~"}) {
          if (bkBefore.count(stray)) {
            EXPECT_TRUE(QFileInfo::exists(in(stray))) << stray;
          }
        }
        continue;
      }
      EXPECT_EQ(said.caption, "WARNING!!!");
      EXPECT_TRUE(said.text.contains(bk + "/")) << said.text.toStdString();
      if (c.line > 0) {
        EXPECT_TRUE(said.text.contains(QString("line %1: ").arg(c.line))) << said.text.toStdString();
      }
      EXPECT_TRUE(said.text.contains(c.said)) << said.text.toStdString();
      EXPECT_LT(said.text.size(), 600);
      EXPECT_EQ(snapshot(bk), bkBefore);
    }
  }
}

// A list is checked in time that grows with its length, whatever the folder holds: 100,000
// names missing from a folder of 100,000 tables are refused at once, as the first of them. (A
// listing of the folder for each name takes the better part of an hour of CPU time; the
// sanitizers make each of the 100,000 names' few allocations dearer, so they get longer.)
TEST_F(BackupRestore, AListOfManyMissingNamesInAFolderOfManyTablesIsRefusedAtOnce) {
#ifdef __SANITIZE_ADDRESS__
  constexpr qint64 kAtOnce = 15000;
#else
  constexpr qint64 kAtOnce = 5000;
#endif
  put(data(), kData);
  const QString bk = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  constexpr int kMany = 100000;
  // Made and removed by plain calls in the folder: Qt's removal looks at each file first.
  const int folderFd = ::open(QFile::encodeName(bk).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folderFd, 0);
  auto tableName = [](int i) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "e%06d.dbf", i);
    return name;
  };
  for (int i = 0; i < kMany; ++i) {
    const int fd = ::openat(folderFd, tableName(i).data(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << tableName(i).data();
    ::close(fd);
  }
  // The good list with the missing names after its head: within the bound of what the folder holds.
  QByteArray mark = testutil::readFile(bk + "/" + kMark);
  QByteArray missing;
  for (int i = 0; i < kMany; ++i) {
    char line[64];
    missing.append(line,
                   std::snprintf(line, sizeof line, "0\tda39a3ee5e6b4b0d3255bfef95601890afd80709\tm%06d.dbf\n", i));
  }
  mark.insert(mark.indexOf('\n') + 1, missing);
  put(bk, {{kMark, mark}});
  const Files before = snapshot(data());
  const testutil::WorkDone work;

  const auto said = restoreFrom(bk);

  EXPECT_LT(work.cpuMs(), kAtOnce);
  std::printf("100,000 missing names refused in %lld ms of CPU time\n", static_cast<long long>(work.cpuMs()));
  EXPECT_EQ(said.text, "The backup in " + bk + "/ is not whole: m000000.dbf is missing. Nothing has been restored.");
  EXPECT_EQ(snapshot(data()), before);
  for (int i = 0; i < kMany; ++i) ::unlinkat(folderFd, tableName(i).data(), 0);
  ::close(folderFd);
}

// At the start the data folder's journal is held to the same rule (the upgrade's own journals
// are finished: the Interrupted tests), and without a journal only the program's own new and
// kept files are cleared away.
TEST_F(BackupRestore, AtTheStartAJournalNamingFilesElsewhereIsRefusedAndOnlyOwnWorkFilesGo) {
  put(data(), kData);
  const QString outside = dir.filePath("outside");
  put(outside, {{"target.txt", "the user's text"}, {"prev.txt", "previous"}, {"erase.txt", "keep me"}});
  const Files outsideBefore = snapshot(outside);
  put(data(), {{"evil.new~", "the attacker's text, 29 bytes"}});
  qint64 size = 0;
  QByteArray sum;
  ASSERT_TRUE(fileChecksum(dataFile("evil.new~"), size, sum));
  for (const QString& target : {QString("../outside/target.txt"), outside + "/target.txt"}) {
    SCOPED_TRACE(target.toStdString());
    put(data(), {{kJournalName, QString("stationcraft replacement set 1\nforward\nmove\t%1\t%2\t%3\tevil.new~\t"
                                        "../outside/prev.txt\nerase\t../outside/erase.txt\nend\n")
                                    .arg(size)
                                    .arg(QString(sum), target)
                                    .toUtf8()}});
    const Files before = snapshot(data());
    gui::ScriptedAsker asker;

    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Refused);

    EXPECT_EQ(snapshot(outside), outsideBefore);
    EXPECT_EQ(snapshot(data()), before);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.contains(files::dataFolder()) && asker.asked[0].text.contains("line 3: "))
        << asker.asked[0].text.toStdString();
  }
  ASSERT_TRUE(QFile::remove(dataFile(kJournalName)));
  // A set stopped before its journal: a new file and its target kept under a second name. A
  // kept name that is not its target's is no such set's, and stays.
  put(data(), {{"layout.dbf.new~", "a new file of a stopped set"}, {"SAMPLE.DBF.old~", "not the addresses"}});
  ASSERT_EQ(::link(QFile::encodeName(dataFile("layout.dbf")).constData(),
                   QFile::encodeName(dataFile("layout.dbf.old~")).constData()),
            0);
  EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Nothing);
  EXPECT_FALSE(QFileInfo::exists(dataFile("layout.dbf.new~")) || QFileInfo::exists(dataFile("layout.dbf.old~")));
  EXPECT_TRUE(QFileInfo::exists(dataFile("evil.new~")));
  EXPECT_EQ(testutil::readFile(dataFile("SAMPLE.DBF.old~")), "not the addresses");
}

// The repair acts only on a journal it holds open to change it. A set that stopped in a backup
// folder (a new layouts table beside the old, and its journal): a journal its writer removed
// between the listing and the open is nothing to do, and says nothing; one the user may read but
// not change is left as it is, with the folder, and said once.
TEST_F(BackupRestore, TheRepairActsOnlyOnAJournalItCanHoldForItself) {
  const QString bk = dir.filePath("bk");
  const Files stopped{{"layout.dbf", "old layouts"}, {"layout.dbf.old~", "old layouts"},
                      {"layout.dbf.new~", "new layouts"}};
  auto stop = [&] {
    ASSERT_TRUE(QDir(bk).removeRecursively() || !QFileInfo::exists(bk));
    put(bk, stopped);
    qint64 size = 0;
    QByteArray sum;
    ASSERT_TRUE(fileChecksum(bk + "/layout.dbf.new~", size, sum));
    put(bk, {{kJournalName, QString("stationcraft replacement set 1\nforward\ncopy\t%1\t%2\tlayout.dbf\t"
                                    "layout.dbf.new~\tlayout.dbf.old~\nend\n")
                                .arg(size)
                                .arg(QString(sum))
                                .toUtf8()}});
  };

  stop();
  setFailureInjection([&](const QString& step) {
    if (step == "open journal") {
      EXPECT_TRUE(QFile::remove(bk + "/" + kJournalName));
    }
    return false;
  });
  {
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr, bk), Repair::Nothing);
    EXPECT_TRUE(asker.asked.empty()) << asker.asked.front().text.toStdString();
  }
  setFailureInjection({});
  EXPECT_EQ(snapshot(bk), stopped);

  // Read by another user, as the tests run as root: the journal is root's, the folder anyone's.
  stop();
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(bk).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(bk + "/" + kJournalName).constData(), 0644), 0);
  const Files before = snapshot(bk);
  const QByteArray said = testutil::unprivileged([&] {
    gui::ScriptedAsker asker;
    QByteArray out = QByteArray::number(int(REPAIRREPLACEMENTS(nullptr, bk)));
    for (const auto& a : asker.asked) out += "\n" + a.text.toUtf8();
    return out;
  });
  EXPECT_EQ(QString::fromUtf8(said),
            QString::number(int(Repair::Failed)) + "\nThe folder " + bk + " holds a journal of replaced files," +
                      " replacing.jnl, but Stationcraft cannot take it to finish or undo the files it " +
                      "names (it cannot be opened to be changed: Permission denied). Nothing in the folder has been " +
                      "changed. Make sure replacing.jnl and the folder can be changed, then try again.");
  EXPECT_EQ(snapshot(bk), before);
}

// A set in progress holds one work file of its own in its folder while its new and kept files
// are written: Backup into that folder leaves them to it and says why, and a start leaves the
// data folder's to it; once nobody holds it, the start clears the stopped set's files away.
TEST_F(BackupRestore, TheFilesOfASetInProgressAreLeftToIt) {
  put(data(), kData);
  const QString bk = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  for (const QString& folder : {bk, data()}) {
    SCOPED_TRACE(folder.toStdString());
    files::WorkFile running;
    ASSERT_TRUE(running.create(folder + "/" + kJournalName, "jnl"));
    put(folder, {{"layout.dbf.new~", "its new layouts"}});
    ASSERT_EQ(::link(QFile::encodeName(folder + "/layout.dbf").constData(),
                     QFile::encodeName(folder + "/layout.dbf.old~").constData()),
              0);
    const Files before = snapshot(folder);
    gui::ScriptedAsker asker;
    if (folder == bk) {
      const auto said = backUpTo(bk);
      EXPECT_TRUE(said.text.startsWith("An error has occurred, the backup was not made (another copy of Stationcraft "
                                       "is replacing files in the folder " + bk + " at this moment)"))
          << said.text.toStdString();
    } else {
      EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Nothing);
      EXPECT_TRUE(asker.asked.empty());
    }
    EXPECT_EQ(snapshot(folder), before);
  }
  EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Nothing);
  EXPECT_FALSE(QFileInfo::exists(dataFile("layout.dbf.new~")) || QFileInfo::exists(dataFile("layout.dbf.old~")));
}

// A set holds a few files open whatever its size: with the usual limit of 1,024 open files as
// its soft and hard limit, a Backup of 5,000 tables (some with memo files) into an empty folder,
// a Backup over it and a Restore from it all complete, and the Restore brings every table back.
TEST_F(BackupRestore, ThousandsOfTablesAreBackedUpAndRestoredWithinTheUsualLimitOfOpenFiles) {
  // In memory where it can be: on a disk the sync of each of the 16,500 files written is most of
  // the time, and the count of open files is the same either way.
  const QString memory = "/dev/shm";
  QTemporaryDir folders((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) + "/stn-XXXXXX");
  ASSERT_TRUE(folders.isValid());
  const QString data = folders.filePath("data"), bk = folders.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(data) && QDir().mkpath(bk));
  files::setDataFolder(data);
  Files many = only(kData, kBackedUp);
  for (int i = 0; i < 5000; ++i) {
    const QString name = QString("T%1").arg(i, 4, 10, QChar('0'));
    many[name + ".DBF"] = name.toUtf8();
    if (i % 10 == 0) many[name + ".DBT"] = "memo of " + name.toUtf8();
  }
  put(data, many);
  gui::ScriptedAsker asker;
  for (int i = 0; i < 3; ++i) asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(bk).answer(gui::Ok);

  // The work grows with the set's files, not with its files times the folder's: looking for each
  // table of a first backup in a listing of the folder made it ten times as much.
#ifdef __SANITIZE_ADDRESS__
  constexpr qint64 kCpuMs = 90000;
#else
  constexpr qint64 kCpuMs = 15000;
#endif
  const testutil::ChildRun run = testutil::runInChild([&] {
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(3);
    const testutil::WorkDone work;
    shell->SAVEDATAFILES();
    shell->SAVEDATAFILES();
    if (!testutil::writeFile(data + "/T0001.DBF", "changed since")) ::_exit(4);
    shell->GETDATAFILES();
    std::printf("three jobs of 5,000 tables in %lld ms of CPU time\n", static_cast<long long>(work.cpuMs()));
    if (work.cpuMs() > kCpuMs) ::_exit(5);
  });

  ASSERT_TRUE(run.returned) << (run.exitCode == 5 ? "the work grew with the folder's size" : "") << run.exitCode;
  QStringList said;
  for (const QString& line : run.asked)
    if (!line.startsWith("dialog / ") && !line.startsWith("folder / ")) said << line.section(" / ", 0, 0);
  EXPECT_EQ(said, QStringList({"Backup is complete", "Backup is complete", "Restore is complete"}))
      << run.asked.join("\n").toStdString();
  EXPECT_EQ(withoutMark(snapshot(bk)), many);
  Files restored = snapshot(data);
  restored.erase("last5.ntx");
  EXPECT_EQ(restored, many);
}

// A restore claims each table it replaces just before it replaces it: one another copy opened
// after the check (while the newer-files question is up) stops it there, every table as it was,
// and the message says which.
TEST_F(BackupRestore, ATableOpenedElsewhereAfterTheCheckStopsTheRestoreAndChangesNothing) {
  const QDateTime older(QDate(2024, 3, 1), QTime(9, 0)), newer(QDate(2024, 3, 2), QTime(9, 0));
  put(data(), only(kData, kBackedUp), older);
  ASSERT_TRUE(db::Table::create(dataFile("SAMPLE.DBF"), {{"NAME", 'C', 10, 0}}));
  const QString bk = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  put(data(), only(kData, {"formats.dbf", "layout.dbf", "layout.dbt"}), newer);  // so the restore asks
  const Files before = snapshot(data());
  db::Table other;
  gui::ScriptedAsker asker;
  asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(bk);
  asker.answerDialog([&](QDialog& d) {
    EXPECT_TRUE(other.open(dataFile("SAMPLE.DBF"))) << other.error().toStdString();
    return click<DLGNEWER>("PUSHBUTTON2")(d);
  }).answer(gui::Ok);

  shell->GETDATAFILES();

  ASSERT_EQ(asker.asked.size(), 4u);
  EXPECT_EQ(asker.asked[3].text, "An error has occurred, restore could not be completed (SAMPLE.DBF: it cannot be "
                                 "replaced: SAMPLE.DBF is in use in another copy of Stationcraft (on this computer or "
                                 "another)). The data files are as they were.");
  other.close();
  EXPECT_EQ(snapshot(data()), before);
}

// A restore brings back the set its list names: a table an earlier backup left in the folder,
// and which the user deleted since, stays away.
TEST_F(BackupRestore, RestoreBringsBackExactlyTheListedSet) {
  put(data(), kData);
  put(data(), {{"EXTRA.DBF", kData.at("SAMPLE.DBF")}});
  const QString bk = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  ASSERT_TRUE(QFile::remove(dataFile("EXTRA.DBF")));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  ASSERT_TRUE(QFileInfo::exists(bk + "/EXTRA.DBF"));  // left by the first backup, no longer listed
  const Files before = snapshot(data());

  EXPECT_EQ(restoreFrom(bk).caption, "Restore is complete");

  EXPECT_FALSE(QFileInfo::exists(dataFile("EXTRA.DBF")));
  EXPECT_EQ(snapshot(data()), before);
}

// A list's names are found in the backup folder whatever their letter case there (a copy made
// on a stick that keeps only capitals), each in the one listing taken of it.
TEST_F(BackupRestore, AListedSetWhoseFilesChangedLetterCaseRestoresWhole) {
  put(data(), kData);
  const QString bk = dir.filePath("bk");
  ASSERT_TRUE(QDir().mkpath(bk));
  ASSERT_EQ(backUpTo(bk).caption, "Backup is complete");
  const Files before = snapshot(data());
  for (const QString& n : QDir(bk).entryList(QDir::Files)) {
    if (n != kBackupListName && n != n.toUpper()) {
      ASSERT_TRUE(QFile::rename(bk + "/" + n, bk + "/" + n.toUpper()));
    }
  }
  put(data(), {{"SAMPLE.DBF", "changed since"}});

  EXPECT_EQ(restoreFrom(bk).caption, "Restore is complete");

  EXPECT_EQ(snapshot(data()), before);
}

// ---- a backup killed part-way --------------------------------------------------------

namespace {

// Has strace attach to this process and kill it at the `n`-th call (from 1) of the system
// call `call`; false when no tracer can attach here.
bool killedByTracerAt(const char* call, int n) {
  ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
  const std::string self = std::to_string(::getpid());
  const std::string trace = std::string("trace=") + call;
  const std::string inject = std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(n);
  const pid_t tracer = ::fork();
  if (tracer == 0) {
    ::execlp("strace", "strace", "-qq", "-o", "/dev/null", "-e", trace.c_str(), "-e", inject.c_str(), "-p",
             self.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; i < 1000; ++i) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("TracerPid:", 0) == 0 && std::stoi(line.substr(10)) != 0) return true;
    int ended = 0;
    if (tracer < 0 || ::waitpid(tracer, &ended, WNOHANG) == tracer) return false;
    ::usleep(10000);
  }
  return false;
}

// A backup of the user's layouts (two, then four with their texts) over the previous one, in
// a child process killed part-way; then the user restores from that folder.
class KilledBackup : public BackupRestore {
 protected:
  void SetUp() override {
    BackupRestore::SetUp();
    ASSERT_TRUE(QDir().mkpath(target));
    put(data(), before, older);
    ASSERT_EQ(backUp(), "Backup is complete");
    previous = snapshot(target);
    setData(after);
    setFailureInjection([this](const QString& step) {
      steps << step;
      return false;
    });
    ASSERT_EQ(backUp(), "Backup is complete");
    setFailureInjection({});
    next = snapshot(target);
    ASSERT_EQ(withoutMark(next), pick(after));
    ASSERT_GT(steps.indexOf("journal"), 0);
  }

  QString backUp() {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(target).answer(gui::Ok);
    shell->SAVEDATAFILES();
    return asker.asked.empty() ? QString() : asker.asked.back().caption;
  }
  void setData(const Files& files) {
    QDir(data()).removeRecursively();
    put(data(), files, older);
  }
  Files pick(const Files& files) const {
    Files out;
    for (const QString& n : set)
      if (files.count(n)) out[n] = files.at(n);
    return out;
  }

  // Runs the backup over the previous one in a child that `arm` prepares to be killed.
  testutil::ChildRun backUpInChild(const std::function<void()>& arm) {
    QDir(target).removeRecursively();
    put(target, previous);
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(target).answer(gui::Ok);
    return testutil::runInChild([&] {
      arm();
      shell->SAVEDATAFILES();
    });
  }

  // The user restores from the folder the kill left: the previous backup or the new one
  // (`newSet`, where known), whole; and the next backup there is whole, with nothing of the
  // killed one left beside it.
  void expectWholeAfterKill(std::optional<bool> newSet) {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(target);
    for (int i = 0; i < 3; ++i) asker.answerDialog(click<DLGNEWER>("PUSHBUTTON2"));  // or a message's Ok
    shell->GETDATAFILES();
    ASSERT_FALSE(asker.asked.empty());
    EXPECT_EQ(asker.asked.back().caption, "Restore is complete") << asker.asked.back().text.toStdString();
    // A restore replaces, it does not remove: the new address file stays either way.
    const Files restored = pick(snapshot(data()));
    const bool isNew = restored == pick(after);
    if (newSet) {
      EXPECT_EQ(isNew, *newSet);
    }
    EXPECT_TRUE(isNew || restored == pick(after + before)) << "a mix of the two backups";
    const QStringList texts = layoutTexts(data());
    EXPECT_EQ(texts.size(), isNew ? 4 : 2);
    for (const QString& layout : texts) EXPECT_FALSE(layout.contains('?')) << layout.toStdString();

    setData(after);
    ASSERT_EQ(backUp(), "Backup is complete");
    EXPECT_EQ(snapshot(target), next);
  }

  const QDateTime older{QDate(2024, 3, 1), QTime(9, 0, 0)};
  const Files before = layoutTables({"Party", "Spring"}) +
                       Files{{"formats.dbf", "forms"}, {"SAMPLE.DBF", "addresses"}, {"bsets.dbt", "bingo memos"}};
  // Two layouts more, with their texts, and a new address file.
  const Files after = before + layoutTables({"Party", "Spring", "Summer", "Autumn"}) +
                      Files{{"SAMPLE.DBF", "more addresses"}, {"new.dbf", "a new address file"}};
  const QStringList set{"formats.dbf", "layout.dbf", "layout.dbt", "SAMPLE.DBF", "bsets.dbt", "new.dbf"};
  const QString target = dir.filePath("backup");
  Files previous, next;
  QStringList steps;  // of a backup that runs to its end
};

}  // namespace

// Killed before each step: until the journal is written the previous backup stands; after it
// the new one, which the restore finishes putting in place.
TEST_F(KilledBackup, AtAnyStepTheRestoreTakesThePreviousBackupOrTheNewWhole) {
  const qsizetype journal = steps.indexOf("journal");
  for (qsizetype at = 0; at < steps.size(); ++at) {
    SCOPED_TRACE(QString("killed at step %1, %2").arg(at).arg(steps[at]).toStdString());
    const testutil::ChildRun run = backUpInChild([at] {
      static int passed = 0;
      setFailureInjection([at](const QString&) {
        if (passed++ == at) ::kill(::getpid(), SIGKILL);
        return false;
      });
    });
    ASSERT_FALSE(run.returned);
    ASSERT_EQ(run.exitCode, -1);
    expectWholeAfterKill(at > journal);
  }
}

// Killed by the system at the n-th call of each kind that writes, links, renames, removes or
// syncs a file, for every n up to the last, as a tracer counts them.
TEST_F(KilledBackup, AtAnyWriteTheRestoreTakesThePreviousBackupOrTheNewWhole) {
  if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
  int kills = 0;
  for (const char* call : {"write", "fsync", "fdatasync", "utimensat", "linkat", "link", "rename", "renameat2",
                           "unlink", "unlinkat"}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(QString("killed at %1 number %2").arg(call).arg(n).toStdString());
      const testutil::ChildRun run = backUpInChild([call, n] {
        if (!killedByTracerAt(call, n)) ::_exit(77);
      });
      if (run.exitCode == 77) GTEST_SKIP() << "no tracer can attach here";
      if (run.returned) break;  // there is no n-th such call
      ASSERT_EQ(run.exitCode, -1);
      ++kills;
      expectWholeAfterKill(std::nullopt);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(kills, 30);
}

TEST_F(BackupRestore, TheHelpButtonShowsTheQuickHelpAndLeavesTheQuestionOpen) {
  put(data(), {{"qhfiles/QHBackup.rtf", testutil::readFile(testpaths::source("/data/qhfiles/QHBackup.rtf"))}});
  gui::ScriptedAsker asker;
  QString helpText;
  bool stillOpen = false;
  asker.answerDialog([&](QDialog& d) {
    d.setVisible(true);
    d.findChild<QPushButton*>("PUSHBUTTON3")->click();
    stillOpen = d.isVisible();
    d.findChild<QPushButton*>("PUSHBUTTON1")->click();
    return 0;
  });
  asker.answerDialog([&](QDialog& d) {
    helpText = dynamic_cast<canvas::QUICKHELP&>(d).RICHEDIT1->toPlainText();
    return 0;
  });
  shell->GETDATAFILES();
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[0].caption, "Restore data files.");
  EXPECT_EQ(asker.asked[1].caption, "Quick help for backup/restore");
  EXPECT_TRUE(helpText.startsWith("Backup and restore")) << helpText.left(60).toStdString();
  EXPECT_TRUE(stillOpen);
}

// ---- restore -----------------------------------------------------------------------

TEST_F(BackupRestore, RestoreReplacesTheFilesOfTheBackupAndRebuildsTheRecentSelections) {
  const QDateTime older(QDate(2024, 3, 1), QTime(9, 0, 0));
  const QDateTime newer(QDate(2024, 3, 2), QTime(9, 0, 0));
  put(data(), {{"formats.dbf", "old forms"}, {"layout.dbf", "old layouts"}, {"layout.dbt", "old memos"},
               {"sample.dbf", "old addresses"}, {"mine.dbf", "only here"}, {"last5.ntx", "index"}},
      older);
  const QString source = dir.filePath("backup");
  // A backup made before backups were marked: taken, as its layouts read whole.
  const Files layouts = layoutTables({"Party", "Spring"});
  const Files backup = layouts + Files{{"formats.dbf", "forms"}, {"SAMPLE.DBF", "addresses"}, {"extra.dbt", "memo"},
                                       {"notes.txt", "not a table"}, {"layout.dbf.dbf", "odd"}};
  put(source, backup, newer);
  gui::ScriptedAsker asker;
  QString said;
  asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2", &said)).answerText(source).answer(gui::Ok);

  shell->GETDATAFILES();

  EXPECT_EQ(snapshot(data()), (layouts + Files{{"formats.dbf", "forms"}, {"sample.dbf", "addresses"},
                                               {"extra.dbt", "memo"}, {"mine.dbf", "only here"},
                                               {"last5.ntx", "index"}}));
  EXPECT_EQ(said, "Restore data files from a previous backup?");
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[1].caption, "Select folder from which data files will be taken");
  EXPECT_EQ(asker.asked[2].caption, "Restore is complete");
  EXPECT_EQ(asker.asked[2].text, "Data files have been successfully restored from " + source + "/.");
  EXPECT_EQ(asker.asked[2].icon, gui::Icon::Information);
  EXPECT_EQ(shell->last5, 1);
  EXPECT_EQ(snapshot(source), backup);
}

// A backup made before the bingo sets were installed in lower case holds "BSETS.DBF" and
// "BSETS.DBT": restored, they replace the pair the data folder has, in its spelling, and
// the other way round; no second pair is left beside it.
TEST_F(BackupRestore, RestoreReplacesTheBingoSetsWhateverTheLetterCaseOfEitherPair) {
  const QStringList lower{"bsets.dbf", "bsets.dbt"}, upper{"BSETS.DBF", "BSETS.DBT"};
  for (const auto& [here, there] : {std::pair{lower, upper}, std::pair{upper, lower}}) {
    SCOPED_TRACE(here.first().toStdString());
    QDir(data()).removeRecursively();
    QDir(dir.filePath("backup")).removeRecursively();
    const Files main = layoutTables({"Party"}) + Files{{"formats.dbf", "forms"}};
    put(data(), main);
    put(data(), {{here[0], "installed sets"}, {here[1], "installed memos"}});
    const QString source = dir.filePath("backup");
    put(source, main);
    put(source, {{there[0], "saved sets"}, {there[1], "saved memos"}});
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);

    shell->GETDATAFILES();

    ASSERT_EQ(asker.asked.size(), 3u);
    EXPECT_EQ(asker.asked[2].caption, "Restore is complete");
    Files expected = main;
    expected[here[0]] = "saved sets";
    expected[here[1]] = "saved memos";
    EXPECT_EQ(snapshot(data()), expected);
  }
}

TEST_F(BackupRestore, RestoreRefusesWhileADesignerIsOpen) {
  put(data(), kData);
  const QString source = dir.filePath("backup");
  put(source, only(kData, kBackedUp));
  const Files before = snapshot(data());
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "a designer window" : "an MDI child only");
    auto* designer = new QWidget;
    shell->addChild(designer)->show();
    if (listed) shell->addChildWindow(designer);
    gui::ScriptedAsker asker;
    asker.answer(gui::Ok).answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source);

    shell->GETDATAFILES();

    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, "WARNING!!!");
    EXPECT_TRUE(asker.asked[0].text.contains("while a designer window is open")) << asker.asked[0].text.toStdString();
    EXPECT_EQ(snapshot(data()), before);
    EXPECT_EQ(shell->last5, 0);
    shell->REMOVECHILD(designer);
    qDeleteAll(shell->mdiArea()->subWindowList());
  }
}

TEST_F(BackupRestore, NewerLocalFilesAreAskedAboutOnce) {
  const QDateTime backupTime(QDate(2024, 3, 1), QTime(9, 14, 59));
  const QDateTime later(QDate(2024, 3, 1), QTime(9, 15, 0));
  const QString source = dir.filePath("backup");
  const Files backup = only(kData, kBackedUp) + layoutTables({"Party"});
  for (const char* button : {"PUSHBUTTON1", "", "PUSHBUTTON2"}) {
    SCOPED_TRACE(button);
    put(data(), {{"formats.dbf", "changed since"}, {"layout.dbf", "changed too"}, {"layout.dbt", "and this"}}, later);
    put(source, backup, backupTime);
    const Files before = snapshot(data());
    gui::ScriptedAsker asker;
    QString said;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2"))
        .answerText(source)
        .answerDialog(click<DLGNEWER>(button, &said))
        .answer(gui::Ok);

    shell->GETDATAFILES();

    ASSERT_GE(asker.asked.size(), 3u);
    EXPECT_EQ(asker.asked[2].caption, "Warning ! Files with more recent dates will be overwriten");
    EXPECT_EQ(said, "The dates of one or more files in your Stationcraft directory are newer\n"
                    "than the files to be restored. Do you wish to continue?");
    if (QString(button) == "PUSHBUTTON2") {
      ASSERT_EQ(asker.asked.size(), 4u);
      EXPECT_EQ(asker.asked[3].caption, "Restore is complete");
      EXPECT_EQ(snapshot(data()), backup);
    } else {
      EXPECT_EQ(asker.asked.size(), 3u);
      EXPECT_EQ(snapshot(data()), before);
    }
  }
}

TEST_F(BackupRestore, RestoreRefusalsTouchNothing) {
  put(data(), kData);
  const QString source = dir.filePath("backup");
  put(source, only(kData, {"formats.dbf", "layout.dbf", "sysset.dbf"}));
  const Files before = snapshot(data());
  struct Case {
    QString folder;
    QString text;
  } cases[] = {
      {source, "Data file missing, restore can not continue."},
      {data() + "/",
       "Restore FAILED! Destination folder can not be the same as the source folder. Choose another source."},
  };
  for (const Case& c : cases) {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(c.folder).answer(gui::Ok);
    shell->GETDATAFILES();
    ASSERT_EQ(asker.asked.size(), 3u);
    EXPECT_EQ(asker.asked[2].caption, "WARNING!!!");
    EXPECT_EQ(asker.asked[2].text, c.text);
    EXPECT_EQ(snapshot(data()), before);
  }
  EXPECT_EQ(shell->last5, 0);
}

// A backup that is not whole is refused before anything is written, saying what is wrong:
// one stopped part-way before backups were marked (the new layouts' texts lie past the end
// of the memo file it kept, as an earlier failed backup left it), and marked ones changed since.
TEST_F(BackupRestore, RestoreRefusesABackupThatIsNotWholeAndChangesNothing) {
  const Files oldLayouts = layoutTables({"Party"});
  const Files newLayouts = layoutTables({"Party", "Summer", "Autumn"});
  put(data(), kData);
  const QString source = dir.filePath("backup");
  auto backUp = [&] {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);
    shell->SAVEDATAFILES();
    ASSERT_EQ(asker.asked.back().caption, "Backup is complete");
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    QString why;  // how the reason begins
  } cases[] = {
      {"stopped part-way, unmarked",
       [&] {
         put(source, {{"formats.dbf", "forms"}, {"layout.dbf", newLayouts.at("layout.dbf")},
                      {"layout.dbt", oldLayouts.at("layout.dbt")}});
       },
       "record 2 of layout.dbf has its text (OT1) past the end of layout.dbt; the backup was stopped or failed "
       "part-way."},
      {"layouts that do not read, unmarked",
       [&] { put(source, {{"formats.dbf", "forms"}, {"layout.dbf", "not a table"}, {"layout.dbt", ""}}); },
       "layout.dbf cannot be read: "},
      {"a marked file changed since",
       [&] {
         backUp();
         put(source, {{"layout.dbt", "other memos"}});
       },
       "layout.dbt is not the file the backup wrote: it was changed since."},
      {"a marked file gone",
       [&] {
         backUp();
         ASSERT_TRUE(QFile::remove(source + "/SAMPLE.DBF"));
       },
       "SAMPLE.DBF is missing."},
      {"a damaged mark",
       [&] {
         backUp();
         const QByteArray mark = testutil::readFile(source + "/" + kMark);
         put(source, {{kMark, mark.left(mark.size() - 5)}});
       },
       "its list of files, backupset.txt, cannot be taken (line 7: the list ends before its last line)."},
  };
  const Files before = snapshot(data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(source).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(source));
    c.make();
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);

    shell->GETDATAFILES();

    ASSERT_EQ(asker.asked.size(), 3u);
    EXPECT_EQ(asker.asked[2].caption, "WARNING!!!");
    EXPECT_TRUE(asker.asked[2].text.startsWith("The backup in " + source + "/ is not whole: " + c.why))
        << asker.asked[2].text.toStdString();
    EXPECT_TRUE(asker.asked[2].text.endsWith(" Nothing has been restored.")) << asker.asked[2].text.toStdString();
    EXPECT_EQ(snapshot(data()), before);
  }
  EXPECT_EQ(shell->last5, 0);
}

// A restore is all the files or none of them.
TEST_F(BackupRestore, ARestoreThatFailsAtAnyStepPutsThePreviousFilesBack) {
  const QDateTime older(QDate(2024, 3, 1), QTime(9, 0, 0));
  const QString source = dir.filePath("backup");
  put(data(), {{"formats.dbf", "old forms"}, {"layout.dbf", "old layouts"}, {"layout.dbt", "old memos"},
               {"sample.dbf", "old addresses"}},
      older);
  put(source, layoutTables({"Party"}) + Files{{"formats.dbf", "forms"}, {"SAMPLE.DBF", "addresses"},
                                             {"new.dbf", "a new table"}, {"zz.dbt", "memos of it"}});
  const Files before = snapshot(data());

  QStringList steps;
  setFailureInjection([&](const QString& step) {
    steps << step;
    return false;
  });
  {
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);
    shell->GETDATAFILES();
  }
  // The last rename comes after a table the data folder did not have: undoing it removes that table.
  ASSERT_EQ(steps.at(steps.size() - 2), "rename zz.dbt") << steps.join(", ").toStdString();
  // Removing the journal comes after every target is replaced: failing it cannot undo the
  // restore, and the next start finishes it (the start-up repair's own tests).
  ASSERT_EQ(steps.back(), "remove journal");
  steps.removeLast();
  ASSERT_TRUE(steps.contains("rename new.dbf"));
  put(data(), before, older);
  QFile::remove(dataFile("new.dbf"));
  QFile::remove(dataFile("zz.dbt"));
  ASSERT_EQ(snapshot(data()), before);

  for (const QString& failing : steps) {
    SCOPED_TRACE(failing.toStdString());
    setFailureInjection([&](const QString& step) { return step == failing; });
    gui::ScriptedAsker asker;
    asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);
    shell->GETDATAFILES();
    EXPECT_EQ(snapshot(data()), before);
    ASSERT_EQ(asker.asked.size(), 3u);
    // The message names the file and the reason.
    const QString file = failing == "journal" ? QString(kJournalName) : failing.section(' ', 1);
    const QString reason = failing == "journal" ? "it cannot be written" : "a failure was injected";
    const QString& text = asker.asked[2].text;
    EXPECT_TRUE(text.startsWith("An error has occurred, restore could not be completed (" + file + ": ") &&
                text.endsWith(reason + "). The data files are as they were."))
        << text.toStdString();
  }
  EXPECT_EQ(shell->last5, 1);  // the one complete restore only
}

// ---- helpers -----------------------------------------------------------------------

TEST_F(BackupRestore, TheFileListHasOtherTablesThenOtherMemosOnly) {
  put(data(), kData);
  put(data(), {{"zz.dbt", "memo"}, {"aa.dbf", "table"}, {"FORMATS.DBF.old.dbf", "odd"}});
  const QStringList list = GETFILES();
  EXPECT_EQ(list, GETFILES(data() + "/"));
  EXPECT_EQ(QSet<QString>(list.begin(), list.begin() + 3), (QSet<QString>{"SAMPLE.DBF", "aa.dbf", "sysset.dbf"}));
  EXPECT_EQ(QSet<QString>(list.begin() + 3, list.end()), (QSet<QString>{"bsets.dbt", "zz.dbt"}));
  EXPECT_TRUE(GETFILES(dir.filePath("none/")).isEmpty());
}

TEST_F(BackupRestore, ANewerFileIsOneChangedOnALaterDateOrLaterThatDay) {
  struct Case {
    QDateTime here, there;
    bool newer;
  } cases[] = {
      {{QDate(2024, 5, 1), QTime(9, 15, 0)}, {QDate(2024, 5, 1), QTime(9, 14, 59)}, true},
      {{QDate(2024, 5, 1), QTime(9, 15, 0)}, {QDate(2024, 5, 1), QTime(9, 15, 0)}, false},
      {{QDate(2024, 5, 1), QTime(23, 0, 0)}, {QDate(2024, 5, 2), QTime(1, 0, 0)}, false},
      {{QDate(2024, 5, 2), QTime(1, 0, 0)}, {QDate(2024, 5, 1), QTime(23, 0, 0)}, true},
  };
  for (const Case& c : cases) {
    put(data(), {{"a.dbf", "x"}}, c.here);
    put(dir.filePath("b"), {{"a.dbf", "y"}}, c.there);
    EXPECT_EQ(ISFILENEWER(dataFile("a.dbf"), dir.filePath("b/a.dbf")), c.newer) << c.here.toString().toStdString();
  }
  EXPECT_FALSE(ISFILENEWER(dataFile("a.dbf"), dir.filePath("b/none.dbf")));
  EXPECT_FALSE(ISFILENEWER(dataFile("none.dbf"), dir.filePath("b/a.dbf")));
}

// Not only injected failures: a file that cannot be replaced (here a folder stands in
// its place) undoes the whole restore.
TEST_F(BackupRestore, AFileThatCannotBeReplacedUndoesTheWholeRestore) {
  const QDateTime older(QDate(2024, 3, 1), QTime(9, 0, 0));
  put(data(), {{"formats.dbf", "old forms"}, {"layout.dbf", "old layouts"}, {"layout.dbt", "old memos"}}, older);
  ASSERT_TRUE(QDir().mkpath(dataFile("zz.dbt")));
  const QString source = dir.filePath("backup");
  put(source, layoutTables({"Party"}) +
                  Files{{"formats.dbf", "forms"}, {"new.dbf", "table"}, {"zz.dbt", "memos of it"}});
  const Files before = snapshot(data());
  gui::ScriptedAsker asker;
  asker.answerDialog(click<DLGBACKUP>("PUSHBUTTON2")).answerText(source).answer(gui::Ok);

  shell->GETDATAFILES();

  EXPECT_EQ(snapshot(data()), before);
  EXPECT_TRUE(QFileInfo(dataFile("zz.dbt")).isDir());
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[2].text, "An error has occurred, restore could not be completed (zz.dbt: it cannot be "
                                  "replaced: Is a directory). The data files are as they were.");
  EXPECT_EQ(shell->last5, 0);
}

TEST_F(BackupRestore, TheNewerFilesWarningShowsBothItsLinesWhole) {
  DLGNEWER newer(shell);
  newer.show();
  QCoreApplication::processEvents();
  const QLabel* label = newer.FIXEDTEXT1;
  const QFontMetrics fm(label->font());
  const QStringList lines = label->text().split('\n');
  ASSERT_EQ(lines.size(), 2);
  for (const QString& line : lines) EXPECT_GE(label->width(), fm.horizontalAdvance(line)) << line.toStdString();
  EXPECT_GE(label->height(), 2 * fm.height());
  EXPECT_TRUE(newer.rect().contains(label->geometry()));
}
