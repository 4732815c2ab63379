#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "layouts/preferences.h"
#include "shell/recentslot.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "shell/sysset.h"
#include "shell/upgrade.h"
#include "support/readonlymount.h"
#include "support/testtables.h"
#include "support/testutil.h"
#include "support/widefield.h"

using namespace shell;
using layouts::CURRENTPREFERENCES;
using layouts::Preferences;

namespace {

struct PrefRecord {
  QVariant LPMFEDGE = {}, LRITEDGE = {}, LPSETSIZ = {}, NETPATH = {}, LPJSPOOL = {}, OTHER = {};
  bool deleted = false;
};

// Writes a preferences table of `structure` holding `records` (fields the structure
// lacks are left out).
bool writePrefs(const QString& path, const db::Structure& structure, const std::vector<PrefRecord>& records) {
  if (!db::Table::create(path, structure)) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  for (const PrefRecord& r : records) {
    if (!t.append()) return false;
    const std::pair<const char*, QVariant> values[] = {{"LPMFEDGE", r.LPMFEDGE}, {"LRITEDGE", r.LRITEDGE},
                                                       {"LPSETSIZ", r.LPSETSIZ}, {"NETPATH", r.NETPATH},
                                                       {"LPJSPOOL", r.LPJSPOOL}, {"OTHER", r.OTHER}};
    for (const auto& [name, value] : values)
      if (value.isValid() && t.fieldIndex(name) >= 0 && !t.put(name, value)) return false;
    if (r.deleted && !t.deleteRecord()) return false;
  }
  t.close();
  return true;
}

db::Structure oldStructure() {
  return {{"LPMFEDGE", 'L', 1, 0}, {"LRITEDGE", 'L', 1, 0}, {"OTHER", 'C', 10, 0}};
}

// The table as an independent reader sees it: one line of field names, then one line per
// record (deleted records left out, as the reader does by default).
QStringList readBack(const QString& path) {
  const char* script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], load=True)\n"
      "print(','.join(f.name + ':' + f.type + str(f.length) for f in t.fields))\n"
      "for r in t.records: print('|'.join(repr(v) for v in r.values()))\n";
  const auto r = testutil::run(testutil::debianPython(), {"-c", script, path});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  return QString::fromLatin1(r.out).split('\n', Qt::SkipEmptyParts);
}

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    files::setDataFolder(dir.path());
    db::setHideDeleted(true);
    CURRENTPREFERENCES() = Preferences{};
  }
  QString path(const char* name) const { return dir.filePath(name); }
  QTemporaryDir dir;
  gui::ScriptedAsker asker;
};

}  // namespace

// ---- start-up upgrade -----------------------------------------------------------------

TEST_F(Prefs, AnOldTableGetsTheThreeNewerFieldsAndKeepsItsRecords) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), oldStructure(),
                         {{false, false, {}, {}, {}, "keep me"},
                          {true, false, {}, {}, {}, "second"},
                          {true, true, {}, {}, {}, "gone", true}}));
  CURRENTPREFERENCES().NETPATH = "stale";
  UPGRADEPREFERENCES();

  const QStringList table = readBack(path("sysset.dbf"));
  ASSERT_EQ(table.size(), 3);
  EXPECT_EQ(table[0], "LPMFEDGE:L1,LRITEDGE:L1,OTHER:C10,LPSETSIZ:L1,NETPATH:C80,LPJSPOOL:L1");
  EXPECT_EQ(table[1], "False|False|'keep me'|False|''|False");
  EXPECT_EQ(table[2], "True|False|'second'|False|''|False");
  EXPECT_FALSE(QFile::exists(path("oldsys.dbf")));
  db::Table t;
  ASSERT_TRUE(t.open(path("sysset.dbf"), false, true));
  EXPECT_EQ(t.recCount(), 2);  // the deleted record was not carried over
  t.close();

  const Preferences& p = CURRENTPREFERENCES();
  EXPECT_FALSE(p.LPMFEDGE);
  EXPECT_FALSE(p.LRITEDGE);
  EXPECT_FALSE(p.LPSETSIZ);
  EXPECT_FALSE(p.LPJSPOOL);
  EXPECT_EQ(p.NETPATH, "");
  EXPECT_TRUE(asker.asked.empty());
}

TEST_F(Prefs, ATableLackingOnlyTheLastFieldKeepsItsPathAndPaperChoice) {
  db::Structure s = oldStructure();
  s.push_back({"LPSETSIZ", 'L', 1, 0});
  s.push_back({"NETPATH", 'C', 80, 0});
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), s, {{true, false, true, "  /srv/stationery/  ", {}, "x"}}));
  UPGRADEPREFERENCES();
  const QStringList table = readBack(path("sysset.dbf"));
  ASSERT_EQ(table.size(), 2);
  EXPECT_EQ(table[0], "LPMFEDGE:L1,LRITEDGE:L1,OTHER:C10,LPSETSIZ:L1,NETPATH:C80,LPJSPOOL:L1");
  EXPECT_EQ(table[1], "True|False|'x'|True|'  /srv/stationery/'|False");
  EXPECT_EQ(CURRENTPREFERENCES().NETPATH, "/srv/stationery/");  // blanks around it removed
  EXPECT_TRUE(CURRENTPREFERENCES().LPSETSIZ);
  EXPECT_FALSE(CURRENTPREFERENCES().LRITEDGE);
}

TEST_F(Prefs, ACompleteTableIsReadAndLeftAlone) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), layouts::PREFERENCESSTRUCTURE(),
                         {{false, true, true, "/net/", true}, {true, false, false, "/other/", false}}));
  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  UPGRADEPREFERENCES();
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), before);
  const Preferences& p = CURRENTPREFERENCES();
  EXPECT_FALSE(p.LPMFEDGE);  // the first record, not the second
  EXPECT_TRUE(p.LRITEDGE);
  EXPECT_TRUE(p.LPSETSIZ);
  EXPECT_TRUE(p.LPJSPOOL);
  EXPECT_EQ(p.NETPATH, "/net/");
}

TEST_F(Prefs, TheShippedTableReplacesOnlyAMissingOne) {
  // Only the shipped table: it becomes the preferences table.
  ASSERT_TRUE(writePrefs(path("syssetnu.dbf"), layouts::PREFERENCESSTRUCTURE(), {{false, false, false, "", true}}));
  UPGRADEPREFERENCES();
  EXPECT_FALSE(QFile::exists(path("syssetnu.dbf")));
  EXPECT_TRUE(QFile::exists(path("sysset.dbf")));
  EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE);
  EXPECT_TRUE(CURRENTPREFERENCES().LPJSPOOL);

  // Both: the shipped one is erased and the user's preferences stay.
  ASSERT_TRUE(writePrefs(path("syssetnu.dbf"), layouts::PREFERENCESSTRUCTURE(), {{true, true, true, "", false}}));
  const QByteArray users = testutil::readFile(path("sysset.dbf"));
  UPGRADEPREFERENCES();
  EXPECT_FALSE(QFile::exists(path("syssetnu.dbf")));
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), users);
  EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE);
}

TEST_F(Prefs, NoTableGivesTheDefaultsAfterTheErrorReport) {
  CURRENTPREFERENCES() = Preferences{"x", false, false, true, true};
  UPGRADEPREFERENCES();
  const Preferences& p = CURRENTPREFERENCES();
  EXPECT_TRUE(p.LPMFEDGE);
  EXPECT_TRUE(p.LRITEDGE);
  EXPECT_FALSE(p.LPSETSIZ);
  EXPECT_FALSE(p.LPJSPOOL);
  EXPECT_EQ(p.NETPATH, "");
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Table Open Error");
  EXPECT_FALSE(QFile::exists(path("sysset.dbf")));
}

TEST_F(Prefs, AnEmptyTableReadsBlankValues) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), layouts::PREFERENCESSTRUCTURE(), {}));
  UPGRADEPREFERENCES();
  const Preferences& p = CURRENTPREFERENCES();
  EXPECT_FALSE(p.LPMFEDGE);
  EXPECT_FALSE(p.LRITEDGE);
  EXPECT_FALSE(p.LPSETSIZ);
  EXPECT_FALSE(p.LPJSPOOL);
  // "&Update" adds no record.
  EXPECT_FALSE(layouts::STOREPREFERENCES());
  EXPECT_EQ(readBack(path("sysset.dbf")).size(), 1);
}

TEST_F(Prefs, AFailedSafetyCopyAddsNoFieldAndLosesNoRecord) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), oldStructure(), {{false, true, {}, {}, {}, "mine"}}));
  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("oldsys.dbf"));  // the copy cannot be made
  UPGRADEPREFERENCES();
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), before);
  EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE);
  EXPECT_TRUE(CURRENTPREFERENCES().LRITEDGE);
  EXPECT_FALSE(CURRENTPREFERENCES().LPSETSIZ);  // not in the table: its default
}

// ---- the Preferences dialog ------------------------------------------------------------

namespace {
class PrefsDialog : public Prefs {
 protected:
  void SetUp() override {
    Prefs::SetUp();
    ASSERT_TRUE(writePrefs(path("sysset.dbf"), layouts::PREFERENCESSTRUCTURE(),
                           {{false, false, true, "  \\\\server\\share\\  ", true},
                            {false, false, false, "second", false}}));
    shell = new STANDARDSHELLWINDOW(&app);  // loads the preferences at start
  }
  void TearDown() override { delete shell.data(); }
  // Opens the dialog through the shell's command and lets `act` drive it.
  // `boxes` answers the message boxes asked while the dialog is open.
  void open(std::function<int(SYSSET&)> act, std::vector<int> boxes = {}) {
    asker.asked.clear();
    asker.answerDialog([act](QDialog& d) { return act(dynamic_cast<SYSSET&>(d)); });
    for (int b : boxes) asker.answer(b);
    ASSERT_TRUE(shell->perform("SYSTEMSET"));
  }
  // Chooses the first paper setting and presses "&Update", answering the message with OK.
  void updateFirstChoice() {
    open(
        [](SYSSET& d) {
          d.RADIOBUTTON1->click();
          d.PUSHBUTTON1->click();
          return d.RESULT();
        },
        {gui::Ok});
  }
  APP app;
  QPointer<STANDARDSHELLWINDOW> shell;
};
}  // namespace

TEST_F(PrefsDialog, OpensWithTheStoredValuesLaidOutInDialogUnits) {
  EXPECT_TRUE(shell->answers("SystemSet"));
  open([](SYSSET& d) {
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_FALSE(d.RADIOBUTTON1->isChecked());
    EXPECT_TRUE(d.RADIOBUTTON2->isChecked());
    EXPECT_FALSE(d.RADIOBUTTON3->isChecked());
    EXPECT_TRUE(d.RADIOBUTTON4->isChecked());
    EXPECT_TRUE(d.CHECKBOX1->isChecked());
    EXPECT_TRUE(d.CHECKBOX2->isChecked());
    EXPECT_EQ(d.RADIOBUTTON2->text(), "Centered");
    EXPECT_EQ(d.RADIOBUTTON4->text(), "Left edge exits first");
    EXPECT_EQ(d.PUSHBUTTON3->text(), "Reset &Defaults");
    EXPECT_EQ(d.GROUPBOX2->title(), "When printing landscape");
    // The two groups exclude within themselves only.
    d.RADIOBUTTON1->click();
    EXPECT_FALSE(d.RADIOBUTTON2->isChecked());
    EXPECT_TRUE(d.RADIOBUTTON4->isChecked());
    for (QPushButton* b : {d.PUSHBUTTON1, d.PUSHBUTTON2, d.PUSHBUTTON3}) EXPECT_FALSE(b->isDefault());
    const gui::DialogUnits du("MS Shell Dlg", 8);
    EXPECT_EQ(d.size(), du.size(262, 107));
    EXPECT_EQ(d.CHECKBOX2->geometry(), du.rect(147, 55, 107, 11));
    EXPECT_EQ(d.PUSHBUTTON1->geometry(), du.rect(16, 79, 54, 12));
    EXPECT_EQ(d.PUSHBUTTON1->objectName(), "PUSHBUTTON1");
    return 0;
  });
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, "dialog");
  EXPECT_EQ(asker.asked[0].caption, "Preferences");
}

TEST_F(PrefsDialog, ResetDefaultsThenCancelChangesNothing) {
  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  int result = -1;
  open([&](SYSSET& d) {
    d.PUSHBUTTON3->click();
    EXPECT_TRUE(d.RADIOBUTTON1->isChecked());
    EXPECT_FALSE(d.RADIOBUTTON2->isChecked());
    EXPECT_TRUE(d.RADIOBUTTON3->isChecked());
    EXPECT_FALSE(d.RADIOBUTTON4->isChecked());
    EXPECT_FALSE(d.CHECKBOX1->isChecked());
    EXPECT_FALSE(d.CHECKBOX2->isChecked());
    d.PUSHBUTTON2->click();
    result = d.RESULT();
    return result;
  }, {gui::Ok});
  EXPECT_EQ(result, 0);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].kind, "message");
  EXPECT_EQ(asker.asked[1].caption, "Settings returned to original values");
  EXPECT_EQ(asker.asked[1].text, "To permanently save these default settings, press 'Update'");
  EXPECT_EQ(asker.asked[1].icon, gui::Icon::Warning);
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), before);
  EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE);
  EXPECT_TRUE(CURRENTPREFERENCES().LPJSPOOL);
}

TEST_F(PrefsDialog, UpdateWritesTheFourChoicesIntoRecordOneOnly) {
  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  int result = -1;
  open([&](SYSSET& d) {
    d.PUSHBUTTON3->click();  // defaults: edge justified, right edge first, both boxes clear
    d.PUSHBUTTON1->click();
    result = d.RESULT();
    return result;
  }, {gui::Ok});
  EXPECT_EQ(result, 1);
  const Preferences& p = CURRENTPREFERENCES();
  EXPECT_TRUE(p.LPMFEDGE);
  EXPECT_TRUE(p.LRITEDGE);
  EXPECT_FALSE(p.LPSETSIZ);
  EXPECT_FALSE(p.LPJSPOOL);
  EXPECT_EQ(p.NETPATH, "\\\\server\\share\\");

  const QByteArray after = testutil::readFile(path("sysset.dbf"));
  ASSERT_EQ(after.size(), before.size());
  const int header = static_cast<unsigned char>(before[8]) | static_cast<unsigned char>(before[9]) << 8;
  // Record 1: flag, LPMFEDGE, LRITEDGE, LPSETSIZ, NETPATH (80), LPJSPOOL.
  EXPECT_EQ(after.mid(header, 4), " TTF");
  EXPECT_EQ(after.mid(header + 4, 80), before.mid(header + 4, 80));  // NETPATH byte for byte
  EXPECT_EQ(after.mid(header + 84, 1), "F");
  // Nothing else of the file but the header's date of last change.
  EXPECT_EQ(after.mid(header + 85), before.mid(header + 85));
  EXPECT_EQ(after.mid(4, header - 4), before.mid(4, header - 4));
  EXPECT_EQ(readBack(path("sysset.dbf")).value(1), "True|True|False|'  \\\\\\\\server\\\\share\\\\'|False");
}

// "&Update" on a device that fails the write part-way: the record is put back whole, the
// user is told why, and the stored choices stay in force. A full disk does not stop it: the
// record is written in place.
TEST_F(PrefsDialog, AnUpdateThatCannotBeWrittenLeavesTheRecordWholeAndSaysWhy) {
  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  db::setWriteFault([](const db::WriteAttempt& w) { return w.kind == db::WriteKind::Record; });
  updateFirstChoice();
  db::setWriteFault({});
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, "Preferences not saved");
  EXPECT_TRUE(asker.asked[1].text.startsWith("The preferences could not be saved: ")) << asker.asked[1].text.toStdString();
  EXPECT_TRUE(asker.asked[1].text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
  EXPECT_TRUE(asker.asked[1].text.endsWith("The settings stay as they were.")) << asker.asked[1].text.toStdString();
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), before);
  EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE);

  {
    testutil::FullDisk full(before.size());
    open([](SYSSET& d) {
      d.RADIOBUTTON2->click();
      d.PUSHBUTTON1->click();
      return d.RESULT();
    });
  }
  EXPECT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(readBack(path("sysset.dbf")).value(1).left(5), "False");
}

// "&Update" whose table will not open (missing, held by another user, on a read-only
// folder): the user is told once, with the reason, that the preferences were not saved, and
// the dialog opened again shows what the table holds, which is what is in force.
TEST_F(PrefsDialog, AnUpdateWhoseTableWillNotOpenSaysSoAndKeepsTheStoredChoices) {
  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  const auto update = [](SYSSET& d) {
    d.RADIOBUTTON1->click();
    d.CHECKBOX1->click();  // clears it
    d.PUSHBUTTON1->click();
    return d.RESULT();
  };
  const auto shown = [](SYSSET& d) {
    EXPECT_TRUE(d.RADIOBUTTON2->isChecked());
    EXPECT_TRUE(d.CHECKBOX1->isChecked());
    return 0;
  };
  struct Case {
    const char* what;
    std::function<void()> block, unblock;
    QString reason;
  };
  db::Table holder;
  const Case cases[] = {
      {"held", [&] { ASSERT_TRUE(holder.open(path("sysset.dbf"), false)); }, [&] { holder.close(); },
       QDir::toNativeSeparators(path("sysset.dbf")) + " is in use by another user"},
      {"missing", [&] { ASSERT_TRUE(QFile::rename(path("sysset.dbf"), path("kept.dbf"))); },
       [&] { ASSERT_TRUE(QFile::rename(path("kept.dbf"), path("sysset.dbf"))); },
       QDir::toNativeSeparators(path("sysset.dbf")) + ": " + QString::fromLocal8Bit(std::strerror(ENOENT))},
  };
  for (const Case& c : cases) {
    c.block();
    open(update, {gui::Ok});
    c.unblock();
    ASSERT_EQ(asker.asked.size(), 2u) << c.what;
    EXPECT_EQ(asker.asked[1].caption, "Preferences not saved") << c.what;
    EXPECT_EQ(asker.asked[1].text, "The preferences could not be saved: " + QString(c.reason) +
                                       ". The settings stay as they were.")
        << c.what;
    EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE) << c.what;
    EXPECT_TRUE(CURRENTPREFERENCES().LPSETSIZ) << c.what;
    EXPECT_EQ(testutil::readFile(path("sysset.dbf")), before) << c.what;
    open(shown);
  }
}

// A preferences table whose logical field is wider than one byte (a damaged file, or one a
// restore brought): "&Update" writes nothing into it and says why, naming the field.
TEST_F(PrefsDialog, AnUpdateOnAFieldWiderThanItsTypeWritesNothingAndSaysWhy) {
  const QByteArray widened = testutil::withFieldWidth(testutil::readFile(path("sysset.dbf")), 0, 200);
  ASSERT_TRUE(testutil::writeFile(path("sysset.dbf"), widened));
  updateFirstChoice();
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, "Preferences not saved");
  EXPECT_EQ(asker.asked[1].text, "The preferences could not be saved: " +
                                     QDir::toNativeSeparators(path("sysset.dbf")) +
                                     " is damaged: the field LPMFEDGE has a width or decimals its type cannot "
                                     "take. The settings stay as they were.");
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), widened);
  EXPECT_FALSE(CURRENTPREFERENCES().LPMFEDGE);
}

TEST_F(Prefs, AStartUpgradesAnOldTableBeforeAnythingReadsIt) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), oldStructure(), {{true, false, {}, {}, {}, "old"}}));
  APP app;
  auto* shell = new STANDARDSHELLWINDOW(&app);
  delete shell;
  EXPECT_EQ(readBack(path("sysset.dbf")),
            QStringList({"LPMFEDGE:L1,LRITEDGE:L1,OTHER:C10,LPSETSIZ:L1,NETPATH:C80,LPJSPOOL:L1",
                         "True|False|'old'|False|''|False"}));
  EXPECT_TRUE(CURRENTPREFERENCES().LPMFEDGE);
  EXPECT_FALSE(CURRENTPREFERENCES().LRITEDGE);
}

// A data folder on a read-only file system, with an update's forms table waiting: the start
// says once that nothing can be saved there and reads the stored preferences, layouts and forms
// without another word or question; a fresh folder, whose shipped table could not be put in
// place, starts on the shipped values as quietly. "&Update" says once that the folder cannot be
// written, and the dialog opened again shows the stored values, which are the ones in force.
TEST_F(Prefs, OnAReadOnlyFolderTheStartSaysSoOnceAndAFailedUpdateOnce) {
  struct Case {
    const char* what;
    const char* table;  // where the preferences are when the program starts
    QString reason;     // after the folder, why the update was refused
  };
  const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
  const Case cases[] = {{"stored", "sysset.dbf", " (" + readOnly + ")"}, {"fresh", "syssetnu.dbf", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(name); };
    files::setDataFolder(dir.path());
    ASSERT_TRUE(writePrefs(path(c.table), layouts::PREFERENCESSTRUCTURE(), {{false, false, true, "", true}}));
    ASSERT_TRUE(testtables::createLayouts(path("layout.dbf")));
    ASSERT_TRUE(testtables::appendLayouts(path("layout.dbf"), {{.FOID = "BK01", .LODE = "Party",
                                                                .DSTAMP = "20240305", .TSTAMP = "10:00:00"}}));
    ASSERT_TRUE(testtables::writeForms(path("formats.dbf"), {{"BK01", "Bookmark"}}));
    ASSERT_TRUE(testtables::writeForms(path("_formats.dbf"), {{"BK01", "Bookmark"}, {"BK02", "Wide"}}));
    const QByteArray before = testutil::readFile(path(c.table));
    const auto storedShown = [](SYSSET& d) {
      return d.RADIOBUTTON2->isChecked() && d.RADIOBUTTON4->isChecked() && d.CHECKBOX1->isChecked() &&
             d.CHECKBOX2->isChecked();
    };
    bool firstShown = false, againShown = false, recentRead = false;
    gui::ScriptedAsker asker;
    asker.answer(gui::Ok);  // the start's word about the folder
    asker.answerDialog([&](QDialog& dlg) {
      auto& d = dynamic_cast<SYSSET&>(dlg);
      firstShown = storedShown(d);
      d.RADIOBUTTON1->click();
      d.PUSHBUTTON1->click();
      return d.RESULT();
    });
    asker.answer(gui::Ok);
    asker.answerDialog([&](QDialog& dlg) {
      againShown = storedShown(dynamic_cast<SYSSET&>(dlg));
      return 0;
    });
    const testutil::ChildRun run = testutil::runInChild([&] {
      if (!testutil::mountReadOnlyHere(dir.path())) ::_exit(testutil::kNoReadOnlyMount);
      // The user's work once the program has started: the preferences twice, then Exit.
      QTimer user;
      QObject::connect(&user, &QTimer::timeout, [&] {
        // Once the message loop runs: the start lets events through on its way there.
        STANDARDSHELLWINDOW* shell = OSHELL();
        if (!shell || !shell->isVisible() || QThread::currentThread()->loopLevel() == 0) return;
        user.stop();
        recentRead = recentSlot(1).filled();
        shell->perform("SYSTEMSET");
        shell->perform("SYSTEMSET");
        shell->FILEEXIT();
      });
      user.start(10);
      APP app;
      app.START();  // the program's whole run, from the start to Exit
      if (!firstShown || !againShown || !recentRead || CURRENTPREFERENCES().LPMFEDGE) ::_exit(3);
    });
    if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
    EXPECT_EQ(run.exitCode, 0) << run.asked.join('\n').toStdString();
    EXPECT_TRUE(run.returned);
    ASSERT_EQ(run.asked.size(), 4) << run.asked.join('\n').toStdString();
    EXPECT_EQ(run.asked[0], "Stationcraft / The data folder " + QDir::toNativeSeparators(dir.path() + "/") +
                                " cannot be written. Layouts and preferences cannot be saved until it can.");
    EXPECT_EQ(run.asked[1], "dialog / Preferences");
    EXPECT_EQ(run.asked[2], "Preferences not saved / The preferences could not be saved: the folder " +
                                QDir::toNativeSeparators(dir.path()) + " cannot be written" + c.reason +
                                ". The settings stay as they were.");
    EXPECT_EQ(run.asked[3], "dialog / Preferences");
    EXPECT_EQ(testutil::readFile(path(c.table)), before);
    EXPECT_EQ(QDir(dir.path()).entryList({"sysset*"}, QDir::Files), QStringList{QString::fromLatin1(c.table)});
    EXPECT_TRUE(QFile::exists(path("_formats.dbf")));  // offered at a start that can take it
  }
}

TEST_F(Prefs, TheTableIsOpenedExclusively) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), layouts::PREFERENCESSTRUCTURE(), {{false, false, true, "/n/", true}}));
  db::Table other;  // another copy of the program reading it at this moment
  ASSERT_TRUE(other.open(path("sysset.dbf"), /*shared=*/true, /*readOnly=*/true));
  QElapsedTimer waited;
  waited.start();
  UPGRADEPREFERENCES();
  // Waited for quietly, as a copy that is starting too would be, before the question.
  EXPECT_GE(waited.elapsed(), kStartingCopyWaitMs);
  EXPECT_TRUE(CURRENTPREFERENCES().LPMFEDGE);  // the defaults
  EXPECT_EQ(CURRENTPREFERENCES().NETPATH, "");
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Table Open Error");

  const QByteArray before = testutil::readFile(path("sysset.dbf"));
  CURRENTPREFERENCES().LPMFEDGE = false;
  EXPECT_FALSE(layouts::STOREPREFERENCES());
  EXPECT_EQ(testutil::readFile(path("sysset.dbf")), before);
  other.close();
  UPGRADEPREFERENCES();
  EXPECT_FALSE(CURRENTPREFERENCES().LRITEDGE);
  EXPECT_EQ(CURRENTPREFERENCES().NETPATH, "/n/");
}

// Two copies of the program started at the same moment on one data folder: each holds the
// preferences for the moment of its own start, and neither asks the user about it.
TEST_F(Prefs, TwoCopiesStartingAtOnceBothReadThePreferencesWithoutAQuestion) {
  ASSERT_TRUE(writePrefs(path("sysset.dbf"), layouts::PREFERENCESSTRUCTURE(), {{false, true, true, "/n/", false}}));
  constexpr int kStarts = 15;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> copies;
  for (int c = 0; c < 2; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char wait;
      (void)!::read(go[0], &wait, 1);
      gui::ScriptedAsker questions;
      int right = 0;
      for (int i = 0; i < kStarts; ++i) {
        CURRENTPREFERENCES() = Preferences{};
        UPGRADEPREFERENCES();
        if (!CURRENTPREFERENCES().LPMFEDGE && CURRENTPREFERENCES().NETPATH == "/n/") ++right;
      }
      ::_exit(questions.asked.empty() && right == kStarts ? 0 : 1);
    }
    copies.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);  // both start now
  for (pid_t pid : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}
