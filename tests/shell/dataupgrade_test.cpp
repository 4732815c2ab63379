#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "shell/dataupgrade.h"
#include "shell/replacementset.h"
#include "shell/setfiles.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"
#include "support/formstable.h"
#include "support/testutil.h"

using namespace shell;

namespace {

struct LayoutRow {
  QString name, form, text;
  bool deleted = false;
};
struct FormRow {
  QString id, description;
  int xdev = 0;
};

bool writeLayouts(const QString& path, const std::vector<LayoutRow>& rows) {
  if (!db::Table::create(path, layouts::layoutStructure())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  for (const LayoutRow& r : rows) {
    if (!t.append() || !t.put("LODE", r.name) || !t.put("FOID", r.form) || !t.put("OT1", r.text)) return false;
    if (r.deleted && !t.deleteRecord()) return false;
  }
  return t.commit();
}

bool writeForms(const QString& path, const std::vector<FormRow>& rows) {
  std::vector<formstable::Form> forms;
  for (const FormRow& r : rows) forms.push_back({.FOID = r.id, .FODE = r.description, .XDEV = r.xdev});
  return formstable::write(path, forms);
}

QStringList readLayouts(const QString& path) {
  db::Table t;
  if (!t.open(path, false, true)) return {"cannot open: " + t.error()};
  QStringList out;
  for (t.goTop(); !t.eof(); t.skip()) out << t.text("LODE") + "|" + t.text("FOID") + "|" + t.text("OT1");
  return out;
}

QStringList readForms(const QString& path) {
  db::Table t;
  if (!t.open(path, false, true)) return {"cannot open: " + t.error()};
  QStringList out;
  for (t.goTop(); !t.eof(); t.skip())
    out << t.text("FOID") + "|" + t.text("FODE") + "|" + QString::number(t.number("XDEV"));
  return out;
}

// Every file of the folder with its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(folder).relativeFilePath(path)] = testutil::readFile(path);
  }
  return files;
}

QStringList names(const std::map<QString, QByteArray>& files) {
  QStringList out;
  for (const auto& [name, bytes] : files) out << name;
  return out;
}

// Clicks a button of the question and reports what the question said.
std::function<int(QDialog&)> click(const char* button, QString* said = nullptr) {
  return [button, said](QDialog& d) {
    auto& q = dynamic_cast<SETFILES&>(d);
    if (said) *said = q.FIXEDTEXT1->text() + "\n" + q.FIXEDTEXT2->text();
    if (QString(button).isEmpty()) return 0;  // the close box
    d.findChild<QPushButton*>(button)->click();
    return 1;
  };
}

class Upgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    files::setDataFolder(dir.path());
    db::setHideDeleted(true);
  }
  void TearDown() override { setFailureInjection({}); }
  QString path(const char* name) const { return dir.filePath(name); }

  // The user's tables and the shipped ones of an update.
  void userTables() {
    ASSERT_TRUE(writeLayouts(path("layout.dbf"), {{"Party", "BK01", "mine"},
                                                  {"Zeta", "CA01", "zeta"},
                                                  {"Party", "BK01", "second of mine"},
                                                  {"PARTY", "BK01", "capitals"},
                                                  {"Gone", "BK01", "deleted", true}}));
    ASSERT_TRUE(writeForms(path("formats.dbf"), {{"BK01", "My bookmark", 7}, {"ZZ01", "Only mine", 3}}));
  }
  void shippedLayouts() {
    ASSERT_TRUE(writeLayouts(path("_layout.dbf"), {{"Party", "BK01", "shipped"}, {"Party", "BK02", "new"}}));
  }
  void shippedForms() {
    ASSERT_TRUE(writeForms(path("_formats.dbf"), {{"BK02", "Bookmark 2", 0}, {"BK01", "Bookmark 1", 0}}));
  }
  void noWorkFiles(const char* when) {
    for (const QString& f : names(snapshot(dir.path()))) {
      const QString lower = f.toLower();
      EXPECT_FALSE(lower.startsWith("nustru.") || lower.startsWith("temp.") || lower == "lname.ntx" ||
                   lower.endsWith('~') || lower.startsWith('_'))
          << when << ": " << f.toStdString();
    }
  }

  QTemporaryDir dir;
  gui::ScriptedAsker asker;
};

}  // namespace

TEST_F(Upgrade, YesMergesUserAndShippedRecordsAndKeepsThePreviousTables) {
  userTables();
  shippedLayouts();
  shippedForms();
  const auto before = snapshot(dir.path());
  QString said;
  asker.answerDialog(click("PUSHBUTTON1", &said));

  EXPECT_TRUE(UPGRADEDATA(nullptr));

  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "WARNING!!!");
  EXPECT_EQ(said, "Data files from a previous version of Stationcraft have been detected.\n"
                  "INCLUDE ANY UNIQUE RECORDS FROM THESE FILES?");
  // One record per name and form, in key order: the user's Party for BK01 stays (its
  // first record), the shipped one for BK02 comes in, names differing in case both stay,
  // the deleted record is gone.
  EXPECT_EQ(readLayouts(path("layout.dbf")),
            QStringList({"PARTY|BK01|capitals", "Party|BK01|mine", "Party|BK02|new", "Zeta|CA01|zeta"}));
  // The shipped form wins; a form only the user had stays.
  EXPECT_EQ(readForms(path("formats.dbf")),
            QStringList({"BK01|Bookmark 1|0", "BK02|Bookmark 2|0", "ZZ01|Only mine|3"}));
  EXPECT_EQ(testutil::readFile(path("layout.olf")), before.at("layout.dbf"));
  EXPECT_EQ(testutil::readFile(path("layout.olt")), before.at("layout.dbt"));
  EXPECT_EQ(testutil::readFile(path("formats.olf")), before.at("formats.dbf"));
  EXPECT_EQ(names(snapshot(dir.path())),
            QStringList({"formats.dbf", "formats.olf", "layout.dbf", "layout.dbt", "layout.olf", "layout.olt"}));
  noWorkFiles("after the merge");

  // Nothing shipped is left: the next start asks nothing.
  EXPECT_TRUE(UPGRADEDATA(nullptr));
  EXPECT_EQ(asker.asked.size(), 1u);
}

TEST_F(Upgrade, NoInstallsTheShippedTablesInPlaceOfTheUsers) {
  userTables();
  shippedLayouts();
  shippedForms();
  const auto before = snapshot(dir.path());
  asker.answerDialog(click("PUSHBUTTON2"));

  EXPECT_TRUE(UPGRADEDATA(nullptr));

  EXPECT_EQ(testutil::readFile(path("layout.dbf")), before.at("_layout.dbf"));
  EXPECT_EQ(testutil::readFile(path("layout.dbt")), before.at("_layout.dbt"));
  EXPECT_EQ(testutil::readFile(path("formats.dbf")), before.at("_formats.dbf"));
  EXPECT_EQ(names(snapshot(dir.path())), QStringList({"formats.dbf", "layout.dbf", "layout.dbt"}));
  EXPECT_EQ(readLayouts(path("layout.dbf")), QStringList({"Party|BK01|shipped", "Party|BK02|new"}));
}

// "No" discards the user's records only where a complete shipped table takes their place.
TEST_F(Upgrade, NoKeepsEveryTableThatHasNoCompleteReplacement) {
  struct Case {
    const char* name;
    bool layoutTable, layoutMemo, forms;
    bool layoutsReplaced, formsReplaced;
  } cases[] = {
      {"only the forms shipped", false, false, true, false, true},
      {"layouts table without its memo file", true, false, true, false, true},
      {"layouts without forms", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    files::setDataFolder(folder.path());
    const auto at = [&](const char* n) { return folder.filePath(n); };
    ASSERT_TRUE(writeLayouts(at("layout.dbf"), {{"Mine", "BK01", "kept"}}));
    ASSERT_TRUE(writeForms(at("formats.dbf"), {{"BK01", "Mine", 1}}));
    if (c.layoutTable) {
      ASSERT_TRUE(writeLayouts(at("_layout.dbf"), {{"Theirs", "BK01", "shipped"}}));
      if (!c.layoutMemo) {
        ASSERT_TRUE(QFile::remove(at("_layout.dbt")));
      }
    }
    if (c.forms) {
      ASSERT_TRUE(writeForms(at("_formats.dbf"), {{"BK01", "Shipped", 0}}));
    }
    asker.answerDialog(click("PUSHBUTTON2"));

    EXPECT_TRUE(UPGRADEDATA(nullptr));

    EXPECT_EQ(readLayouts(at("layout.dbf")),
              QStringList({c.layoutsReplaced ? "Theirs|BK01|shipped" : "Mine|BK01|kept"}));
    EXPECT_EQ(readForms(at("formats.dbf")), QStringList({c.formsReplaced ? "BK01|Shipped|0" : "BK01|Mine|1"}));
    // An incomplete shipped table stays, and the question with it.
    EXPECT_EQ(QFile::exists(at("_layout.dbf")), c.layoutTable && !c.layoutMemo);
  }
}

TEST_F(Upgrade, ClosingTheQuestionEndsTheProgramWithTheTablesUntouched) {
  userTables();
  shippedLayouts();
  shippedForms();
  const auto before = snapshot(dir.path());
  asker.answer(gui::Ignore);  // the preferences table is missing
  asker.answerDialog(click(""));

  APP app;
  QPointer<STANDARDSHELLWINDOW> shell = new STANDARDSHELLWINDOW(&app);

  EXPECT_TRUE(app.QUITREQUESTED());
  EXPECT_TRUE(shell->ended());
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[1].caption, "WARNING!!!");
  EXPECT_EQ(snapshot(dir.path()), before);
  delete shell.data();
}

TEST_F(Upgrade, AFirstInstallationTakesTheShippedTablesWithoutAQuestion) {
  shippedLayouts();
  shippedForms();
  ASSERT_TRUE(testutil::writeFile(path("layout.dbt"), "a stray memo file"));
  const auto before = snapshot(dir.path());

  EXPECT_TRUE(UPGRADEDATA(nullptr));

  EXPECT_TRUE(asker.asked.empty());
  EXPECT_EQ(testutil::readFile(path("layout.dbf")), before.at("_layout.dbf"));
  EXPECT_EQ(testutil::readFile(path("layout.dbt")), before.at("_layout.dbt"));
  EXPECT_EQ(testutil::readFile(path("formats.dbf")), before.at("_formats.dbf"));
  EXPECT_EQ(names(snapshot(dir.path())), QStringList({"formats.dbf", "layout.dbf", "layout.dbt"}));
}

TEST_F(Upgrade, AShippedLayoutsTableWithoutItsMemoFileIsNeitherMergedNorInstalled) {
  userTables();
  shippedLayouts();
  ASSERT_TRUE(QFile::remove(path("_layout.dbt")));
  const auto before = snapshot(dir.path());
  asker.answerDialog(click("PUSHBUTTON1"));
  EXPECT_TRUE(UPGRADEDATA(nullptr));
  EXPECT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(snapshot(dir.path()), before);  // and the question returns at the next start
}

// A failure at any step of a merge or an installation leaves the user's files as they
// were, with the shipped files still there for the next start, and no work file behind.
TEST_F(Upgrade, AFailureAtAnyStepLeavesTheUsersFilesByteIdentical) {
  struct Case {
    const char* name;
    bool layouts, forms;
    const char* button;
    const char* mustSee;  // a step the run must pass, so the test cannot go empty
  } cases[] = {
      {"layouts merge", true, false, "PUSHBUTTON1", "rename layout.dbt"},
      {"forms merge", false, true, "PUSHBUTTON1", "rename formats.dbf"},
      {"layouts installed on No", true, false, "PUSHBUTTON2", "rename layout.dbt"},
  };
  for (const Case& c : cases) {
    const auto prepare = [&](QTemporaryDir& folder) {
      files::setDataFolder(folder.path());
      ASSERT_TRUE(writeLayouts(folder.filePath("layout.dbf"), {{"Party", "BK01", "mine"}}));
      ASSERT_TRUE(writeForms(folder.filePath("formats.dbf"), {{"BK01", "Mine", 7}}));
      if (c.layouts) {
        ASSERT_TRUE(writeLayouts(folder.filePath("_layout.dbf"), {{"Party", "BK02", "new"}}));
      }
      if (c.forms) {
        ASSERT_TRUE(writeForms(folder.filePath("_formats.dbf"), {{"BK01", "Shipped", 0}}));
      }
    };
    QStringList steps;
    {
      QTemporaryDir folder;
      prepare(folder);
      setFailureInjection([&](const QString& step) {
        steps << step;
        return false;
      });
      asker.answerDialog(click(c.button));
      EXPECT_TRUE(UPGRADEDATA(nullptr));
    }
    ASSERT_TRUE(steps.contains(c.mustSee)) << c.name << ": " << steps.join(", ").toStdString();

    for (const QString& failing : steps) {
      // These come after every target is replaced: failing them cannot undo the set. A
      // shipped file that stays asks the question again; a journal that stays is finished
      // by the next start (the start-up repair's own tests).
      if (failing.startsWith("erase ") || failing == "remove journal") continue;
      SCOPED_TRACE(std::string(c.name) + ", failing at " + failing.toStdString());
      QTemporaryDir folder;
      prepare(folder);
      const auto before = snapshot(folder.path());
      // The step fails once: what follows must not undo the refusal.
      bool failed = false;
      setFailureInjection([&](const QString& step) {
        if (failed || step != failing) return false;
        failed = true;
        return true;
      });
      asker.answerDialog(click(c.button));
      EXPECT_TRUE(UPGRADEDATA(nullptr));
      setFailureInjection({});
      auto after = snapshot(folder.path());
      // The copies of the previous tables may stand; they are not the user's tables.
      for (const char* kept : {"layout.olf", "layout.olt", "formats.olf"}) after.erase(kept);
      EXPECT_EQ(after, before);
    }
  }
}

// Another copy of the program has the user's table open: nothing is merged into it or
// installed over it, the user is told which file, and the update waits for the next start.
TEST_F(Upgrade, ATableInUseElsewhereIsNotReplaced) {
  userTables();
  shippedLayouts();
  const auto before = snapshot(dir.path());
  for (const char* answer : {"PUSHBUTTON1", "PUSHBUTTON2"}) {
    SCOPED_TRACE(answer);
    QProcess other;
    other.start(QString::fromUtf8(STN_DB_LOCKHELPER), {path("layout.dbf"), "shared", "0"});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readLine().trimmed(), "open=1 lock=0");
    gui::ScriptedAsker asked;
    asked.answerDialog(click(answer));

    EXPECT_TRUE(UPGRADEDATA(nullptr));

    ASSERT_GE(asked.asked.size(), 2u);
    EXPECT_EQ(asked.asked[1].caption, "Data files in use");
    EXPECT_TRUE(asked.asked[1].text.contains(QDir::toNativeSeparators(path("layout.dbf")) +
                                             " is open in another copy of Stationcraft"))
        << asked.asked[1].text.toStdString();
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

// The merged table has the shipped structure: the user's records come over field by
// field, a field the shipped table lacks is dropped and a new one is blank.
TEST_F(Upgrade, TheMergedTableHasTheShippedStructure) {
  db::Structure old;
  for (const db::FieldInfo& f : layouts::FORMATS::STRUCTURE())
    if (f.name != "SDEV") old.push_back(f);
  old.push_back({"OLDX", 'C', 5, 0});
  ASSERT_TRUE(db::Table::create(path("formats.dbf"), old));
  {
    db::Table t;
    ASSERT_TRUE(t.open(path("formats.dbf"), false));
    ASSERT_TRUE(t.append() && t.put("FOID", "ZZ01") && t.put("FODE", "Only mine") && t.put("OLDX", "gone"));
    ASSERT_TRUE(t.commit());
  }
  ASSERT_TRUE(writeForms(path("_formats.dbf"), {{"BK01", "Bookmark 1", 0}}));
  asker.answerDialog(click("PUSHBUTTON1"));

  EXPECT_TRUE(UPGRADEDATA(nullptr));

  EXPECT_EQ(readForms(path("formats.dbf")), QStringList({"BK01|Bookmark 1|0", "ZZ01|Only mine|0"}));
  db::Table t;
  ASSERT_TRUE(t.open(path("formats.dbf"), false, true));
  EXPECT_EQ(t.structure(), layouts::FORMATS::STRUCTURE());
  ASSERT_TRUE(t.goTo(2));
  EXPECT_EQ(t.raw("SDEV"), "    ");
}
