// A restore or an upgrade killed at any step, between any two renames: the next start
// finishes or undoes the set before any table opens, so the user's files are the old
// set or the new one, never a mix. And a restore does not replace tables that another
// process has open.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sched.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "files/workfile.h"
#include "gui/ask.h"
#include "gui/errorreport.h"
#include "layouts/descriptor.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "layouts/layoutslots.h"
#include "layouts/preferences.h"
#include "shell/backup.h"
#include "shell/dataupgrade.h"
#include "shell/replacementset.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "support/formstable.h"
#include "support/qstringprint.h"
#include "support/testutil.h"

using namespace shell;

namespace {

using Files = std::map<QString, QByteArray>;

bool writeLayouts(const QString& path, const QStringList& rows) {
  if (!db::Table::create(path, layouts::layoutStructure())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  for (const QString& r : rows) {
    const QStringList f = r.split('|');  // name|form|text
    if (!t.append() || !t.put("LODE", f[0]) || !t.put("FOID", f[1]) || !t.put("OT1", f[2])) return false;
  }
  return t.commit();
}

bool writeForms(const QString& path, const QStringList& rows) {
  std::vector<formstable::Form> forms;
  for (const QString& r : rows) {
    const QStringList f = r.split('|');  // id|description
    forms.push_back({.FOID = f[0], .FODE = f[1]});
  }
  return formstable::write(path, forms);
}

Files snapshot(const QString& folder) {
  Files files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QFileInfo(path).fileName()] = testutil::readFile(path);
  }
  return files;
}

// Written with an older date than any backup, so no restore asks about newer files.
void put(const QString& folder, const Files& files) {
  for (const auto& [name, bytes] : files) {
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(testutil::writeFile(path, bytes));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QFileDevice::FileModificationTime));
  }
}

// The files of `names` in `files`; a missing one is absent.
Files pick(const Files& files, const QStringList& names) {
  Files out;
  for (const QString& n : names)
    if (files.count(n)) out[n] = files.at(n);
  return out;
}

int clickButton(QDialog& d, const char* name) {
  d.findChild<QPushButton*>(name)->click();
  return d.result();
}

// The shell of a copy of the program on the data folder, started with whatever its start says
// (the tables a restore holds may be reported in use) answered apart.
STANDARDSHELLWINDOW* startedShell(APP& app) {
  gui::ScriptedAsker startUp;
  return new STANDARDSHELLWINDOW(&app);
}

// Another copy of the program started on the data folder while this one is held at a step: a
// forked process of its own, whose start is answered apart and which then does `then`. Each
// question of its start ("caption: text") and each line `then` gave, or why it did not end.
QStringList startedAnother(const std::function<QStringList()>& then = {}) {
  const QString out = testutil::textFromChild(
      [&] {
        setFailureInjection({});
        QStringList said;
        {
          APP app;
          gui::ScriptedAsker asker;
          delete new STANDARDSHELLWINDOW(&app);
          for (const auto& a : asker.asked) said << a.caption + ": " + a.text;
        }
        if (then) said << then();
        return said.join('\n');
      },
      30000);
  return out.split('\n', Qt::SkipEmptyParts);
}

// Restore from `source` while another process holds `table` of `data` open (with a record
// lock when `locked`): the last of `questions` refuses, naming the file, and nothing is written.
void expectRestoreRefusedWhileHeld(STANDARDSHELLWINDOW* shell, const QString& source, const QString& data,
                                   const char* table, bool locked, size_t questions, const Files& before) {
  SCOPED_TRACE(table);
  QProcess other;
  other.start(QString::fromUtf8(STN_DB_LOCKHELPER), {data + "/" + table, "shared", locked ? "1" : "0"});
  ASSERT_TRUE(other.waitForReadyRead(10000));
  ASSERT_EQ(other.readLine().trimmed(), locked ? "open=1 lock=1" : "open=1 lock=0");

  gui::ScriptedAsker asker;
  asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(source).answer(gui::Ok);
  shell->GETDATAFILES();
  ASSERT_EQ(asker.asked.size(), questions);
  EXPECT_EQ(asker.asked.back().caption, "WARNING!!!");
  EXPECT_EQ(asker.asked.back().text, "Restore can not run while " + QDir::toNativeSeparators(data + "/" + table) +
                                         " is open in another copy of Stationcraft (on this computer or another). "
                                         "Close it there, then choose Restore again.");
  EXPECT_EQ(snapshot(data), before);
  other.closeWriteChannel();
  ASSERT_TRUE(other.waitForFinished(10000));
}

// The job a child process runs until the step it is to be killed at (by name, or "#n"
// for the n-th step from 0): "restore" from the backup folder, or the start-up
// "upgrade" answered "&Yes". With no step it runs to the end. It writes every step it
// passes to `out` at once, so a kill loses none.
struct ChildJob {
  QString job, data, backup, killAt;
};

// Runs in the child; true when the job ended as it should.
bool runJob(const ChildJob& c, int out) {
  files::setDataFolder(c.data);
  db::setHideDeleted(true);
  int passed = 0;
  setFailureInjection([&](const QString& step) {
    const QByteArray line = "step " + step.toUtf8() + '\n';
    if (::write(out, line.constData(), size_t(line.size())) != line.size()) ::_exit(3);
    if (step == c.killAt || QString("#%1").arg(passed) == c.killAt) ::kill(::getpid(), SIGKILL);
    ++passed;
    return false;
  });
  bool ok = false;
  if (c.job == "upgrade") {
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON1"); });
    ok = UPGRADEDATA(nullptr);
  } else {
    APP app;
    STANDARDSHELLWINDOW* const shell = startedShell(app);
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(c.backup).answer(gui::Ok);
    shell->GETDATAFILES();
    ok = !asker.asked.empty() && asker.asked.back().caption == "Restore is complete";
    delete shell;
  }
  setFailureInjection({});
  return ok && !::testing::Test::HasFailure();
}

class Interrupted : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder = files::dataFolder();
    db::setHideDeleted(true);
    // A table another copy holds is reported at once: these tests hold that copy at a step.
    gui::setClaimWait(0);
  }
  void TearDown() override {
    files::setDataFolder(previousFolder);
    gui::setClaimWait(5000);
  }

  // Runs the job in a forked copy of this process, a process of its own to kill without
  // starting the program afresh for every step; returns the steps it passed.
  QStringList runChild(const ChildJob& c, bool expectKilled) {
    int fds[2];
    if (::pipe(fds) != 0) {
      ADD_FAILURE() << "no pipe";
      return {};
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      ::_exit(runJob(c, fds[1]) ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray out;
    pollfd in{fds[0], POLLIN, 0};
    char buffer[4096];
    for (;;) {
      if (::poll(&in, 1, 60000) <= 0) {
        ADD_FAILURE() << "the child hangs at " << c.killAt.toStdString();
        ::kill(pid, SIGKILL);
        break;
      }
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (expectKilled)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the child was to be killed at " << c.killAt.toStdString();
    else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.constData();
    QStringList steps;
    for (const QByteArray& line : out.split('\n'))
      if (line.startsWith("step ")) steps << QString::fromUtf8(line.mid(5));
    return steps;
  }

  QTemporaryDir dir;
  QString previousFolder;
};

}  // namespace

TEST_F(Interrupted, ARestoreKilledAtAnyStepIsTheOldSetOrTheNewAtTheNextStart) {
  const QString source = dir.filePath("backup");
  ASSERT_TRUE(QDir().mkpath(source));
  const QString reference = dir.filePath("reference");
  ASSERT_TRUE(QDir().mkpath(reference));
  ASSERT_TRUE(writeLayouts(reference + "/layout.dbf", {"Party|BK01|the user's text"}));
  ASSERT_TRUE(writeForms(reference + "/formats.dbf", {"BK01|Bookmark"}));
  ASSERT_TRUE(writeLayouts(source + "/layout.dbf", {"Party|BK01|the backup's text", "Spring|BK01|more"}));
  ASSERT_TRUE(writeForms(source + "/formats.dbf", {"BK01|Bookmark", "BK02|Another"}));
  ASSERT_TRUE(writeForms(source + "/sample.dbf", {"ZZ01|an address table of the backup"}));
  const Files before = snapshot(reference);
  const Files backup = snapshot(source);
  const QStringList set{"formats.dbf", "layout.dbf", "layout.dbt", "sample.dbf"};

  const QStringList steps = runChild({"restore", reference, source, ""}, false);
  ASSERT_TRUE(steps.contains("journal")) << steps.join(", ").toStdString();
  ASSERT_TRUE(steps.contains("rename layout.dbt"));
  EXPECT_EQ(pick(snapshot(reference), set), pick(backup, set));

  for (int step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE("killed at " + steps[step].toStdString());
    QTemporaryDir data;
    put(data.path(), before);
    runChild({"restore", data.path(), source, QString("#%1").arg(step)}, true);

    // The next start. Once the journal is written every new file is complete, so the set
    // is finished; before it, nothing of the user's was touched.
    files::setDataFolder(data.path());
    gui::ScriptedAsker asker;
    const Repair repair = REPAIRREPLACEMENTS(nullptr);
    const Files after = snapshot(data.path());
    const bool journalWritten = step > steps.indexOf("journal");
    EXPECT_EQ(repair, journalWritten ? Repair::Finished : Repair::Nothing);
    EXPECT_EQ(pick(after, set), pick(journalWritten ? backup : before, set));
    if (repair == Repair::Nothing) {
      EXPECT_TRUE(asker.asked.empty());
    } else {
      ASSERT_EQ(asker.asked.size(), 1u);
      EXPECT_EQ(asker.asked[0].caption, "Data files repaired");
      EXPECT_TRUE(asker.asked[0].text.contains("(formats.dbf, layout.dbf, layout.dbt, sample.dbf)"))
          << asker.asked[0].text.toStdString();
    }
    // Nothing of the set's work stays behind, and the user is told only once.
    for (const auto& [name, bytes] : after)
      EXPECT_FALSE(name.endsWith('~') || name == kJournalName) << name.toStdString();
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Nothing);
    EXPECT_EQ(asker.asked.size(), repair == Repair::Nothing ? 0u : 1u);
  }
}

TEST_F(Interrupted, AnUpgradeKilledAtAnyStepIsTheOldSetOrTheNewAndTheNextStartFinishesIt) {
  const QString reference = dir.filePath("reference");
  ASSERT_TRUE(QDir().mkpath(reference));
  ASSERT_TRUE(writeLayouts(reference + "/layout.dbf", {"Party|BK01|mine", "Zeta|CA01|zeta"}));
  ASSERT_TRUE(writeForms(reference + "/formats.dbf", {"BK01|My bookmark"}));
  ASSERT_TRUE(writeLayouts(reference + "/_layout.dbf", {"Party|BK01|shipped", "Party|BK02|new"}));
  ASSERT_TRUE(writeForms(reference + "/_formats.dbf", {"BK02|Bookmark 2", "BK01|Bookmark 1"}));
  const Files before = snapshot(reference);
  const QStringList layoutSet{"layout.dbf", "layout.dbt", "_layout.dbf", "_layout.dbt"};
  const QStringList formSet{"formats.dbf", "_formats.dbf"};

  const QStringList steps = runChild({"upgrade", reference, "", ""}, false);
  ASSERT_TRUE(steps.contains("rename layout.dbt")) << steps.join(", ").toStdString();
  ASSERT_TRUE(steps.contains("rename formats.dbf"));
  const Files merged = snapshot(reference);
  ASSERT_FALSE(merged.count("_layout.dbf"));
  ASSERT_NE(merged.at("layout.dbf"), before.at("layout.dbf"));

  for (int step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(QString("killed at step %1, %2").arg(step).arg(steps[step]).toStdString());
    QTemporaryDir data;
    put(data.path(), before);
    runChild({"upgrade", data.path(), "", QString("#%1").arg(step)}, true);

    files::setDataFolder(data.path());
    {
      gui::ScriptedAsker asker;
      const Repair repair = REPAIRREPLACEMENTS(nullptr);
      EXPECT_NE(repair, Repair::Failed);
      EXPECT_EQ(asker.asked.size(), repair == Repair::Nothing ? 0u : 1u);
    }
    const Files after = snapshot(data.path());
    for (const QStringList& set : {layoutSet, formSet})
      EXPECT_TRUE(pick(after, set) == pick(before, set) || pick(after, set) == pick(merged, set))
          << "a mix of the old and the new in " << set.join(", ").toStdString();

    // The start goes on: the question comes again only where the old set stands, and the
    // upgrade ends with the merged tables.
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON1"); });
    EXPECT_TRUE(UPGRADEDATA(nullptr));
    const bool asked = !asker.asked.empty();
    EXPECT_EQ(asked, pick(after, layoutSet) == pick(before, layoutSet) || pick(after, formSet) == pick(before, formSet));
    const Files done = snapshot(data.path());
    EXPECT_EQ(pick(done, layoutSet), pick(merged, layoutSet));
    EXPECT_EQ(pick(done, formSet), pick(merged, formSet));
    db::Table t;
    EXPECT_TRUE(t.open(data.filePath("layout.dbf"), false)) << t.error().toStdString();
  }
}

// The program's own start repairs before anything opens a table: here a restore killed
// after its first rename, which left a table of the new set beside a memo file of the old.
TEST_F(Interrupted, TheShellsStartRepairsBeforeItOpensATable) {
  const QString source = dir.filePath("backup");
  const QString data = dir.filePath("data");
  ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(data));
  ASSERT_TRUE(writeLayouts(data + "/layout.dbf", {"Party|BK01|the user's text"}));
  ASSERT_TRUE(writeForms(data + "/formats.dbf", {"BK01|Bookmark"}));
  ASSERT_TRUE(writeLayouts(source + "/layout.dbf", {"Spring|BK01|first", "Party|BK01|the backup's text"}));
  ASSERT_TRUE(writeForms(source + "/formats.dbf", {"BK01|Bookmark"}));
  put(data, snapshot(data));
  runChild({"restore", data, source, "rename layout.dbt"}, true);
  files::setDataFolder(data);
  {
    db::Table t;  // what the user found after such a kill
    ASSERT_TRUE(t.open(data + "/layout.dbf", true, true));
    ASSERT_TRUE(t.goTo(2));
    EXPECT_TRUE(t.get("OT1").toString().isEmpty());
    EXPECT_TRUE(t.error().contains("points beyond the memo file")) << t.error().toStdString();
  }
  APP app;
  gui::ScriptedAsker asker;
  auto* shell = new STANDARDSHELLWINDOW(&app);
  ASSERT_FALSE(asker.asked.empty());
  EXPECT_EQ(asker.asked[0].caption, "Data files repaired");
  EXPECT_TRUE(asker.asked[0].text.endsWith("The new files were complete: they are now in place."))
      << asker.asked[0].text.toStdString();
  delete shell;
  db::Table t;
  ASSERT_TRUE(t.open(data + "/layout.dbf", true, true));
  ASSERT_TRUE(t.goTo(2));
  EXPECT_EQ(t.text("OT1"), "the backup's text");
  EXPECT_TRUE(t.error().isEmpty());
}

// A copy of the program writing its work files beside the tables as the tables do (the recent
// index, a merge's work table and memo file, the board pool's copy), in a child process of its
// own or as the first process of a PID namespace of its own, as `unshare -p --fork` starts it.
// It runs until release() or kill().
class WorkFileWriter {
 public:
  enum Where { ThisNamespace, OwnPidNamespace };
  // Empty when it could not start; why() says why.
  bool start(const QString& data, Where where) {
    int fds[2], hold[2];
    if (::pipe(fds) != 0 || ::pipe(hold) != 0) return false;
    release_ = hold[1];
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(fds[0]);
      ::close(hold[1]);
      if (where == OwnPidNamespace) {
        if (::unshare(CLONE_NEWPID) != 0) {
          const QByteArray why = "! unshare(CLONE_NEWPID): " + QByteArray(std::strerror(errno)) + '\n';
          (void)!::write(fds[1], why.constData(), size_t(why.size()));
          ::_exit(3);
        }
        const pid_t first = ::fork();  // the namespace's process 1
        if (first > 0) {
          const QByteArray line = "pid " + QByteArray::number(first) + '\n';
          (void)!::write(fds[1], line.constData(), size_t(line.size()));
          ::close(fds[1]);
          ::close(hold[0]);
          int status = 0;
          ::waitpid(first, &status, 0);
          ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
        }
        if (first < 0 || ::getpid() != 1) ::_exit(5);
      }
      write(data, fds[1], hold[0]);
    }
    ::close(fds[1]);
    ::close(hold[0]);
    writer_ = child_;
    QByteArray got;
    char buffer[1024];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    ::close(fds[0]);
    for (const QByteArray& line : got.split('\n')) {
      if (line.startsWith("! ")) why_ = QString::fromUtf8(line.mid(2));
      else if (line.startsWith("pid ")) writer_ = line.mid(4).toInt();
      else if (!line.isEmpty()) names << QString::fromUtf8(line);
    }
    return child_ > 0 && why_.isEmpty() && names.size() == 4;
  }
  void kill() {
    ::kill(writer_, SIGKILL);
    finish();
  }
  // True when it ended by itself, having written all it was to.
  bool release() {
    ::close(release_);
    release_ = -1;
    return finish() == 0;
  }
  ~WorkFileWriter() {
    if (child_ > 0 && release_ >= 0) kill();
  }
  QString why() const { return why_; }
  QStringList names;

 private:
  [[noreturn]] static void write(const QString& data, int out, int hold) {
    std::vector<std::unique_ptr<files::WorkFile>> works;
    QByteArray sent;
    const std::tuple<const char*, const char*, const char*> jobs[] = {
        {"last5.ntx", "ntx", ""}, {"nustru.dbf", "dbf", "dbt"}, {"bpool.dbf.new", "dbf", ""}};
    for (const auto& [table, ext, memo] : jobs) {
      auto& work = works.emplace_back(std::make_unique<files::WorkFile>());
      if (!work->create(data + "/" + table, ext, memo)) ::_exit(2);
      for (const QString& path : {work->path(), work->companionPath()}) {
        if (path.isEmpty()) continue;
        if (!testutil::writeFile(path, "part of a file")) ::_exit(2);
        sent += QFileInfo(path).fileName().toUtf8() + '\n';
      }
    }
    if (::write(out, sent.constData(), size_t(sent.size())) != sent.size()) ::_exit(2);
    ::close(out);
    char c;
    (void)!::read(hold, &c, 1);
    ::_exit(0);
  }
  int finish() {
    int status = 0;
    if (child_ > 0) ::waitpid(child_, &status, 0);
    child_ = -1;
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t child_ = -1, writer_ = -1;
  int release_ = -1;
  QString why_;
};

// Sets the last change of `path` `days` from now: a clock stepped between a write and a start.
void touch(const QString& path, int days) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(days), QFileDevice::FileModificationTime));
}

// Starts a copy of the program on `data`, which says nothing of the work files it sweeps.
void startOn(const QString& data) {
  files::setDataFolder(data);
  APP app;
  gui::ScriptedAsker asker;
  delete new STANDARDSHELLWINDOW(&app);
  for (const auto& a : asker.asked) ADD_FAILURE() << a.caption.toStdString() << " / " << a.text.toStdString();
}

void writeData(const QString& data) {
  ASSERT_TRUE(QDir().mkpath(data));
  ASSERT_TRUE(writeLayouts(data + "/layout.dbf", {"Party|BK01|text"}));
  ASSERT_TRUE(writeForms(data + "/formats.dbf", {"BK01|Bookmark"}));
  ASSERT_TRUE(db::Table::create(data + "/sysset.dbf", layouts::PREFERENCESSTRUCTURE()));
  db::Table prefs;
  ASSERT_TRUE(prefs.open(data + "/sysset.dbf", false) && prefs.append() && prefs.commit());
}

// A run killed while it wrote work files leaves them behind. The next start removes them, but
// neither those a copy of the program still running on the folder holds, whatever their times
// say, nor files that only look alike.
TEST_F(Interrupted, TheNextStartRemovesTheWorkFilesOfAKilledRunAndKeepsThoseOfARunningCopy) {
  const QString data = dir.filePath("data");
  writeData(data);
  WorkFileWriter killed, running;
  ASSERT_TRUE(killed.start(data, WorkFileWriter::ThisNamespace));
  ASSERT_TRUE(running.start(data, WorkFileWriter::ThisNamespace));
  killed.kill();
  // The dead run's files look new and the running copy's old, as across a step of the clock.
  for (const QString& name : killed.names) touch(data + "/" + name, 400);
  for (const QString& name : running.names) touch(data + "/" + name, -400);
  // One this process holds as it writes, and one nobody holds under this process's number.
  files::WorkFile own;
  ASSERT_TRUE(own.create(data + "/formats.dbf", "dbf"));
  const QString unheld = QString(".stn%1-1-layout.dbf").arg(::getpid());
  put(data, {{unheld, "an earlier run's"}});
  const QStringList alike = {".stnversion", ".stn12x-1-a.dbf", "stn1-1-a.dbf", ".stn-1-a.dbf"};
  for (const QString& name : alike) ASSERT_TRUE(testutil::writeFile(data + "/" + name, "keep"));

  startOn(data);
  for (const QString& name : killed.names + QStringList{unheld})
    EXPECT_FALSE(QFile::exists(data + "/" + name)) << name.toStdString();
  const QString ownName = QFileInfo(own.path()).fileName();
  const QStringList kept = running.names + alike + QStringList{ownName};
  for (const QString& name : kept) EXPECT_TRUE(QFile::exists(data + "/" + name)) << name.toStdString();
  // The sweep's tries left every holder holding: a second one keeps them too.
  EXPECT_EQ(files::removeDeadWorkFiles(data), QStringList());
  for (const QString& name : kept) EXPECT_TRUE(QFile::exists(data + "/" + name)) << name.toStdString();
  EXPECT_TRUE(running.release());
  own.remove();
  EXPECT_FALSE(QFileInfo::exists(data + "/" + ownName));
  // Let go of, they are swept.
  QStringList left = files::removeDeadWorkFiles(data), expected = running.names;
  left.sort();
  expected.sort();
  EXPECT_EQ(left, expected);
}

// A copy in a PID namespace of its own (a container, or another computer sharing the folder)
// carries process numbers that mean nothing here, and the same as another such copy: the start
// keeps the files it holds and removes those of one killed there. Two such copies writing at
// once pass over each other's names.
TEST_F(Interrupted, AStartKeepsTheWorkFilesOfACopyInAnotherPidNamespace) {
  const QString data = dir.filePath("data");
  writeData(data);
  WorkFileWriter killed, running;
  if (!killed.start(data, WorkFileWriter::OwnPidNamespace) && !killed.why().isEmpty())
    GTEST_SKIP() << "no PID namespace can be made here: " << killed.why().toStdString();
  ASSERT_EQ(killed.names.size(), 4) << killed.why().toStdString();
  ASSERT_TRUE(running.start(data, WorkFileWriter::OwnPidNamespace)) << running.why().toStdString();
  EXPECT_TRUE(killed.names.first().startsWith(".stn1-")) << killed.names.first().toStdString();
  EXPECT_TRUE(running.names.first().startsWith(".stn1-")) << running.names.first().toStdString();
  killed.kill();

  startOn(data);
  for (const QString& name : killed.names) EXPECT_FALSE(QFile::exists(data + "/" + name)) << name.toStdString();
  for (const QString& name : running.names) {
    EXPECT_TRUE(QFile::exists(data + "/" + name)) << name.toStdString();
    EXPECT_EQ(testutil::readFile(data + "/" + name), "part of a file") << name.toStdString();
  }
  EXPECT_TRUE(running.release());
}

// Another process with the layouts table open and a record locked: the restore refuses
// before it asks anything and changes nothing; once that process has let go it runs.
TEST_F(Interrupted, ARestoreRefusesWhileAnotherProcessHoldsTheTables) {
  const QString source = dir.filePath("backup");
  const QString data = dir.filePath("data");
  ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(data));
  ASSERT_TRUE(writeLayouts(data + "/layout.dbf", {"Party|BK01|the user's text"}));
  ASSERT_TRUE(writeForms(data + "/formats.dbf", {"BK01|Bookmark"}));
  ASSERT_TRUE(writeLayouts(source + "/layout.dbf", {"Party|BK01|the backup's text"}));
  ASSERT_TRUE(writeForms(source + "/formats.dbf", {"BK01|Bookmark"}));
  put(data, snapshot(data));
  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  const Files before = snapshot(data);

  for (const char* table : {"layout.dbf", "formats.dbf"})
    expectRestoreRefusedWhileHeld(shell, source, data, table, true, 1u, before);

  gui::ScriptedAsker asker;
  asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(source).answer(gui::Ok);
  shell->GETDATAFILES();
  EXPECT_EQ(asker.asked.back().caption, "Restore is complete");
  EXPECT_EQ(testutil::readFile(data + "/layout.dbf"), testutil::readFile(source + "/layout.dbf"));
  delete shell;
}

// Every other table the backup would replace is held the same way before anything is
// written: an address file, a bingo pool, the bingo sets, each open in another process.
TEST_F(Interrupted, ARestoreRefusesWhileAnotherProcessHoldsAnyTableItReplaces) {
  const QString source = dir.filePath("backup");
  const QString data = dir.filePath("data");
  ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(data));
  for (const QString& folder : {data, source}) {
    ASSERT_TRUE(writeLayouts(folder + "/layout.dbf", {"Party|BK01|" + folder}));
    ASSERT_TRUE(writeForms(folder + "/formats.dbf", {"BK01|Bookmark"}));
    for (const char* table : {"SAMPLE.DBF", "boards.dbf", "bsets.dbf"})
      ASSERT_TRUE(db::Table::create(folder + "/" + table, {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
  }
  ASSERT_TRUE(testutil::writeFile(source + "/SAMPLE.DBF", testutil::readFile(source + "/SAMPLE.DBF") + "x"));
  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  const Files before = snapshot(data);

  for (const char* table : {"SAMPLE.DBF", "boards.dbf", "bsets.dbf"})
    expectRestoreRefusedWhileHeld(shell, source, data, table, false, 3u, before);

  gui::ScriptedAsker asker;
  asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(source).answer(gui::Ok);
  shell->GETDATAFILES();
  EXPECT_EQ(asker.asked.back().caption, "Restore is complete");
  EXPECT_EQ(testutil::readFile(data + "/SAMPLE.DBF"), testutil::readFile(source + "/SAMPLE.DBF"));
  delete shell;
}

// The other way out: a set whose new files are not all complete is undone at the next
// start, and one that can be neither finished nor undone keeps its journal, says which
// file stands in the way, and is repaired at a later start.
TEST_F(Interrupted, ASetThatCannotBeFinishedIsUndoneOrKeptForTheNextStart) {
  const QString source = dir.filePath("backup");
  const QString data = dir.filePath("data");
  ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(data));
  ASSERT_TRUE(writeLayouts(data + "/layout.dbf", {"Party|BK01|the user's text"}));
  ASSERT_TRUE(writeForms(data + "/formats.dbf", {"BK01|Bookmark"}));
  ASSERT_TRUE(writeLayouts(source + "/layout.dbf", {"Spring|BK01|first", "Party|BK01|the backup's text"}));
  ASSERT_TRUE(writeForms(source + "/formats.dbf", {"BK01|Bookmark", "BK02|Another"}));
  put(data, snapshot(data));
  const Files before = snapshot(data);
  const QStringList set{"formats.dbf", "layout.dbf", "layout.dbt"};
  files::setDataFolder(data);

  // A new file lost after the kill (here removed by hand): undone.
  runChild({"restore", data, source, "rename layout.dbf"}, true);
  ASSERT_TRUE(QFile::remove(data + "/layout.dbt.new~"));
  {
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Undone);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.endsWith("The new files were not complete: the previous files have been put back."))
        << asker.asked[0].text.toStdString();
  }
  EXPECT_EQ(pick(snapshot(data), set), pick(before, set));

  // A target that cannot be replaced (a folder stands in its place): neither finished
  // nor undone, so the journal stays and the next start tries again.
  runChild({"restore", data, source, "rename layout.dbt"}, true);
  ASSERT_TRUE(QFile::remove(data + "/layout.dbt"));
  ASSERT_TRUE(QDir().mkpath(data + "/layout.dbt/in the way"));
  {
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Failed);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, "WARNING!!!");
    EXPECT_TRUE(asker.asked[0].text.contains("They could not be repaired: layout.dbt cannot be replaced."))
        << asker.asked[0].text.toStdString();
    EXPECT_TRUE(asker.asked[0].text.endsWith("Make sure the folder " + QDir::toNativeSeparators(files::dataFolder()) +
                                             " can be changed, then start the program again."))
        << asker.asked[0].text.toStdString();
    // Found in a folder the user picked (a backup's), it names that folder and asks for no start.
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr, data), Repair::Failed);
    ASSERT_EQ(asker.asked.size(), 2u);
    EXPECT_TRUE(asker.asked[1].text.endsWith("Make sure the folder " + QDir::toNativeSeparators(data) +
                                             " can be changed, then try again."))
        << asker.asked[1].text.toStdString();
  }
  EXPECT_TRUE(QFileInfo::exists(data + "/" + kJournalName));
  ASSERT_TRUE(QDir(data + "/layout.dbt").removeRecursively());
  {
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Undone);
    EXPECT_EQ(asker.asked.size(), 1u);
  }
  EXPECT_EQ(pick(snapshot(data), set), pick(before, set));
  EXPECT_FALSE(QFileInfo::exists(data + "/" + kJournalName));
}

// ---- a backup beside another copy's restore or save --------------------------------------

namespace {

// Another copy of the program backing the data folder up into `target`: this executable, run
// for BackupChild.BacksUpTheDataFolder, a process of its own. With `refuse` it gives up at its
// first wait; otherwise it waits, and says so when it begins to.
class OtherBackup {
 public:
  OtherBackup(const QString& data, const QString& target, bool refuse) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("STN_BACKUP_CHILD", data + "|" + target + "|" + (refuse ? "refuse" : "wait"));
    process_.setProcessEnvironment(env);
    process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=BackupChild.BacksUpTheDataFolder"});
  }
  ~OtherBackup() {
    if (process_.state() != QProcess::NotRunning) process_.kill();
    process_.waitForFinished(5000);
  }
  // Until it waits or has ended; FALSE when it does neither within 30 s.
  bool waitsOrEnds() {
    QDeadlineTimer deadline(30000);
    while (!out_.contains("waiting\n") && process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
      process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
      out_ += process_.readAllStandardOutput();
    }
    return !deadline.hasExpired();
  }
  // What it said last ("caption: text") once it has ended, and whether it waited.
  QString said() {
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(30000)) return "the backup hangs";
    out_ += process_.readAllStandardOutput();
    QString last = "nothing said: " + QString::fromUtf8(out_ + process_.readAllStandardError());
    for (const QByteArray& line : out_.split('\n'))
      if (line.startsWith("said ")) last = QString::fromUtf8(line.mid(5));
    return last;
  }
  bool waited() const { return out_.contains("waiting\n"); }

 private:
  QProcess process_;
  QByteArray out_;
};

// Every text of every layout of `table` as the engine reads it, a text it cannot read as its
// error: a table beside a memo file of another moment reads otherwise than either moment.
QStringList memoTexts(const QString& table) {
  db::Table t;
  if (!t.open(table, true, true)) return {"cannot open: " + t.error()};
  QStringList out;
  for (t.goTop(); !t.eof(); t.skip())
    for (int n = 1; n <= layouts::LAYOUTS::SlotCount; ++n) {
      out << t.get(layouts::LAYOUTS::otField(n)).toString();
      if (!t.error().isEmpty()) out << "error: " + t.error();
    }
  return out;
}

// The memo tables of these tests: the layouts and one other.
const QStringList kMemoTables{"layout.dbf", "notes.dbf"};

void writeMemoTables(const QString& folder, const QString& whose, int rows) {
  // Each state's texts differ in length, so a table of one state finds in a memo file of the
  // other a text past its end or one of the other's.
  for (const QString& table : kMemoTables) {
    QStringList lines;
    for (int r = 1; r <= rows; ++r)
      lines << QString("Row%1|BK01|%2's text %1 ").arg(r).arg(whose).repeated(r == 1 ? 40 * rows : 1);
    ASSERT_TRUE(writeLayouts(folder + "/" + table, lines));
  }
}

// The data folder `data` and a backup of another moment in `source`: the layouts and notes with
// their memo files (memoTexts tells the moments apart), the forms and an address file. The data
// folder's files are older than the backup's.
void writeTwoMoments(const QString& data, const QString& source) {
  writeData(data);
  writeMemoTables(data, "the user", 1);
  ASSERT_TRUE(writeForms(data + "/sample.dbf", {"ZZ01|the user's addresses"}));
  put(data, snapshot(data));
  ASSERT_TRUE(QDir().mkpath(source));
  writeMemoTables(source, "the backup", 2);
  ASSERT_TRUE(writeForms(source + "/formats.dbf", {"BK01|Bookmark", "BK02|Another"}));
  ASSERT_TRUE(writeForms(source + "/sample.dbf", {"ZZ01|the backup's addresses"}));
}

// A backup another copy made in `target`, which said `said`: none, or every table of it with its
// own memo file, all of one state of `states` (their texts by table).
void expectNoneOrOfOneState(const QString& said, const QString& target,
                            const std::vector<std::map<QString, QStringList>>& states) {
  if (!said.startsWith("Backup is complete: ")) {
    EXPECT_TRUE(said.startsWith("WARNING!!!: The backup was not made: ")) << said.toStdString();
    EXPECT_TRUE(said.endsWith(". The files in " + target + "/ are as they were; choose Backup again when it is done."))
        << said.toStdString();
    EXPECT_TRUE(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty());
    return;
  }
  std::map<QString, QStringList> backedUp;
  for (const QString& table : kMemoTables) backedUp[table] = memoTexts(target + "/" + table);
  EXPECT_TRUE(std::find(states.begin(), states.end(), backedUp) != states.end())
      << backedUp["layout.dbf"].join(" / ").left(400).toStdString();
}

}  // namespace

// Run by the tests below as another copy of the program.
TEST(BackupChild, BacksUpTheDataFolder) {
  const QStringList args = qEnvironmentVariable("STN_BACKUP_CHILD").split('|');
  if (args.size() != 3) GTEST_SKIP() << "run by the tests of a backup beside another copy";
  files::setDataFolder(args[0]);
  db::setHideDeleted(true);
  gui::setClaimWait(0);  // its start may meet the restore's claims: what it says is answered apart
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  const bool refuse = args[2] == "refuse";
  setFailureInjection([refuse](const QString& step) {
    if (!step.startsWith("wait ")) return false;
    std::printf("waiting\n");
    std::fflush(stdout);
    return refuse;
  });
  gui::ScriptedAsker asker;
  asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(args[1]).answer(gui::Ok);
  shell->SAVEDATAFILES();
  setFailureInjection({});
  ASSERT_FALSE(asker.asked.empty());
  std::printf("said %s: %s\n", qPrintable(asker.asked.back().caption), qPrintable(asker.asked.back().text));
  std::fflush(stdout);
  delete shell;
}

// Another copy backs up the data folder at each step of a restore, the renames among them: it
// waits until the restore is done and copies the new set, or, told to give up, refuses and
// says why. Never a table beside a memo file of another moment, never tables of two moments.
TEST_F(Interrupted, ABackupByAnotherCopyAtAnyStepOfARestoreWaitsOrRefusesAndNeverMixesTwoSets) {
  const QString source = dir.filePath("backup");
  const QString data = dir.filePath("data");
  writeTwoMoments(data, source);
  const Files before = snapshot(data);
  std::vector<std::map<QString, QStringList>> states(2);
  for (const QString& table : kMemoTables) {
    states[0][table] = memoTexts(data + "/" + table);
    states[1][table] = memoTexts(source + "/" + table);
  }
  ASSERT_NE(states[0], states[1]);

  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  QStringList steps;
  QString at;
  bool refuse = false;
  std::unique_ptr<OtherBackup> other;
  setFailureInjection([&](const QString& step) {
    if (at.isEmpty()) steps << step;
    else if (step == at) {
      other = std::make_unique<OtherBackup>(data, dir.filePath("other"), refuse);
      EXPECT_TRUE(refuse ? other->said().size() > 0 : other->waitsOrEnds());
    }
    return false;
  });
  struct Run {
    QString at;
    bool refuse;
  };
  std::vector<Run> runs{{{}, false}};
  for (int run = 0; run < int(runs.size()); ++run) {
    at = runs[size_t(run)].at;
    refuse = runs[size_t(run)].refuse;
    SCOPED_TRACE((at + (refuse ? " (gives up)" : " (waits)")).toStdString());
    put(data, before);
    QDir(dir.filePath("other")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("other")));
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(source).answer(gui::Ok);

    shell->GETDATAFILES();

    ASSERT_FALSE(asker.asked.empty());
    EXPECT_EQ(asker.asked.back().caption, "Restore is complete") << asker.asked.back().text.toStdString();
    if (run == 0) {
      // The steps of a whole restore are known now: another copy backs up at each.
      ASSERT_TRUE(steps.contains("journal") && steps.contains("rename layout.dbt") && steps.contains("rename notes.dbt"))
          << steps.join(", ").toStdString();
      for (const QString& step : steps) runs.push_back({step, false});
      runs.push_back({"rename layout.dbt", true});
      runs.push_back({"rename notes.dbt", true});
      continue;
    }
    ASSERT_TRUE(other);
    const QString said = other->said();
    // Waiting, it finds the restore done and copies the new set; giving up, it copies nothing.
    EXPECT_TRUE(other->waited()) << said.toStdString();
    if (!refuse) {
      EXPECT_EQ(said, "Backup is complete: Data files have been successfully copied to " + dir.filePath("other") + "/.");
    }
    expectNoneOrOfOneState(said, dir.filePath("other"), {states[1]});
    other.reset();
  }
  setFailureInjection({});
  delete shell;
}

// Another copy backs up while a layout's save is held at each of its writes, between its memo
// texts and its record among them: the backup holds the layouts before the save or after it,
// each table with its own memo file.
TEST_F(Interrupted, ABackupByAnotherCopyDuringALayoutsSaveHasTheLayoutsBeforeItOrAfter) {
  const QString data = dir.filePath("data");
  writeData(data);
  writeMemoTables(data, "the user", 1);
  const Files before = snapshot(data);
  files::setDataFolder(data);
  // The new version: three texts, each a memo of its own.
  auto design = [](layouts::LayoutSlots& next) {
    for (int n = 1; n <= 3; ++n) {
      next[n].descriptor = layouts::Descriptor::newRotText(n, n, layouts::Turn::Left);
      next[n].text = QString("the new text %1 ").arg(n).repeated(60);
    }
  };
  const std::map<QString, QStringList> old{{"layout.dbf", memoTexts(data + "/layout.dbf")},
                                           {"notes.dbf", memoTexts(data + "/notes.dbf")}};
  std::map<QString, QStringList> saved;
  bool held = true;
  int at = 0;
  for (; held; ++at) {
    SCOPED_TRACE(at);
    put(data, before);
    QDir(dir.filePath("other")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("other")));
    held = false;
    std::unique_ptr<OtherBackup> other;
    db::setWriteFault([&, writes = 0](const db::WriteAttempt& w) mutable {
      if (w.kind != db::WriteKind::Field && writes++ == at) {
        held = true;
        other = std::make_unique<OtherBackup>(data, dir.filePath("other"), false);
        EXPECT_TRUE(other->waitsOrEnds());
      }
      return false;
    });
    {
      layouts::LAYOUTS server;
      layouts::LayoutSlots next;
      design(next);
      ASSERT_EQ(server.SAVELAYOUT({"BK01", "Row1", &next, {}, nullptr}), layouts::LAYOUTS::SaveResult::Saved);
    }
    db::setWriteFault({});
    if (saved.empty()) saved = {{"layout.dbf", memoTexts(data + "/layout.dbf")}, {"notes.dbf", old.at("notes.dbf")}};
    ASSERT_NE(saved, old);
    if (!held) break;
    const QString said = other->said();
    EXPECT_TRUE(said.startsWith("Backup is complete: ")) << said.toStdString();
    expectNoneOrOfOneState(said, dir.filePath("other"), {old, saved});
  }
  EXPECT_GT(at, 5);
}

// ---- a set another copy left half replaced ----------------------------------------------

namespace {

// Answers as a ScriptedAsker does, and keeps what the data folder held when the repair spoke, so
// what it said is checked against the files as they were then.
class RepairWatcher : public gui::ScriptedAsker {
 public:
  explicit RepairWatcher(QString folder) : folder_(std::move(folder)) {}
  int message(const gui::Message& m) override {
    if (m.caption == "Data files repaired") atRepair = snapshot(folder_);
    return ScriptedAsker::message(m);
  }
  Files atRepair;

 private:
  QString folder_;
};

// The files of the sets below: every table with its memo file, the forms, an address table and
// the preferences.
const QStringList kSet{"formats.dbf", "layout.dbf", "layout.dbt", "notes.dbf", "notes.dbt", "sample.dbf", "sysset.dbf"};

// The data folder and two backups of it, each of its own moment (`rows` layouts), all dated
// alike so no restore asks about newer files.
void writeSetOf(const QString& folder, const QString& whose, int rows) {
  writeData(folder);
  writeMemoTables(folder, whose, rows);
  ASSERT_TRUE(writeForms(folder + "/formats.dbf", {"BK01|Bookmark", QString("BK0%1|%2").arg(rows + 1).arg(whose)}));
  ASSERT_TRUE(writeForms(folder + "/sample.dbf", {"ZZ01|" + whose + "'s addresses"}));
  put(folder, snapshot(folder));
}

// `files` with those of `more` in their places.
Files with(Files files, const Files& more) {
  for (const auto& [name, bytes] : more) files[name] = bytes;
  return files;
}

// Every file of `folder` goes, and `files` take their place.
void refill(const QString& folder, const Files& files) {
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) QFile::remove(folder + "/" + name);
  put(folder, files);
}

// The names whose bytes differ between `a` and `b`, each with the side it is missing from: empty
// when they are alike.
std::string differing(const Files& a, const Files& b) {
  QStringList names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names << name + (b.count(name) ? "" : " (only in the first)");
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names << name + " (only in the second)";
  return names.join(", ").toStdString();
}

// The files of a stopped set in `folder`, but the work file its run held, which anyone may sweep,
// and the recent list.
Files setFilesIn(const QString& folder) {
  Files files = snapshot(folder);
  std::erase_if(files, [](const auto& f) { return f.first.startsWith(".stn") || f.first == "last5.ntx"; });
  return files;
}

}  // namespace

// A restore killed at each of its renames leaves the data folder half replaced, with its journal
// and kept files; another copy, running all along, then restores from another backup. It repairs
// the stopped set first, and what it says each file holds is true of the files at that moment;
// then it restores its own backup whole, and the next start finds nothing to repair.
TEST_F(Interrupted, ARestoreBesideACopyKilledAtARenameRepairsItFirstAndRestoresWhole) {
  const QString data = dir.filePath("data"), first = dir.filePath("first"), second = dir.filePath("second");
  writeSetOf(data, "the user", 1);
  writeSetOf(first, "the first backup", 2);
  writeSetOf(second, "the second backup", 3);
  const Files before = snapshot(data), firstSet = snapshot(first), secondSet = snapshot(second);
  std::map<QString, QStringList> secondTexts;
  for (const QString& table : kMemoTables) secondTexts[table] = memoTexts(second + "/" + table);

  const QString reference = dir.filePath("reference");
  ASSERT_TRUE(QDir().mkpath(reference));
  put(reference, before);
  QStringList renames = runChild({"restore", reference, first, ""}, false).filter(QRegularExpression("^rename "));
  ASSERT_EQ(renames.size(), kSet.size()) << renames.join(", ").toStdString();

  refill(data, before);
  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  for (const QString& step : renames) {
    SCOPED_TRACE(step.toStdString());
    refill(data, before);
    runChild({"restore", data, first, step}, true);
    ASSERT_TRUE(QFileInfo::exists(data + "/" + kJournalName));

    RepairWatcher asker(data);
    asker.answer(gui::Ok).answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(second);
    shell->GETDATAFILES();

    ASSERT_EQ(asker.asked.size(), 4u);
    EXPECT_EQ(asker.asked[0].caption, "Data files repaired");
    const QString& said = asker.asked[0].text;
    EXPECT_TRUE(said.startsWith("Stationcraft stopped while it was replacing data files (formats.dbf, layout.dbf, "
                                "layout.dbt, ") &&
                said.endsWith("). The new files were complete: they are now in place."))
        << said.toStdString();
    for (const QString& name : kSet) EXPECT_TRUE(said.contains(name)) << name.toStdString();
    EXPECT_EQ(pick(asker.atRepair, kSet), pick(firstSet, kSet));
    EXPECT_EQ(asker.asked[3].caption, "Restore is complete") << asker.asked[3].text.toStdString();
    const Files after = snapshot(data);
    EXPECT_EQ(pick(after, kSet), pick(secondSet, kSet));
    for (const auto& [name, bytes] : after)
      EXPECT_FALSE(name.endsWith('~') || name == kJournalName || name.startsWith(".stn")) << name.toStdString();

    gui::ScriptedAsker nextStart;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Nothing);
    EXPECT_TRUE(nextStart.asked.empty());
    for (const QString& table : kMemoTables) EXPECT_EQ(memoTexts(data + "/" + table), secondTexts[table]);
  }
  delete shell;
}

// No set starts beside another's journal: one that turns up between a restore's repair and its
// set (a copy stopped meanwhile, or one repairing that holds it) stops the restore before it
// makes a file, says what to do, and leaves every file the journal names as it was; the next
// start then repairs that set whole.
TEST_F(Interrupted, ARestoreNeverStartsBesideAJournalAndLeavesEveryFileItNames) {
  const QString data = dir.filePath("data"), first = dir.filePath("first"), second = dir.filePath("second");
  writeSetOf(data, "the user", 1);
  writeSetOf(first, "the first backup", 2);
  writeSetOf(second, "the second backup", 3);
  const Files firstSet = snapshot(first);
  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  auto setFiles = [&] { return setFilesIn(data); };
  runChild({"restore", data, first, "rename layout.dbt"}, true);
  const Files stopped = setFiles();
  ASSERT_TRUE(stopped.count(kJournalName) && stopped.count("layout.dbf.old~") && stopped.count("notes.dbf.new~"));
  const QString journal = data + "/" + kJournalName, aside = dir.filePath("aside.jnl");
  ASSERT_TRUE(QFile::rename(journal, aside));
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "left by a copy that stopped");
    int holder = -1;
    gui::ScriptedAsker asker;
    asker.answerDialog([&](QDialog& d) {
      // The journal turns up after the restore's repair found none.
      EXPECT_TRUE(QFile::rename(aside, journal));
      if (held) {
        holder = ::open(QFile::encodeName(journal).constData(), O_RDWR | O_CLOEXEC);
        EXPECT_TRUE(files::holdOpenFile(holder));
      }
      return clickButton(d, "PUSHBUTTON2");
    });
    asker.answerText(second).answer(gui::Ok);
    shell->GETDATAFILES();
    if (holder >= 0) ::close(holder);

    ASSERT_EQ(asker.asked.size(), 3u);
    EXPECT_EQ(asker.asked[2].caption, "WARNING!!!");
    const QString why = held ? "another copy of Stationcraft is replacing files in the folder " + data +
                                   " at this moment"
                             : "Stationcraft stopped while it was replacing data files in " + data +
                                   "; start it again to repair them, then choose the command again";
    EXPECT_EQ(asker.asked[2].text,
              "An error has occurred, restore could not be completed (" + why + "). The data files are as they were.");
    EXPECT_EQ(setFiles(), stopped);
    ASSERT_TRUE(QFile::rename(journal, aside));
  }
  delete shell;

  ASSERT_TRUE(QFile::rename(aside, journal));
  gui::ScriptedAsker nextStart;
  EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Finished);
  ASSERT_EQ(nextStart.asked.size(), 1u);
  EXPECT_TRUE(nextStart.asked[0].text.endsWith(". The new files were complete: they are now in place."))
      << nextStart.asked[0].text.toStdString();
  EXPECT_EQ(pick(snapshot(data), kSet), pick(firstSet, kSet));
}

// A kept previous file that another program replaced, or rewrote in place with its date set
// back, after the journal recorded it: the repair never puts it back as the table, leaves it
// where it is, as the next start does too, says so, and says truly what each table holds. A
// journal of the release before, which records nothing of the kept files, is repaired as that
// release repaired it.
TEST_F(Interrupted, TheRepairPutsBackOnlyTheKeptFileTheJournalRecorded) {
  const QString data = dir.filePath("data"), source = dir.filePath("backup");
  writeSetOf(data, "the user", 1);
  writeSetOf(source, "the backup", 2);
  const Files before = snapshot(data), backup = snapshot(source);
  const QString kept = data + "/layout.dbf.old~";
  const QByteArray foreign(int(before.at("layout.dbf").size()), 'x');
  const QString head = "Stationcraft stopped while it was replacing data files (";
  const QString left = "the previous file kept as layout.dbf.old~ was changed or replaced since by another program, "
                       "and is left as it is";
  auto replace = [&] { return QFile::remove(kept) && testutil::writeFile(kept, foreign); };
  auto rewrite = [&] { return testutil::rewriteInPlace(kept, foreign); };
  // A journal as the release before wrote it: no record of the kept files.
  auto recordless = [&] {
    QByteArray text = testutil::readFile(data + "/" + kJournalName);
    QByteArrayList lines = text.split('\n');
    for (QByteArray& line : lines) {
      if (line == "stationcraft replacement set 2") line = "stationcraft replacement set 1";
      const QByteArrayList f = line.split('\t');
      if (f.size() == 11) line = f.mid(0, 6).join('\t');
    }
    return testutil::writeFile(data + "/" + kJournalName, lines.join('\n'));
  };
  const Files undone = with(before, {{"layout.dbf", backup.at("layout.dbf")}, {"layout.dbf.old~", foreign}});
  const Files finished = with(backup, {{"layout.dbf.old~", foreign}});
  struct Case {
    const char* name;
    std::function<bool()> change;
    bool newFileLost;  // so the set cannot be finished
    Repair repair;
    Files after;
    QString says;  // after the head
  } cases[] = {
      {"replaced, the new files whole", replace, false, Repair::Finished, finished,
       "The new files were complete: they are now in place. T" + left.mid(1) + "."},
      {"rewritten in place, the new files whole", rewrite, false, Repair::Finished, finished,
       "The new files were complete: they are now in place. T" + left.mid(1) + "."},
      {"replaced, a new file lost", replace, true, Repair::Undone, undone,
       "The new files were not complete: the previous files have been put back, but for layout.dbf holds the new "
       "file (" + left + ")."},
      {"rewritten in place, a new file lost", rewrite, true, Repair::Undone, undone,
       "The new files were not complete: the previous files have been put back, but for layout.dbf holds the new "
       "file (" + left + ")."},
      {"a journal of the release before, a new file lost", recordless, true, Repair::Undone, before,
       "The new files were not complete: the previous files have been put back."},
  };
  files::setDataFolder(data);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refill(data, before);
    runChild({"restore", data, source, "rename layout.dbt"}, true);
    ASSERT_TRUE(c.change());
    if (c.newFileLost) {
      ASSERT_TRUE(QFile::remove(data + "/layout.dbt.new~"));
    }

    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), c.repair);

    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.startsWith(head)) << asker.asked[0].text.toStdString();
    EXPECT_TRUE(asker.asked[0].text.endsWith("). " + c.says)) << asker.asked[0].text.toStdString();
    Files after = snapshot(data);
    after.erase("last5.ntx");
    EXPECT_EQ(after, c.after);
    // The next start has nothing to repair, and leaves the file that was left.
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Nothing);
    after = snapshot(data);
    after.erase("last5.ntx");
    EXPECT_EQ(after, c.after);
  }
}

// A second copy of the program started on the data folder at any step of a restore, its renames
// among them (its start repairs and sweeps the folder before it opens a table), finds the set
// held: it leaves the journal and the new and kept files to the copy that writes them, and that
// copy restores the whole set and says so. A table is claimed as one from the first rename of its
// files to the last: the second copy, reading the layouts and another table with a memo file,
// finds the table in use and says that another copy is restoring, or reads one set of it whole,
// never a table of one set beside a memo file of the other.
TEST_F(Interrupted, ACopyStartedAtAnyStepOfARestoreLeavesTheSetToItAndReadsNoTableBesideAnotherSetsMemos) {
  const QString source = dir.filePath("backup");
  const QString data = dir.filePath("data");
  writeTwoMoments(data, source);
  const Files before = snapshot(data);
  const Files backup = snapshot(source);
  const QStringList set{"formats.dbf", "layout.dbf", "layout.dbt", "notes.dbf", "notes.dbt", "sample.dbf"};
  std::map<QString, std::vector<QStringList>> states;
  for (const QString& table : kMemoTables)
    states[table] = {memoTexts(data + "/" + table), memoTexts(source + "/" + table)};
  ASSERT_NE(states["layout.dbf"][0], states["layout.dbf"][1]);

  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  // Each step of the set in turn: the start of the other copy, and what it reads, hold it up.
  QStringList steps;
  QString at;
  QStringList othersSaid;
  bool toldRestoring = false;
  setFailureInjection([&](const QString& step) {
    if (at.isEmpty()) steps << step;
    else if (step == at)
      othersSaid = startedAnother([&] {
        QStringList read;
        for (const QString& table : kMemoTables)
          read << "read " + table + "\t" + memoTexts(data + "/" + table).join(QChar(0x1f));
        return read;
      });
    return false;
  });
  for (int run = -1; run < int(steps.size()); ++run) {
    at = run < 0 ? QString() : steps[run];
    if (run >= 0 && at == "remove journal") continue;  // the set is whole by then
    SCOPED_TRACE(at.toStdString());
    put(data, before);
    othersSaid.clear();
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(source).answer(gui::Ok);

    shell->GETDATAFILES();

    ASSERT_FALSE(asker.asked.empty());
    EXPECT_EQ(asker.asked.back().caption, "Restore is complete") << asker.asked.back().text.toStdString();
    const Files after = snapshot(data);
    EXPECT_EQ(pick(after, set), backup);
    for (const auto& [name, bytes] : after)
      EXPECT_FALSE(name.endsWith('~') || name == kJournalName || name.startsWith(".stn")) << name.toStdString();
    if (run < 0) continue;
    int read = 0;
    for (const QString& line : othersSaid) {
      if (line.startsWith("read ")) {
        // A table in use, or one set of it whole.
        ++read;
        const QString table = line.mid(5).section('\t', 0, 0);
        const QStringList texts = line.section('\t', 1).split(QChar(0x1f));
        const bool keptOut = texts.size() == 1 && texts[0].startsWith("cannot open: ") &&
                             texts[0].endsWith(" is in exclusive use by another user");
        EXPECT_TRUE(keptOut || texts == states[table][0] || texts == states[table][1])
            << table.toStdString() << ": " << texts.join(" / ").left(300).toStdString();
        continue;
      }
      // It may say that the tables the restore holds are in use, nothing of the set.
      EXPECT_FALSE(line.contains("replac") || line.contains("repair") || line.startsWith("the child"))
          << line.toStdString();
      // A table the restore holds it cannot open: it says that another copy is restoring, not
      // that the table is at fault.
      if (!line.contains("cannot be opened") && !line.contains("in use")) continue;
      toldRestoring = true;
      EXPECT_TRUE(line.startsWith("Data files being restored or updated: Another copy of Stationcraft (on this "
                                  "computer or another) is restoring or updating the data files at this moment, and "))
          << line.toStdString();
    }
    EXPECT_EQ(read, 2) << othersSaid.join("\n").toStdString();
  }
  setFailureInjection({});
  EXPECT_TRUE(steps.contains("journal") && steps.contains("keep formats.dbf") && steps.contains("rename layout.dbf") &&
              steps.contains("rename layout.dbt") && steps.contains("rename notes.dbt"))
      << steps.join(", ").toStdString();
  EXPECT_TRUE(toldRestoring);
  delete shell;
}

// ---- the repair's renames beside another copy -------------------------------------------

namespace {

// Another copy of the program with `table` open (shared, as the program opens its tables): a
// process of its own until let go.
class OtherCopyWithTableOpen {
 public:
  explicit OtherCopyWithTableOpen(const QString& table) {
    process_.start(QString::fromUtf8(STN_DB_LOCKHELPER), {table, "shared", "0"});
    opened_ = process_.waitForReadyRead(30000) && process_.readLine().trimmed() == "open=1 lock=0";
  }
  ~OtherCopyWithTableOpen() { letGo(); }
  bool opened() const { return opened_; }
  void letGo() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) process_.kill();
  }

 private:
  QProcess process_;
  bool opened_ = false;
};

// What another copy reading the memo tables of `data` finds, one line a table: kept out, or every
// text as the engine reads it.
QStringList readByAnother(const QString& data) {
  return testutil::textFromChild([&] {
           QStringList read;
           for (const QString& table : kMemoTables)
             read << table + "\t" + memoTexts(data + "/" + table).join(QChar(0x1f));
           return read.join('\n');
         }, 30000)
      .split('\n');
}

// Each line readByAnother gave is a table kept out, as one whose files are being renamed is, or
// one of `states` (its texts by table) whole. TRUE when one was kept out.
bool expectKeptOutOrWhole(const QStringList& read, const std::map<QString, std::vector<QStringList>>& states,
                          const QString& at) {
  bool keptOut = false;
  for (const QString& line : read) {
    const QString table = line.section('\t', 0, 0);
    const QStringList texts = line.section('\t', 1).split(QChar(0x1f));
    const bool out = texts.size() == 1 && texts[0].startsWith("cannot open: ") &&
                     texts[0].endsWith(" is in exclusive use by another user");
    keptOut = keptOut || out;
    EXPECT_TRUE(states.count(table) &&
                (out || texts == states.at(table)[0] || texts == states.at(table)[1]))
        << at.toStdString() << ": " << line.left(300).toStdString();
  }
  return keptOut;
}

}  // namespace

// A restore killed at each of its renames is finished by the next start's repair, or undone where
// a new file was lost. Another copy that opens the tables at each rename of the repair is kept out
// of a table whose files are being renamed, or reads one set of it whole: never a table of one set
// beside a memo file of the other.
TEST_F(Interrupted, ACopyOpeningTheTablesAtEachRenameOfARepairReadsNoTableBesideAnotherSetsMemos) {
  const QString data = dir.filePath("data"), source = dir.filePath("backup"), reference = dir.filePath("reference");
  writeSetOf(data, "the user", 1);
  writeSetOf(source, "the backup", 2);
  const Files before = snapshot(data), backup = snapshot(source);
  std::map<QString, std::vector<QStringList>> states;
  for (const QString& table : kMemoTables)
    states[table] = {memoTexts(data + "/" + table), memoTexts(source + "/" + table)};
  ASSERT_TRUE(QDir().mkpath(reference));
  put(reference, before);
  const QStringList renames =
      runChild({"restore", reference, source, ""}, false).filter(QRegularExpression("^rename "));
  ASSERT_EQ(renames.size(), kSet.size()) << renames.join(", ").toStdString();

  files::setDataFolder(data);
  QStringList repairSteps;
  bool keptOut = false;
  for (const QString& step : renames)
    for (const bool lost : {false, true}) {
      // The new file the restore was to rename when it stopped, lost: the set is undone.
      const QString target = step.mid(7);
      if (lost && before.at(target) == backup.at(target)) continue;
      SCOPED_TRACE(step.toStdString() + (lost ? ", its new file lost" : ""));
      refill(data, before);
      runChild({"restore", data, source, step}, true);
      if (lost) {
        ASSERT_TRUE(QFile::remove(data + "/" + target + ".new~"));
      }
      setFailureInjection([&](const QString& at) {
        if (!at.startsWith("finish ") && !at.startsWith("undo ")) return false;
        repairSteps << at;
        if (expectKeptOutOrWhole(readByAnother(data), states, at)) keptOut = true;
        return false;
      });
      gui::ScriptedAsker asker;
      const Repair repair = REPAIRREPLACEMENTS(nullptr);
      setFailureInjection({});
      EXPECT_EQ(repair, lost ? Repair::Undone : Repair::Finished);
      EXPECT_EQ(differing(pick(snapshot(data), kSet), pick(lost ? before : backup, kSet)), "");
    }
  EXPECT_TRUE(repairSteps.contains("finish layout.dbt") && repairSteps.contains("undo layout.dbf") &&
              repairSteps.contains("finish notes.dbf") && repairSteps.contains("undo notes.dbt"))
      << repairSteps.join(", ").toStdString();
  EXPECT_TRUE(keptOut);
}

// A table another copy has open when the repair comes to it: the repair waits a little with the
// busy pointer, and goes on once that copy lets go. One still open is never replaced under it:
// found first, the repair (the start's, or a running copy's Restore, which repairs first) changes
// nothing, keeps the journal and says which table is in use and what to do; opened while the
// repair runs, that table's files are left as they were and the rest is repaired, as the message
// says. The next repair completes the set.
TEST_F(Interrupted, ARepairMeetingATableAnotherCopyHasOpenLeavesItAsItIsAndSaysSo) {
  const QString data = dir.filePath("data"), source = dir.filePath("backup");
  writeSetOf(data, "the user", 1);
  writeSetOf(source, "the backup", 2);
  const Files before = snapshot(data), backup = snapshot(source);
  const QString head = "Stationcraft stopped while it was replacing data files (";
  files::setDataFolder(data);
  // The restore stopped between the layouts' table and their memo file.
  auto stopped = [&] {
    refill(data, before);
    runChild({"restore", data, source, "rename layout.dbt"}, true);
    return setFilesIn(data);
  };
  auto nextRepairFinishes = [&] {
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Finished);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.endsWith("). The new files were complete: they are now in place."))
        << asker.asked[0].text.toStdString();
    EXPECT_EQ(differing(pick(snapshot(data), kSet), pick(backup, kSet)), "");
  };

  {
    SCOPED_TRACE("open before the repair, let go while it waits");
    stopped();
    auto other = std::make_unique<OtherCopyWithTableOpen>(data + "/layout.dbf");
    ASSERT_TRUE(other->opened());
    int looks = 0;
    bool busyPointer = true;
    gui::setClaimWait(600000, [&] {
      busyPointer = busyPointer && QGuiApplication::overrideCursor() &&
                    QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
      if (++looks == 2) other->letGo();
    });
    nextRepairFinishes();
    gui::setClaimWait(0);
    EXPECT_GE(looks, 2);
    EXPECT_TRUE(busyPointer);
  }
  {
    SCOPED_TRACE("open before the repair and not let go");
    const Files left = stopped();
    OtherCopyWithTableOpen other(data + "/layout.dbf");
    ASSERT_TRUE(other.opened());
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Failed);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, "WARNING!!!");
    EXPECT_TRUE(asker.asked[0].text.startsWith(head)) << asker.asked[0].text.toStdString();
    EXPECT_TRUE(asker.asked[0].text.endsWith(
        "). They have not been repaired: layout.dbf is in use in another copy of Stationcraft (on this computer or "
        "another). Nothing has been changed. Close it there, then start the program again."))
        << asker.asked[0].text.toStdString();
    EXPECT_EQ(differing(left, setFilesIn(data)), "");
    // A running copy's Restore, which repairs first, says the same and restores nothing.
    APP app;
    STANDARDSHELLWINDOW* const shell = startedShell(app);
    gui::ScriptedAsker restoring;
    shell->GETDATAFILES();
    delete shell;
    ASSERT_EQ(restoring.asked.size(), 1u);
    EXPECT_TRUE(restoring.asked[0].text.endsWith(
        "). They have not been repaired: layout.dbf is in use in another copy of Stationcraft (on this computer or "
        "another). Nothing has been changed. Close it there, then try again."))
        << restoring.asked[0].text.toStdString();
    EXPECT_EQ(differing(left, setFilesIn(data)), "");
    other.letGo();
    nextRepairFinishes();
  }
  {
    SCOPED_TRACE("opened while the repair runs");
    const Files left = stopped();
    std::unique_ptr<OtherCopyWithTableOpen> other;
    setFailureInjection([&](const QString& step) {
      if (step == "finish layout.dbt") other = std::make_unique<OtherCopyWithTableOpen>(data + "/notes.dbf");
      return false;
    });
    gui::ScriptedAsker asker;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Failed);
    setFailureInjection({});
    ASSERT_TRUE(other && other->opened());
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.endsWith(
        "). They could not all be repaired: notes.dbf is in use in another copy of Stationcraft (on this computer or "
        "another), and its files are left as they were: notes.dbf holds its previous file; notes.dbt holds its "
        "previous file. The other new files are now in place. Close it there, then start the program again."))
        << asker.asked[0].text.toStdString();
    // That table as the stopped copy left it, the others new, the journal and kept files kept.
    const Files after = setFilesIn(data);
    for (const auto& [name, bytes] : left) {
      const bool notes = name.startsWith("notes.");
      if (name == kJournalName || name.endsWith(".old~") || (notes && name.endsWith(".new~"))) {
        EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", bytes) << name.toStdString();
      } else if (kSet.contains(name)) {
        EXPECT_EQ(after.at(name), notes ? before.at(name) : backup.at(name)) << name.toStdString();
      }
    }
    other->letGo();
    nextRepairFinishes();
  }
}

// A restore whose rename fails puts back the files it replaced, each table's with the table
// claimed as one: another copy that opens the tables at each rename of the put-back is kept out of
// the table being put back, or reads one set of it whole. A table another copy opened after its
// files were replaced is never put back under it, whether that copy has it open when the put-back
// begins or opens it meanwhile: the restore says so and what each file holds, keeps the journal,
// and the next start puts the set back whole.
TEST_F(Interrupted, APutBackClaimsEachTableAndLeavesOneAnotherCopyOpenedForTheNextStart) {
  const QString data = dir.filePath("data"), source = dir.filePath("backup");
  writeSetOf(data, "the user", 1);
  writeSetOf(source, "the backup", 2);
  const Files before = snapshot(data);
  std::map<QString, std::vector<QStringList>> states;
  for (const QString& table : kMemoTables)
    states[table] = {memoTexts(data + "/" + table), memoTexts(source + "/" + table)};
  files::setDataFolder(data);
  APP app;
  STANDARDSHELLWINDOW* const shell = startedShell(app);
  // Restores from the backup with `hook` as the failure seam; what it said last.
  auto restore = [&](const std::function<bool(const QString&)>& hook) {
    refill(data, before);
    setFailureInjection(hook);
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) { return clickButton(d, "PUSHBUTTON2"); }).answerText(source).answer(gui::Ok);
    shell->GETDATAFILES();
    setFailureInjection({});
    return asker.asked.empty() ? QString("nothing said") : asker.asked.back().text;
  };
  QStringList renames;
  restore([&](const QString& step) {
    if (step.startsWith("rename ")) renames << step;
    return false;
  });
  ASSERT_EQ(renames.size(), kSet.size()) << renames.join(", ").toStdString();
  ASSERT_EQ(renames.last(), "rename sysset.dbf");

  QStringList undone;
  bool keptOut = false;
  for (const QString& failing : renames) {
    SCOPED_TRACE(failing.toStdString());
    const QString said = restore([&](const QString& step) {
      if (step.startsWith("undo ")) {
        undone << step;
        if (expectKeptOutOrWhole(readByAnother(data), states, step)) keptOut = true;
      }
      return step == failing;
    });
    EXPECT_EQ(said.toStdString(), ("An error has occurred, restore could not be completed (" + failing.mid(7) +
                                   ": it cannot be replaced: a failure was injected). The data files are as they were.")
                                      .toStdString());
    EXPECT_EQ(differing(setFilesIn(data), before), "");
  }
  EXPECT_TRUE(undone.contains("undo layout.dbt") && undone.contains("undo layout.dbf") &&
              undone.contains("undo notes.dbt") && undone.contains("undo notes.dbf"))
      << undone.join(", ").toStdString();
  EXPECT_TRUE(keptOut);

  const QString failed = "An error has occurred, restore could not be completed (sysset.dbf: it cannot be replaced: "
                         "a failure was injected). Not every file could be put back: ";
  const QString inUse = " is in use in another copy of Stationcraft (on this computer or another)";
  struct Case {
    const char* name;
    const char* opensAt;  // the step at which the other copy opens the table
    QString table;
    QString said;
  } cases[] = {
      {"open when the put-back begins", "rename sysset.dbf", "notes.dbf",
       failed + "notes.dbf" + inUse + ", so nothing was put back: the next start does it; formats.dbf holds the new "
                "file; layout.dbf holds the new file; layout.dbt holds the new file; notes.dbf holds the new file; "
                "sample.dbf holds the new file; notes.dbt holds the new file; the others are as they were."},
      {"opened while it puts back", "undo notes.dbt", "layout.dbf",
       failed + "layout.dbf" + inUse + ", so its files are left for the next start to put back (layout.dbf holds the "
                "new file; layout.dbt holds the new file); the others are as they were."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OtherCopyWithTableOpen> other;
    const QString said = restore([&](const QString& step) {
      if (step == c.opensAt) other = std::make_unique<OtherCopyWithTableOpen>(data + "/" + c.table);
      return step == "rename sysset.dbf";
    });
    ASSERT_TRUE(other && other->opened());
    EXPECT_EQ(said.toStdString(), c.said.toStdString());
    EXPECT_TRUE(QFileInfo::exists(data + "/" + kJournalName));
    expectKeptOutOrWhole(readByAnother(data), states, "after the restore");
    other->letGo();
    gui::ScriptedAsker nextStart;
    EXPECT_EQ(REPAIRREPLACEMENTS(nullptr), Repair::Undone);
    ASSERT_EQ(nextStart.asked.size(), 1u);
    EXPECT_TRUE(nextStart.asked[0].text.endsWith("The new files were not complete: the previous files have been put "
                                                 "back."))
        << nextStart.asked[0].text.toStdString();
    EXPECT_EQ(differing(setFilesIn(data), before), "");
  }
  delete shell;
}
