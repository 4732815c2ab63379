#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "db/dbserver.h"
#include "gui/errorreport.h"
#include "fixture.h"
#include "gui/ask.h"
#include "support/readonlymount.h"
#include "support/testutil.h"

using namespace db;

namespace {
class FORMS_FOID : public FIELDSPEC {
 public:
  FORMS_FOID() : FIELDSPEC({"FOID", "Foid", "", "Forms_FOID"}, 'C', 4, 0) {}
};
class FORMS_SHIG : public FIELDSPEC {
 public:
  FORMS_SHIG() : FIELDSPEC({"SHIG", "Shig", "", "Forms_SHIG"}, 'N', 5, 0) {}
};

// A table class as the program's servers are written.
class FORMS : public DBSERVER {
 public:
  explicit FORMS(std::optional<QString> file = {}, std::optional<bool> shared = {},
                 std::optional<bool> readOnly = {}, QString folder = {}, QStringList indexes = {}, int order = 0)
      : folder_(std::move(folder)), indexes_(std::move(indexes)) {
    CNAME = "Forms.dbf";
    NORDER = order;
    LABEL() = {"FORMS", "Forms", "", "Forms"};
    INIT(file, shared, readOnly);
  }
  std::vector<FieldDescEntry> FIELDDESC() const override {
    return {{"FOID", "FOID", std::make_shared<FORMS_FOID>()},
            {"SHIG", "SHIG", std::make_shared<FORMS_SHIG>()},
            {"GONE", "GONE", std::make_shared<FORMS_FOID>()},  // not in the table: not bound
            {"HEIGHT", "SHIG", std::make_shared<FORMS_SHIG>()}};  // a symbol standing for a field
  }
  QStringList INDEXLIST() const override { return indexes_; }
  void PREINIT() override {
    calls << "PREINIT";
    CDBFPATH = folder_;
  }
  void POSTINIT() override { calls << QString("POSTINIT used=%1").arg(USED()); }

  QString FOID() const { return FIELDGET("FOID").toString(); }
  void FOID(const QString& v) { FIELDPUT("FOID", v); }

  QStringList calls;

 private:
  QString folder_;
  QStringList indexes_;
};

// Answers the error report by running `act` and giving `answer`.
class ActingAsker : public gui::ScriptedAsker {
 public:
  std::function<void()> act;
  int reply = gui::Retry;
  int message(const gui::Message& m) override {
    asked.push_back({"message", m.caption, m.text, m.icon, m.buttons});
    if (act) act();
    act = nullptr;
    return reply;
  }
};

class ServerTest : public DbTest {
 protected:
  gui::ScriptedAsker noQuestions;  // nothing may block on a real dialog
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(Table::create(at("forms.dbf"), {{"FOID", 'C', 4, 0}, {"FODE", 'C', 20, 0}, {"SHIG", 'N', 5, 0}}));
    Table t;
    ASSERT_TRUE(t.open(at("forms.dbf"), false));
    const char* rows[][2] = {{"BK01", "Bookmarks"}, {"CA", "Calendar"}, {"BK02", "Bookmarks wide"}};
    for (int i = 0; i < 3; ++i) {
      t.append();
      t.put("FOID", QString(rows[i][0]));
      t.put("FODE", QString(rows[i][1]));
      t.put("SHIG", 100 * (i + 1));
    }
  }
  void TearDown() override {
    setGlobalExclusive(false);
    gui::setEndHandler({});
    EXPECT_EQ(noQuestions.unanswered, 0);
    DbTest::TearDown();
  }
};
}  // namespace

TEST_F(ServerTest, InitOpensBindsAndStandsOnTheFirstRecord) {
  FORMS f;  // "Forms.dbf" finds "forms.dbf" in the data folder
  ASSERT_TRUE(f.USED()) << f.STATUS().message.toStdString();
  EXPECT_FALSE(f.STATUS().failed);
  EXPECT_EQ(f.calls, QStringList({"PREINIT", "POSTINIT used=1"}));
  EXPECT_TRUE(f.SHARED());  // no sharing asked: the global setting (off) decides
  EXPECT_FALSE(f.READONLY());
  EXPECT_EQ(f.RECNO(), 1);
  EXPECT_EQ(f.FOID(), "BK01");
  EXPECT_EQ(f.FIELDGET("SHIG").toInt(), 100);
  EXPECT_EQ(f.FIELDGET("HEIGHT").toInt(), 100);
  EXPECT_EQ(f.FIELDPOS("height"), 3);
  ASSERT_TRUE(f.FIELDSPECOF("FOID"));
  EXPECT_EQ(f.FIELDSPECOF("FOID")->HELPCONTEXT(), "Forms_FOID");
  EXPECT_EQ(f.FIELDSPECOF("SHIG")->VALTYPE(), 'N');
  EXPECT_FALSE(f.FIELDSPECOF("GONE"));
  EXPECT_FALSE(f.FIELDSPECOF("FODE"));  // in the table but not described
  EXPECT_EQ(f.FCOUNT(), 3);
  EXPECT_EQ(f.FIELDPOS("fode"), 2);
  EXPECT_EQ(f.FIELDNAME(3), "SHIG");
  EXPECT_EQ(f.DBSTRUCT().size(), 3u);
  EXPECT_EQ(f.LABEL().CAPTION, "Forms");

  // Finding a form by its trimmed id, as the forms' users do.
  f.GOTOP();
  EXPECT_TRUE(f.LOCATE([&] { return f.FOID().trimmed() == "CA"; }));
  EXPECT_FALSE(f.EOF_());
  EXPECT_EQ(f.FIELDGETRAW("FOID"), "CA  ");
  EXPECT_EQ(f.FIELDTEXT("FODE"), "Calendar");
  EXPECT_TRUE(f.FIELDPUT("SHIG", 250));
  EXPECT_TRUE(f.COMMIT());
  f.GOTOP();
  EXPECT_FALSE(f.LOCATE([&] { return f.FOID().trimmed() == "ZZ"; }));
  EXPECT_TRUE(f.EOF_());

  // A filter on the kind code.
  f.SETFILTER([&] { return f.FOID().startsWith("BK"); });
  QStringList seen;
  for (f.GOTOP(); !f.EOF_(); f.SKIP()) seen << f.FOID();
  EXPECT_EQ(seen, QStringList({"BK01", "BK02"}));
  f.CLEARFILTER();
  f.CLOSE();
  EXPECT_FALSE(f.USED());

  FORMS g(std::nullopt, false, true);
  EXPECT_FALSE(g.SHARED());
  EXPECT_TRUE(g.READONLY());
  g.GOTO(2);
  EXPECT_EQ(g.FIELDGET("SHIG").toInt(), 250);
  EXPECT_FALSE(g.FIELDPUT("SHIG", 1));
  EXPECT_TRUE(g.STATUS().failed);
  EXPECT_EQ(g.STATUS().operation, "fieldput");
}

TEST_F(ServerTest, SharingFollowsTheArgumentsThenTheGlobalSetting) {
  setGlobalExclusive(true);
  {
    FORMS f;
    EXPECT_TRUE(f.USED());
    EXPECT_FALSE(f.SHARED());
  }
  FORMS shared(std::nullopt, true);
  EXPECT_TRUE(shared.SHARED());
  FORMS other(at("forms.dbf"), true, true);  // a given file is used as it is
  EXPECT_TRUE(other.USED());
  EXPECT_EQ(other.FILESPEC(), at("forms.dbf"));
}

TEST_F(ServerTest, ATableThatCannotBeOpenedAsksRetryGoOnOrEnd) {
  ActingAsker ask;
  Table holder;
  ASSERT_TRUE(holder.open(at("forms.dbf"), false));  // held exclusively elsewhere
  ask.act = [&] { holder.close(); };
  ask.reply = gui::Retry;
  {
    FORMS f;
    EXPECT_TRUE(f.USED());
    ASSERT_EQ(ask.asked.size(), 1u);
    EXPECT_EQ(ask.asked[0].caption, gui::errorCaption(TableJob::Open));
    EXPECT_EQ(ask.asked[0].buttons, gui::Buttons::AbortRetryIgnore);
    EXPECT_TRUE(ask.asked[0].text.contains("forms.dbf"));
    EXPECT_TRUE(ask.asked[0].text.contains("in exclusive use by another user"));
    EXPECT_FALSE(f.STATUS().failed);
  }

  ask.asked.clear();
  ask.reply = gui::Ignore;
  FORMS missing(QString("nosuch.dbf"));
  EXPECT_FALSE(missing.USED());
  EXPECT_EQ(ask.asked.size(), 1u);
  EXPECT_TRUE(missing.STATUS().failed);
  EXPECT_EQ(missing.STATUS().operation, "open");
  EXPECT_TRUE(missing.STATUS().file.endsWith("nosuch.dbf"));
  EXPECT_FALSE(missing.STATUS().message.isEmpty());
  EXPECT_EQ(missing.calls, QStringList({"PREINIT", "POSTINIT used=0"}));
  EXPECT_FALSE(missing.FIELDSPECOF("FOID"));
  EXPECT_TRUE(missing.EOF_());
  EXPECT_FALSE(missing.GOTOP());
  EXPECT_FALSE(missing.APPEND());

  int ends = 0;
  gui::setEndHandler([&] { ++ends; });
  ask.reply = gui::Abort;
  FORMS ended(QString("nosuch.dbf"));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ended.USED());
}

TEST_F(ServerTest, ATableFolderFromPreinitAndIndexesFromTheList) {
  QDir(dir.path()).mkdir("net");
  ASSERT_TRUE(QFile::copy(at("forms.dbf"), at("net/FORMS.DBF")));
  {
    Table t;
    ASSERT_TRUE(t.open(at("net/FORMS.DBF"), false));
    t.goTo(1);
    t.put("FODE", QString("from the network"));
    ASSERT_TRUE(t.createIndex(at("net/foid.ntx"), "FOID"));
    ASSERT_TRUE(t.createIndex(at("net/fode.ntx"), "FODE"));
  }
  FORMS f(std::nullopt, std::nullopt, std::nullopt, dir.path() + "/net/",
          {at("net/fode.ntx"), at("net/foid.ntx")}, 2);
  ASSERT_TRUE(f.USED());
  EXPECT_EQ(f.TABLE().order(), 2);
  EXPECT_EQ(f.FOID(), "BK01");  // first in FOID order
  f.GOBOTTOM();
  EXPECT_EQ(f.FOID(), "CA  ");
  EXPECT_TRUE(f.SEEK("BK02"));
  EXPECT_EQ(f.FIELDTEXT("FODE"), "Bookmarks wide");
  EXPECT_TRUE(f.SETORDER(1));
  f.GOTOP();
  EXPECT_EQ(f.FIELDTEXT("FODE"), "Bookmarks wide");
  f.GOBOTTOM();
  EXPECT_EQ(f.FIELDTEXT("FODE"), "from the network");

  // The layouts' way with the stamp index: build it, choose it by its bare name, go to the end.
  EXPECT_TRUE(f.CREATEINDEX(at("last5.ntx"), "FODE+FOID"));
  EXPECT_TRUE(f.SETINDEX("last5"));
  f.GOBOTTOM();
  EXPECT_EQ(f.FIELDTEXT("FODE"), "from the network");
  EXPECT_TRUE(f.CLEARINDEX());
  f.GOTOP();
  EXPECT_EQ(f.RECNO(), 1);
}

TEST_F(ServerTest, AppendLocksCopyAndAppendFromThroughTheServer) {
  FORMS a(std::nullopt, true), b(std::nullopt, true);
  ASSERT_TRUE(a.APPEND());
  a.FOID("HA01");
  ASSERT_TRUE(a.COMMIT());
  EXPECT_EQ(b.RECCOUNT(), 4);
  b.GOTO(4);
  EXPECT_FALSE(b.RLOCK());
  EXPECT_TRUE(b.STATUS().failed);
  EXPECT_TRUE(b.STATUS().message.contains("locked by another user"));
  EXPECT_EQ(b.FIELDTEXT("FOID"), "HA01");  // a later success leaves no stale failure behind
  EXPECT_TRUE(b.STATUS().failed);
  EXPECT_TRUE(b.GOTO(4));
  EXPECT_EQ(b.FIELDTEXT("FOID"), "HA01");
  EXPECT_FALSE(b.STATUS().failed);
  a.GOTO(1);
  ASSERT_TRUE(a.RLOCK());  // takes the place of the append's lock
  EXPECT_TRUE(b.RLOCK());
  EXPECT_FALSE(b.STATUS().failed);
  EXPECT_TRUE(b.DELETE());
  b.UNLOCK();
  db::setHideDeleted(true);
  a.GOTOP();
  EXPECT_TRUE(a.COPYTO("copy.dbf"));
  a.CLOSE();
  b.CLOSE();

  FORMS c(at("copy.dbf"), false);
  EXPECT_EQ(c.RECCOUNT(), 3);
  EXPECT_TRUE(c.APPENDFROM("forms.dbf"));
  EXPECT_EQ(c.RECCOUNT(), 6);
  EXPECT_TRUE(c.ZAP());
  EXPECT_EQ(c.RECCOUNT(), 0);
}

// A folder that can only be read (a read-only mount): a server that asked to write opens its
// table read-only without a word, WRITEREFUSAL() names the folder and why, and a write or a
// lock says the table is open read-only rather than that another user holds it. A damaged
// table there is still reported as damaged.
TEST_F(ServerTest, ATableThatCanOnlyBeReadOpensReadOnlyAndSaysWhy) {
  ASSERT_TRUE(testutil::writeFile(at("bad.dbf"), QByteArray(64, 'x')));
  const QString refusal = "the folder " + QDir::toNativeSeparators(dir.path()) + " cannot be written (" +
                          QString::fromLocal8Bit(std::strerror(EROFS)) + ")";
  noQuestions.answer(gui::Ignore);  // the damaged table's report
  const testutil::ChildRun run = testutil::runInChild([&] {
    if (!testutil::mountReadOnlyHere(dir.path())) ::_exit(testutil::kNoReadOnlyMount);
    int failed = 0;  // the first check that failed, by its number
    const auto check = [&failed](int n, bool ok) {
      if (!ok && !failed) failed = n;
    };
    for (const bool shared : {true, false}) {
      FORMS f(std::nullopt, shared);
      check(1, f.USED() && f.READONLY() && f.SHARED() == shared && f.WRITEREFUSAL() == refusal);
      check(2, f.FOID() == "BK01" && !f.FIELDPUT("SHIG", 5));
      // Locks: an exclusive handle holds the table whole already.
      if (shared) check(3, !f.RLOCK() && !f.FLOCK() && f.STATUS().message.endsWith(" is open read-only"));
    }
    FORMS asked(std::nullopt, true, /*readOnly=*/true);
    check(4, asked.USED() && asked.WRITEREFUSAL().isEmpty());
    Table t;
    check(5, !t.open(at("forms.dbf"), true, false) && t.cannotBeWritten() && t.error() == refusal);
    FORMS bad(at("bad.dbf"));
    check(6, !bad.USED() && bad.STATUS().message.endsWith("is not a dBASE III table"));
    ::_exit(failed);
  });
  if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(run.exitCode, 0) << "check " << run.exitCode << " failed";
  ASSERT_EQ(run.asked.size(), 1) << run.asked.join('\n').toStdString();
  EXPECT_TRUE(run.asked[0].startsWith("Table Open Error / ")) << run.asked[0].toStdString();
  EXPECT_TRUE(run.asked[0].contains("is not a dBASE III table")) << run.asked[0].toStdString();
}
