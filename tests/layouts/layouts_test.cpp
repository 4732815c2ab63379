// The layouts table: its structure, the folder it opens from, finding and
// saving layouts, locks across servers and processes, and the stamp indexes.

#include "layouts/layouts.h"
#include "layouts/netpath.h"
#include "layouts/preferences.h"

#include "db/table.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include "support/testpaths.h"

using namespace layouts;

namespace {

class FakeObject : public SlotObject {
 public:
  FakeObject(QRect g, QString t) : geometry(g), text(std::move(t)) {}
  bool isShownOnCanvas() const override { return true; }
  QRect canvasGeometry() const override { return geometry; }
  std::optional<QString> objectText() const override { return text; }
  QRect geometry;
  QString text;
};

// Runs Debian's python on `script` with `args`; the script prints JSON.
QJsonObject python(const QString& script, const QStringList& args) {
  const auto r = testutil::run(testutil::debianPython(), QStringList{"-c", script} + args);
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  return QJsonDocument::fromJson(r.out).object();
}

const char* kReadLayouts = R"(
import sys, json
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
recs = [dict(r) for r in t]
print(json.dumps({'fields': len(t.fields), 'recordlen': t.header.recordlen,
  'names': [f.name for f in t.fields],
  'records': [{k: (v if isinstance(v, str) or v is None else str(v)) for k, v in r.items()} for r in recs]}))
)";

class LayoutsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previousFolder = files::dataFolder();
    files::setDataFolder(dir.path() + "/");
    ASSERT_TRUE(db::Table::create(dir.path() + "/layout.dbf", layoutStructure()));
    CURRENTPREFERENCES().NETPATH.clear();
    setStampClock([this] { return clock; });
    db::setHideDeleted(true);
  }
  void TearDown() override {
    setStampClock({});
    CURRENTPREFERENCES().NETPATH.clear();
    files::setDataFolder(previousFolder);
    QLocale::setDefault(QLocale::c());
  }

  // A small layout: a picture in slot 1, a turned text in slot 2.
  static void design(LayoutSlots& s, const QString& picture = "tree.bmp") {
    s.clear();
    s[1].descriptor = Descriptor::newImage(10, 20);
    s[1].object = std::make_unique<FakeObject>(QRect(10, 20, 50, 50), picture);
    s[2].descriptor = Descriptor::newRotText(30, 40, Turn::Right);
    s[2].text = "Hello\r\nWorld";
  }

  LAYOUTS::SaveResult save(LAYOUTS& server, const QString& form, const QString& name, LayoutSlots& s,
                           std::optional<QString> xtra = {}) {
    return server.SAVELAYOUT({form, name, &s, xtra, nullptr});
  }

  QJsonArray records() { return python(kReadLayouts, {dir.path() + "/layout.dbf"})["records"].toArray(); }

  QTemporaryDir dir;
  QString previousFolder;
  QDateTime clock{QDate(2026, 3, 4), QTime(15, 4, 5)};
};

}  // namespace

TEST_F(LayoutsTable, StructureAndFieldDescriptions) {
  const db::Structure s = layoutStructure();
  ASSERT_EQ(s.size(), 92u);
  int length = 1;
  for (const auto& f : s) length += f.width;
  EXPECT_EQ(length, 3882);
  EXPECT_EQ(s[0], (db::FieldInfo{"LODE", 'C', 40, 0}));
  EXPECT_EQ(s[3], (db::FieldInfo{"OB1", 'C', 80, 0}));
  EXPECT_EQ(s[45], (db::FieldInfo{"OT1", 'M', 10, 0}));
  EXPECT_EQ(s[89], (db::FieldInfo{"MSIZ", 'N', 6, 3}));
  EXPECT_EQ(s[91], (db::FieldInfo{"TSTAMP", 'C', 8, 0}));

  gui::ScriptedAsker asker;
  LAYOUTS server;
  ASSERT_TRUE(server.USED());
  EXPECT_TRUE(asker.asked.empty());  // no network folder, local table: no warning
  EXPECT_EQ(server.LABEL().CAPTION, "Layouts");
  EXPECT_EQ(server.LABEL().HELPCONTEXT, "Layouts");
  const auto ob17 = server.FIELDSPECOF("OB17");
  ASSERT_NE(ob17, nullptr);
  EXPECT_EQ(ob17->CAPTION(), "Ob17");
  EXPECT_EQ(ob17->HELPCONTEXT(), "Layouts_OB17");
  EXPECT_EQ(server.FIELDSPECOF("DSTAMP")->CAPTION(), "Dstamp");
  EXPECT_TRUE(server.INDEXLIST().isEmpty());
}

TEST_F(LayoutsTable, SavedLayoutReadsBackWithAnIndependentReader) {
  // A 12-hour clock in the user's settings must not reach the stamps.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  LayoutSlots s;
  design(s);
  {
    LAYOUTS server;
    EXPECT_EQ(save(server, "BK01", "  Spring Sale  ", s), LAYOUTS::SaveResult::Saved);
  }
  const QJsonObject t = python(kReadLayouts, {dir.path() + "/layout.dbf"});
  EXPECT_EQ(t["fields"].toInt(), 92);
  EXPECT_EQ(t["recordlen"].toInt(), 3882);
  const QJsonArray recs = t["records"].toArray();
  ASSERT_EQ(recs.size(), 1);
  const QJsonObject r = recs[0].toObject();
  EXPECT_EQ(r["LODE"].toString(), "Spring Sale");
  EXPECT_EQ(r["FOID"].toString(), "BK01");
  EXPECT_TRUE(QRegularExpression("^\\d{8}$").match(r["DSTAMP"].toString()).hasMatch());
  const auto tm = QRegularExpression("^(\\d\\d):\\d\\d:\\d\\d$").match(r["TSTAMP"].toString());
  ASSERT_TRUE(tm.hasMatch()) << r["TSTAMP"].toString().toStdString();
  EXPECT_LT(tm.captured(1).toInt(), 24);
  EXPECT_EQ(r["DSTAMP"].toString(), "20260304");
  EXPECT_EQ(r["TSTAMP"].toString(), "15:04:05");
  EXPECT_EQ(r["OT1"].toString(), "tree.bmp");
  EXPECT_EQ(r["OT2"].toString(), "Hello\r\nWorld");
  EXPECT_EQ(r["OB1"].toString().toLatin1(), QByteArray(51, ' ') + "   10   20   50   50OB      I");
  EXPECT_EQ(r["OB3"].toString(), "");  // empty slots: blanks, which the reader trims
  EXPECT_EQ(r["XTRA"].toString(), "");
  EXPECT_TRUE(r["XSIZ"].isNull());
}

TEST_F(LayoutsTable, SavingByLayoutKey) {
  LayoutSlots s;
  design(s);
  LAYOUTS server;
  ASSERT_EQ(save(server, "BK01", "Spring", s), LAYOUTS::SaveResult::Saved);
  EXPECT_EQ(save(server, "BK02", "Spring", s), LAYOUTS::SaveResult::Saved);       // another form: new record
  EXPECT_EQ(save(server, "BK01", "Spring Sale", s), LAYOUTS::SaveResult::Saved);  // no prefix match
  EXPECT_EQ(save(server, "BK01", "spring", s), LAYOUTS::SaveResult::Saved);       // case counts
  EXPECT_EQ(server.RECCOUNT(), 4);
  // Saving again rewrites the found record: blanks around the name, emptied slots cleared.
  clock = clock.addSecs(60);
  s[2].clear();
  EXPECT_EQ(save(server, " BK01 ", "  Spring ", s, QString("B")), LAYOUTS::SaveResult::Saved);
  EXPECT_EQ(server.RECCOUNT(), 4);
  ASSERT_TRUE(server.FINDLAYOUT("BK01", "Spring"));
  EXPECT_EQ(server.RECNO(), 1);
  EXPECT_TRUE(server.OB(2).isBlank());
  EXPECT_EQ(server.OT(2), "");
  EXPECT_EQ(server.TSTAMP(), "15:05:05");
  EXPECT_EQ(server.XTRA().trimmed(), "B");
  // The other layouts of that name were not touched.
  ASSERT_TRUE(server.FINDLAYOUT("BK02", "Spring"));
  EXPECT_EQ(server.OT(2), "Hello\r\nWorld");
  EXPECT_EQ(server.TSTAMP(), "15:04:05");
}

TEST_F(LayoutsTable, LongNamesAreCutBeforeComparingSoNoDuplicateIsAppended) {
  const QString typed = QString(45, 'n') + "tail";
  LayoutSlots s;
  design(s);
  LAYOUTS server;
  ASSERT_EQ(save(server, "BK01", typed, s), LAYOUTS::SaveResult::Saved);
  ASSERT_EQ(save(server, "BK01", typed, s), LAYOUTS::SaveResult::Saved);
  EXPECT_EQ(server.RECCOUNT(), 1);
  EXPECT_TRUE(server.FINDLAYOUT("BK01", typed));
  EXPECT_EQ(server.LODE(), QString(40, 'n'));
}

TEST_F(LayoutsTable, AnUnknownKindKeepsItsTextThroughLoadAndSave) {
  const Descriptor odd("from a newer version" + QByteArray(59, ' ') + "Q");
  {
    LAYOUTS server;
    ASSERT_TRUE(server.APPEND());
    server.FOID("BK01");
    server.LODE("Odd");
    ASSERT_TRUE(server.OB(1, odd));
    ASSERT_TRUE(server.OT(1, "its own settings"));
    ASSERT_TRUE(server.COMMIT());
  }
  LAYOUTS server;
  ASSERT_EQ(server.LOCKFORLOAD(nullptr, "BK01", "Odd"), LAYOUTS::LoadLock::Locked);
  LayoutSlots s;
  server.READSLOTS(s);
  EXPECT_EQ(s[1].descriptor, odd);
  ASSERT_EQ(save(server, "BK01", "Odd", s), LAYOUTS::SaveResult::Saved);
  const QJsonObject r = records()[0].toObject();
  EXPECT_EQ(r["OT1"].toString(), "its own settings");
  EXPECT_EQ(r["OB1"].toString().toLatin1(), odd.bytes());
}

TEST_F(LayoutsTable, ASecondServerMeetsTheLockAndSavesNothing) {
  LayoutSlots s;
  design(s);
  LAYOUTS first;
  ASSERT_EQ(save(first, "BK01", "Shared", s), LAYOUTS::SaveResult::Saved);
  ASSERT_EQ(first.LOCKFORLOAD(nullptr, "BK01", "Shared"), LAYOUTS::LoadLock::Locked);

  gui::ScriptedAsker asker;
  // A second window saving over the layout (for example a save under its name):
  // the record is locked, the user retries once and then cancels.
  LAYOUTS second;
  LayoutSlots other;
  design(other, "other.bmp");
  clock = clock.addSecs(3600);
  asker.answer(gui::Retry).answer(gui::Cancel);
  EXPECT_EQ(save(second, "BK01", "Shared", other), LAYOUTS::SaveResult::Cancelled);
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[0].caption, "Network lock unattainable");
  EXPECT_EQ(asker.asked[0].text, "Record can not be saved at this time.");
  EXPECT_EQ(asker.asked[0].buttons, gui::Buttons::RetryCancel);
  EXPECT_EQ(asker.asked[0].icon, gui::Icon::Question);

  // Loading it offers view-only; a view-only layout is never saved.
  asker.answer(gui::Cancel);
  EXPECT_EQ(second.LOCKFORLOAD(nullptr, "BK01", "Shared"), LAYOUTS::LoadLock::ViewOnly);
  EXPECT_EQ(asker.asked.back().text, "Press Cancel to view/print but not edit");
  EXPECT_TRUE(second.VIEWONLY());
  first.CLOSE();  // even with the lock free again
  EXPECT_EQ(save(second, "BK01", "Shared", other), LAYOUTS::SaveResult::ViewOnly);
  EXPECT_EQ(save(second, "BK01", "Another", other), LAYOUTS::SaveResult::ViewOnly);
  second.CLOSE();

  const QJsonArray recs = records();
  ASSERT_EQ(recs.size(), 1);
  EXPECT_EQ(recs[0].toObject()["OT1"].toString(), "tree.bmp");
  EXPECT_EQ(recs[0].toObject()["TSTAMP"].toString(), "15:04:05");
}

TEST_F(LayoutsTable, ACancelledSaveKeepsTheLockOfTheLayoutOpenInTheWindow) {
  LayoutSlots s;
  design(s);
  LAYOUTS mine, theirs;
  ASSERT_EQ(save(mine, "BK01", "Mine", s), LAYOUTS::SaveResult::Saved);
  ASSERT_EQ(save(theirs, "BK01", "Theirs", s), LAYOUTS::SaveResult::Saved);
  ASSERT_EQ(mine.LOCKFORLOAD(nullptr, "BK01", "Mine"), LAYOUTS::LoadLock::Locked);
  gui::ScriptedAsker asker;
  asker.answer(gui::Cancel);
  // Saving over the other window's layout is refused ...
  EXPECT_EQ(save(mine, "BK01", "Theirs", s), LAYOUTS::SaveResult::Cancelled);
  // ... and the layout this window has open stays its own.
  LAYOUTS third;
  ASSERT_TRUE(third.FINDLAYOUT("BK01", "Mine"));
  EXPECT_FALSE(third.RLOCK());
  EXPECT_EQ(save(mine, "BK01", "Mine", s), LAYOUTS::SaveResult::Saved);
  EXPECT_EQ(asker.asked.size(), 1u);
}

// The other workstation: run by the test below in a process of its own.
TEST(LayoutsLockChild, RefusedInAnotherProcess) {
  const QString folder = qEnvironmentVariable("STN_LAYOUTS_CHILD");
  if (folder.isEmpty()) GTEST_SKIP() << "run by LayoutsTable.AServerInAnotherProcessCannotLockTheRecord";
  files::setDataFolder(folder + "/");
  gui::ScriptedAsker asker;
  asker.answer(gui::Cancel);
  LAYOUTS server;
  ASSERT_TRUE(server.USED());
  ASSERT_TRUE(server.FINDLAYOUT("BK01", "Shared"));
  EXPECT_FALSE(server.RLOCK());
  LayoutSlots s;
  s[1].descriptor = Descriptor::newImage(1, 1);
  s[1].text = "child.bmp";
  EXPECT_EQ(server.SAVELAYOUT({"BK01", "Shared", &s, {}, nullptr}), LAYOUTS::SaveResult::Cancelled);
  EXPECT_EQ(asker.asked.size(), 1u);
  std::printf("refused\n");
}

TEST_F(LayoutsTable, AServerInAnotherProcessCannotLockTheRecord) {
  LayoutSlots s;
  design(s);
  LAYOUTS server;
  ASSERT_EQ(save(server, "BK01", "Shared", s), LAYOUTS::SaveResult::Saved);
  ASSERT_EQ(server.LOCKFORLOAD(nullptr, "BK01", "Shared"), LAYOUTS::LoadLock::Locked);
  qputenv("STN_LAYOUTS_CHILD", dir.path().toLocal8Bit());
  const auto r = testutil::run(QCoreApplication::applicationFilePath(),
                               {"--gtest_filter=LayoutsLockChild.RefusedInAnotherProcess"});
  qunsetenv("STN_LAYOUTS_CHILD");
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
  EXPECT_TRUE(r.out.contains("refused")) << r.out.constData();
  server.CLOSE();
  const QJsonArray recs = records();
  ASSERT_EQ(recs.size(), 1);
  EXPECT_EQ(recs[0].toObject()["OT1"].toString(), "tree.bmp");
}

TEST_F(LayoutsTable, AFailedAppendOrWriteIsAFailedSave) {
  LayoutSlots s;
  design(s);
  gui::ScriptedAsker asker;  // whatever the engine reports is answered "go on"
  for (int i = 0; i < 4; ++i) asker.answer(gui::Ignore);
  {
    LAYOUTS readOnly(std::nullopt, true, true);
    ASSERT_TRUE(readOnly.USED());
    EXPECT_EQ(save(readOnly, "BK01", "New", s), LAYOUTS::SaveResult::Failed);  // the append is refused
  }
  EXPECT_EQ(records().size(), 0);
  {
    LAYOUTS server;
    ASSERT_EQ(save(server, "BK01", "New", s), LAYOUTS::SaveResult::Saved);
  }
  LayoutSlots changed;
  design(changed, "changed.bmp");
  clock = clock.addSecs(60);
  {
    LAYOUTS readOnly(std::nullopt, true, true);
    EXPECT_EQ(save(readOnly, "BK01", "New", changed), LAYOUTS::SaveResult::Failed);  // the writes are refused
  }
  const QJsonArray recs = records();
  ASSERT_EQ(recs.size(), 1);
  EXPECT_EQ(recs[0].toObject()["OT1"].toString(), "tree.bmp");
  EXPECT_EQ(recs[0].toObject()["TSTAMP"].toString(), "15:04:05");
}

// Every text of every stored layout, read through the engine, by record.
QStringList storedTexts(const QString& table) {
  db::Table t;
  if (!t.open(table, true, true)) return {"cannot open: " + t.error()};
  QStringList out;
  for (t.goTop(); !t.eof(); t.skip())
    for (int n = 1; n <= LAYOUTS::SlotCount; ++n) {
      out << t.get(LAYOUTS::otField(n)).toString();
      if (!t.error().isEmpty()) out << "error: " + t.error();
    }
  return out;
}

// The new version of the test layouts: many objects, so a save writes many memos.
void bigDesign(LayoutSlots& s, int objects, int textLength) {
  s.clear();
  for (int n = 1; n <= objects; ++n) {
    s[n].descriptor = Descriptor::newRotText(n, n, Turn::Left);
    s[n].text = QString("object %1 ").arg(n).repeated(textLength / 10 + 1).left(textLength);
  }
}

// A save is all or nothing. Whichever write of it fails (a field or a stamp stored into
// the record, a memo, the memo file's next free block, the record, the flush), the save
// fails, the stored layout stays byte for byte as it was, and nothing of the failed
// version reaches the table later, when the server moves on or closes. A new layout
// leaves no record anyone sees.
TEST_F(LayoutsTable, ASaveThatFailsAtAnyWriteLeavesTheStoredLayoutAsItWas) {
  const QString dbf = dir.path() + "/layout.dbf";
  LayoutSlots first;
  design(first);
  {
    LAYOUTS server;
    ASSERT_EQ(save(server, "BK01", "Party", first), LAYOUTS::SaveResult::Saved);
    ASSERT_EQ(save(server, "BK01", "Other", first), LAYOUTS::SaveResult::Saved);
  }
  const QByteArray dbfBefore = testutil::readFile(dbf);
  const QByteArray dbtBefore = testutil::readFile(dir.path() + "/layout.dbt");
  const QStringList textsBefore = storedTexts(dbf);
  clock = clock.addSecs(60);

  for (const char* name : {"Party", "Fresh"}) {
    // The writes of a successful save, in order.
    std::vector<db::WriteAttempt> writes;
    {
      db::setWriteFault([&](const db::WriteAttempt& w) {
        writes.push_back(w);
        return false;
      });
      LayoutSlots next;
      bigDesign(next, 30, 300);
      LAYOUTS server;
      ASSERT_EQ(save(server, "BK01", name, next), LAYOUTS::SaveResult::Saved);
      db::setWriteFault({});
    }
    auto count = [&](db::WriteKind k) {
      return std::count_if(writes.begin(), writes.end(), [k](const db::WriteAttempt& w) { return w.kind == k; });
    };
    ASSERT_EQ(count(db::WriteKind::Memo), 30) << name;
    ASSERT_GE(count(db::WriteKind::Field), 86) << name;  // 42 + 42 + the two stamps
    ASSERT_EQ(count(db::WriteKind::Sync), 1) << name;

    for (size_t failing = 0; failing < writes.size(); ++failing) {
      const db::WriteAttempt& w = writes[failing];
      SCOPED_TRACE(QString("%1, write %2: kind %3 %4")
                       .arg(name)
                       .arg(failing)
                       .arg(static_cast<int>(w.kind))
                       .arg(w.field)
                       .toStdString());
      ASSERT_TRUE(testutil::writeFile(dbf, dbfBefore));
      ASSERT_TRUE(testutil::writeFile(dir.path() + "/layout.dbt", dbtBefore));
      LayoutSlots next;
      bigDesign(next, 30, 300);
      {
        LAYOUTS server;
        size_t seen = 0;
        db::setWriteFault([&](const db::WriteAttempt&) { return seen++ == failing; });
        EXPECT_EQ(save(server, "BK01", name, next), LAYOUTS::SaveResult::Failed);
        EXPECT_TRUE(server.STATUS().failed);
        db::setWriteFault({});
        // Moving on and closing writes nothing of it.
        server.GOTOP();
        server.SKIP();
        EXPECT_FALSE(server.FINDLAYOUT("BK01", "Fresh"));
      }
      const QByteArray after = testutil::readFile(dbf);
      if (QString(name) == "Party") {
        EXPECT_EQ(after, dbfBefore);
      } else {
        // The two stored layouts as they were; an appended record, if any, blank and deleted.
        const int header = qFromLittleEndian<quint16>(dbfBefore.constData() + 8);
        const int length = qFromLittleEndian<quint16>(dbfBefore.constData() + 10);
        EXPECT_EQ(after.mid(header, 2 * length), dbfBefore.mid(header, 2 * length));
        if (qFromLittleEndian<quint32>(after.constData() + 4) > 2) {
          EXPECT_EQ(after.at(header + 2 * length), '*');
          EXPECT_EQ(after.mid(header + 2 * length + 1, length - 1), QByteArray(length - 1, ' '));
        }
      }
      const QStringList texts = storedTexts(dbf);
      EXPECT_EQ(texts.mid(0, textsBefore.size()), textsBefore);
    }
  }
}

// The same with a real file system that fills up: a 256 KB tmpfs (mounting needs root;
// elsewhere the test is skipped).
// Runs in a process of its own, started by the test below: saves the new layout "Fresh"
// (three objects, each text a memo of two blocks) and kills itself at the given write to
// the disk.
TEST(LayoutsKillChild, SavesUntilKilled) {
  const QStringList args = qEnvironmentVariable("STN_LAYOUTS_KILL").split('|');
  if (args.size() != 2) GTEST_SKIP() << "run by LayoutsTable.ANewLayoutKilledAtAnyWriteLeavesNoRecordOrTheWholeOne";
  files::setDataFolder(args[0] + "/");
  db::setHideDeleted(true);
  LayoutSlots s;
  bigDesign(s, 3, 600);
  LAYOUTS server;
  db::setWriteFault(testutil::killAtWrite(args[1].toInt()));
  EXPECT_EQ(server.SAVELAYOUT({"BK01", "Fresh", &s, {}, nullptr}), LAYOUTS::SaveResult::Saved);
  db::setWriteFault({});
}

// A program killed at any write of a new layout's save leaves, at the next start, the
// stored layouts as they were, or those and the whole new one with every memo: never an
// orphan blank record.
TEST_F(LayoutsTable, ANewLayoutKilledAtAnyWriteLeavesNoRecordOrTheWholeOne) {
  const QString dbf = dir.path() + "/layout.dbf", dbt = dir.path() + "/layout.dbt";
  {
    LayoutSlots first;
    design(first);
    LAYOUTS server;
    ASSERT_EQ(save(server, "BK01", "Party", first), LAYOUTS::SaveResult::Saved);
  }
  const QByteArray dbfBefore = testutil::readFile(dbf), dbtBefore = testutil::readFile(dbt);
  const QStringList textsBefore = storedTexts(dbf);
  LayoutSlots fresh;
  bigDesign(fresh, 3, 600);
  QStringList textsAfter = textsBefore;
  for (int n = 1; n <= LAYOUTS::SlotCount; ++n) textsAfter << fresh[n].text;
  bool completed = false;
  int kills = 0;
  for (int killAt = 0; killAt < 40 && !completed; ++killAt) {
    SCOPED_TRACE(killAt);
    ASSERT_TRUE(testutil::writeFile(dbf, dbfBefore) && testutil::writeFile(dbt, dbtBefore));
    completed = testutil::runChildUntilKilled("LayoutsKillChild.SavesUntilKilled", "STN_LAYOUTS_KILL",
                                              dir.path() + "|" + QString::number(killAt));
    if (!completed) ++kills;
    const QStringList texts = storedTexts(dbf);
    if (!completed && texts == textsBefore) continue;
    ASSERT_EQ(texts, textsAfter);
    LAYOUTS server;
    ASSERT_TRUE(server.FINDLAYOUT("BK01", "Fresh"));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(server.OB(n).text(), fresh[n].descriptor.text()) << n;
  }
  EXPECT_TRUE(completed);
  EXPECT_GE(kills, 8);  // each memo and its block pointer, the record, the count
}

TEST_F(LayoutsTable, ASaveOntoAFullFileSystemLeavesTheStoredLayoutAsItWas) {
  QTemporaryDir mountPoint;
  ASSERT_TRUE(mountPoint.isValid());
  const auto mounted = testutil::run("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", mountPoint.path()});
  if (mounted.exitCode != 0) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.err.constData();
  struct Unmount {
    QString path;
    ~Unmount() { testutil::run("umount", {path}); }
  } unmount{mountPoint.path()};
  const QString folder = mountPoint.path() + "/";
  files::setDataFolder(folder);
  ASSERT_TRUE(db::Table::create(folder + "layout.dbf", layoutStructure()));
  LayoutSlots first;
  bigDesign(first, 42, 20);
  {
    LAYOUTS server;
    ASSERT_EQ(save(server, "BK01", "Party", first), LAYOUTS::SaveResult::Saved);
  }
  // Fill the disk but for about 20 KB: the new version needs four times that.
  {
    QFile filler(folder + "filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    ASSERT_TRUE(filler.resize(filler.size() - 20 * 1024));
  }
  const QByteArray dbfBefore = testutil::readFile(folder + "layout.dbf");
  const QStringList textsBefore = storedTexts(folder + "layout.dbf");
  LayoutSlots next;
  bigDesign(next, 42, 2000);
  {
    LAYOUTS server;
    EXPECT_EQ(save(server, "BK01", "Party", next), LAYOUTS::SaveResult::Failed);
    EXPECT_TRUE(server.STATUS().message.contains("No space left")) << server.STATUS().message.toStdString();
    server.GOTOP();
    server.SKIP();
  }
  EXPECT_EQ(testutil::readFile(folder + "layout.dbf"), dbfBefore);
  EXPECT_EQ(storedTexts(folder + "layout.dbf"), textsBefore);
  files::setDataFolder(dir.path() + "/");
}

TEST_F(LayoutsTable, NetworkFolder) {
  QTemporaryDir net;
  const QString netFolder = net.path() + "/";
  gui::ScriptedAsker asker;

  // A folder without the table: warned, and the data folder's table is used.
  // The start-up trims the stored text; the test repeats it anyway.
  CURRENTPREFERENCES().NETPATH = "  " + netFolder + "  ";
  asker.answer(gui::Ok);
  {
    LAYOUTS server;
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].caption, "Invalid network path");
    EXPECT_EQ(asker.asked[0].text, "No data files could be found, local data files will be used.");
    EXPECT_EQ(asker.asked[0].buttons, gui::Buttons::Ok);
    EXPECT_TRUE(server.USED());
    EXPECT_EQ(QFileInfo(server.FILESPEC()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
  }
  // Nothing is remembered: the next opening warns again.
  asker.answer(gui::Ok);
  { LAYOUTS again; }
  EXPECT_EQ(asker.asked.size(), 2u);

  // With the table there, it opens from the network folder without a word.
  ASSERT_TRUE(db::Table::create(netFolder + "LAYOUT.DBF", layoutStructure()));
  {
    LAYOUTS server;
    EXPECT_EQ(asker.asked.size(), 2u);
    EXPECT_EQ(server.CDBFPATH, netFolder);
    EXPECT_EQ(QFileInfo(server.FILESPEC()).absolutePath(), QFileInfo(net.path()).absoluteFilePath());
  }
  // The folder's name without its closing separator fails the test.
  CURRENTPREFERENCES().NETPATH = net.path();
  asker.answer(gui::Ok);
  EXPECT_EQ(GETNETPATH(), "");
  EXPECT_EQ(asker.asked.size(), 3u);
}

TEST_F(LayoutsTable, NoTableAnywhereWarnsAndTheOpenFails) {
  QFile::remove(dir.path() + "/layout.dbf");
  QFile::remove(dir.path() + "/layout.dbt");
  gui::ScriptedAsker asker;
  asker.answer(gui::Ok).answer(gui::Ignore);  // the warning, then the error report: go on
  LAYOUTS server;
  EXPECT_FALSE(server.USED());
  ASSERT_GE(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].caption, "Invalid network path");
  LayoutSlots s;
  EXPECT_FALSE(server.FINDLAYOUT("BK01", "x"));
  EXPECT_EQ(save(server, "BK01", "x", s), LAYOUTS::SaveResult::Failed);
}

TEST_F(LayoutsTable, StampIndexesWalkTheSavesInOrder) {
  LayoutSlots s;
  design(s);
  {
    LAYOUTS server;
    // One record never saved by the program: blank stamps sort first.
    ASSERT_TRUE(server.APPEND());
    server.FOID("BK01");
    server.LODE("Shipped");
    ASSERT_TRUE(server.COMMIT());
    const struct {
      const char* form;
      const char* name;
      QDateTime when;
    } saves[] = {
        {"BK01", "Noon", QDateTime(QDate(2026, 3, 4), QTime(12, 0, 0))},
        {"CA01", "Late", QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59))},
        {"BK01", "Early", QDateTime(QDate(2026, 3, 4), QTime(1, 0, 0))},
        {"BK01", "Older", QDateTime(QDate(2025, 12, 31), QTime(13, 0, 0))},
    };
    for (const auto& sv : saves) {
      clock = sv.when;
      ASSERT_EQ(save(server, sv.form, sv.name, s), LAYOUTS::SaveResult::Saved);
    }
  }
  const QList<LayoutKey> last = LAYOUTS::LAST5();
  ASSERT_EQ(last.size(), 5);
  EXPECT_EQ(last[0], (LayoutKey{"CA01", "Late", "20260304", "23:59:59"}));
  EXPECT_EQ(last[1].name, "Noon");
  EXPECT_EQ(last[2].name, "Early");
  EXPECT_EQ(last[3].name, "Older");
  EXPECT_EQ(last[4].name, "Shipped");
  EXPECT_EQ(last[4].tstamp.trimmed(), "");

  // An independent reader walks the index newest last (it wants a tag name; an NTX has one).
  const auto dump = testutil::run("/usr/bin/perl", {"/usr/bin/index_dump", "--type", "char", files::dataFolder() + "last5.ntx", "KEY"});
  ASSERT_EQ(dump.exitCode, 0) << dump.err.constData();
  QList<int> recnos;
  static const QRegularExpression recno("(\\d+)\\s*$");
  for (const QString& line : QString::fromLatin1(dump.out).split('\n')) {
    const auto m = recno.match(line);
    if (m.hasMatch()) recnos.append(m.captured(1).toInt());
  }
  EXPECT_EQ(recnos, (QList<int>{1, 5, 4, 2, 3})) << dump.out.constData();

  // The newest of one kind, with no index left open.
  LAYOUTS server(std::nullopt, true, true);
  server.SETFILTER([&] { return server.FOID().startsWith("BK"); });
  const auto newest = server.NEWESTSAVED();
  ASSERT_TRUE(newest.has_value());
  EXPECT_EQ(newest->name, "Noon");
  EXPECT_TRUE(server.TABLE().indexFiles().isEmpty());

  // Saves by another station while this server stays open: the later of two equal stamps
  // is the newest, as an index on the stamps orders them.
  {
    LAYOUTS other;
    clock = QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0));
    ASSERT_EQ(save(other, "BK02", "Morning", s), LAYOUTS::SaveResult::Saved);
    ASSERT_EQ(save(other, "BK01", "Same second", s), LAYOUTS::SaveResult::Saved);
    ASSERT_EQ(save(other, "CA01", "Other kind", s), LAYOUTS::SaveResult::Saved);
    other.CLOSE();
  }
  EXPECT_EQ(server.NEWESTSAVED(), (LayoutKey{"BK01", "Same second", "20260305", "08:00:00"}));
  // Nothing of the kind: nothing.
  server.SETFILTER([&] { return server.FOID().startsWith("XX"); });
  EXPECT_FALSE(server.NEWESTSAVED().has_value());
}

TEST(InstalledData, TheEmptyLayoutsTableIsInstalled) {
  const QString data = testpaths::build("/data/");
  ASSERT_TRUE(QFile::exists(data + "layout.dbf"));
  ASSERT_TRUE(QFile::exists(data + "layout.dbt"));
  const QJsonObject t = python(kReadLayouts, {data + "layout.dbf"});
  EXPECT_EQ(t["fields"].toInt(), 92);
  EXPECT_EQ(t["recordlen"].toInt(), 3882);
  EXPECT_EQ(t["records"].toArray().size(), 0);
  const QJsonArray names = t["names"].toArray();
  EXPECT_EQ(names.first().toString(), "LODE");
  EXPECT_EQ(names[48].toString(), "OT4");
  EXPECT_EQ(names.last().toString(), "TSTAMP");
}
