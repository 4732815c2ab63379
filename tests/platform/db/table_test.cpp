#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>
#include <sys/stat.h>
#include <QDir>

#include "db/tableclaim.h"
#include "files/workfile.h"
#include "fixture.h"
#include "support/testutil.h"

using db::Table;

TEST_F(DbTest, EveryFieldTypeRoundTripsThroughTheFile) {
  ASSERT_TRUE(Table::create(at("people.dbf"), people()));
  const QString memo = QString("Ein Künstler bezahlt 5 € – “quoted”\r\n").repeated(40);  // several blocks
  {
    Table t;
    ASSERT_TRUE(t.open(at("people.dbf"), false));
    ASSERT_TRUE(t.append());
    EXPECT_TRUE(t.put("name", QString("Zoë Œuvre")));
    EXPECT_TRUE(t.put("QTY", 12.5));
    EXPECT_TRUE(t.put("COUNT", 42));
    EXPECT_TRUE(t.put("OK", true));
    EXPECT_TRUE(t.put("WHEN", QDate(2024, 2, 29)));
    EXPECT_TRUE(t.put("NOTE", memo));
    ASSERT_TRUE(t.append());  // a blank second record
    EXPECT_TRUE(t.put("NAME", QString("Bob")));
  }
  Table t;
  ASSERT_TRUE(t.open(at("people.dbf"), true, true));
  EXPECT_EQ(t.recCount(), 2);
  EXPECT_EQ(t.recNo(), 1);
  EXPECT_EQ(t.get("NAME").toString(), "Zoë Œuvre   ");  // the usual value keeps the padding
  EXPECT_EQ(t.raw("NAME"), "Zoë Œuvre   ");
  EXPECT_EQ(t.text("NAME"), "Zoë Œuvre");
  EXPECT_EQ(t.raw("QTY"), " 12.50");
  EXPECT_DOUBLE_EQ(t.number("QTY"), 12.5);
  EXPECT_EQ(t.get("COUNT").typeId(), QMetaType::LongLong);
  EXPECT_EQ(t.get("COUNT").toLongLong(), 42);
  EXPECT_TRUE(t.logical("OK"));
  EXPECT_EQ(t.date("WHEN"), QDate(2024, 2, 29));
  EXPECT_EQ(t.text("NOTE"), memo);
  EXPECT_EQ(t.raw("NOTE"), "         1");
  ASSERT_TRUE(t.skip());
  EXPECT_EQ(t.text("NAME"), "Bob");
  EXPECT_EQ(t.raw("QTY"), "      ");
  EXPECT_FALSE(t.logical("OK"));
  EXPECT_TRUE(t.date("WHEN").isNull());
  EXPECT_EQ(t.text("NOTE"), "");
  EXPECT_EQ(t.raw("NOTE"), "          ");
  t.close();

  const QByteArray dbf = testutil::readFile(at("people.dbf"));
  const int headerLength = 32 + 6 * 32 + 1;
  EXPECT_EQ(static_cast<unsigned char>(dbf[0]), 0x83);
  EXPECT_EQ(dbf[4], 2);
  EXPECT_EQ(dbf[headerLength - 1], 0x0D);
  EXPECT_EQ(dbf.size(), headerLength + 2 * t.recordLength() + 1);
  EXPECT_EQ(dbf.back(), 0x1A);
  EXPECT_TRUE(dbf.contains("Zo\xEB \x8C" "uvre"));  // Windows-1252 on disk
  const QByteArray dbt = testutil::readFile(at("people.dbt"));
  EXPECT_EQ(dbt.size() % 512, 0);
  EXPECT_EQ(static_cast<unsigned char>(dbt[0]), dbt.size() / 512);  // next free block
  EXPECT_TRUE(dbt.contains("\x1A\x1A"));
}

TEST_F(DbTest, ValuesAreConvertedToTheFieldAsStored) {
  ASSERT_TRUE(Table::create(at("v.dbf"), people()));
  Table t;
  ASSERT_TRUE(t.open(at("v.dbf"), false));
  ASSERT_TRUE(t.append());
  struct Case {
    const char* field;
    QVariant value;
    const char* stored;
  } cases[] = {
      {"NAME", QString("A name longer than twelve"), "A name longe"},
      {"NAME", QString("  lead"), "  lead      "},
      {"QTY", -3, " -3.00"},
      {"QTY", 2.345, "  2.35"},
      {"QTY", 123456.0, "******"},  // does not fit: asterisks, as xBase stores it
      {"QTY", QString(" 7.5 "), "  7.50"},
      {"COUNT", 123456, "*****"},
      {"COUNT", -12, "  -12"},
      {"OK", QString("Y"), "T"},
      {"OK", false, "F"},
      {"WHEN", QString("20231231"), "20231231"},
      {"WHEN", QDate(), "        "},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(t.put(c.field, c.value)) << c.field;
    EXPECT_EQ(t.raw(c.field), QString::fromLatin1(c.stored)) << c.field << " " << c.value.toString().toStdString();
  }
  // A character outside the code page is refused, never stored as another one.
  EXPECT_FALSE(t.put("NAME", QString("x\u4e00y")));
  EXPECT_TRUE(t.error().contains("NAME")) << t.error().toStdString();
  EXPECT_EQ(t.raw("NAME"), QString("  lead      "));
  EXPECT_FALSE(t.put("NOPE", 1));
  EXPECT_FALSE(t.error().isEmpty());
}

TEST_F(DbTest, NavigationHonoursBofEofFilterAndHiddenDeletedRecords) {
  makeNames("n.dbf", {"Ann", "Ben", "Cid", "Dot", "Eve"});
  Table t;
  ASSERT_TRUE(t.open(at("n.dbf"), true));
  EXPECT_EQ(t.text("NAME"), "Ann");
  EXPECT_FALSE(t.bof());
  t.skip(-1);
  EXPECT_TRUE(t.bof());
  EXPECT_EQ(t.recNo(), 1);
  t.goBottom();
  EXPECT_EQ(t.text("NAME"), "Eve");
  t.skip();
  EXPECT_TRUE(t.eof());
  EXPECT_EQ(t.recNo(), 6);
  EXPECT_EQ(t.text("NAME"), "");
  t.skip(-2);
  EXPECT_EQ(t.text("NAME"), "Dot");
  t.skip(3);
  EXPECT_TRUE(t.eof());

  // Deleted records show until the run time hides them.
  t.goTo(2);
  ASSERT_TRUE(t.rlock());
  ASSERT_TRUE(t.deleteRecord());
  t.goTop();
  t.skip();
  EXPECT_EQ(t.text("NAME"), "Ben");
  EXPECT_TRUE(t.deleted());
  db::setHideDeleted(true);
  t.goTop();
  t.skip();
  EXPECT_EQ(t.text("NAME"), "Cid");
  t.skip(-1);
  EXPECT_EQ(t.text("NAME"), "Ann");
  t.goTo(5);
  ASSERT_TRUE(t.rlock());
  ASSERT_TRUE(t.deleteRecord());
  t.goBottom();
  EXPECT_EQ(t.text("NAME"), "Dot");
  t.skip(10);
  ASSERT_TRUE(t.eof());
  t.skip(-1);  // back from the end of file, past the hidden last record
  EXPECT_EQ(t.text("NAME"), "Dot");
  t.goTo(5);
  ASSERT_TRUE(t.recall());

  // Filter and locate, forward from the current record.
  t.setFilter([](const Table& x) { return x.text("NAME").contains('e', Qt::CaseInsensitive); });
  t.goTop();
  EXPECT_EQ(t.text("NAME"), "Eve");  // Ben is deleted
  t.clearFilter();
  t.goTop();
  EXPECT_TRUE(t.locate([](const Table& x) { return x.get("COUNT").toInt() >= 3; }));
  EXPECT_EQ(t.text("NAME"), "Cid");
  EXPECT_TRUE(t.continueLocate());
  EXPECT_EQ(t.text("NAME"), "Dot");
  EXPECT_FALSE(t.locate([](const Table& x) { return x.text("NAME") == "Ann"; }));
  EXPECT_TRUE(t.eof());

  db::setHideDeleted(false);
  t.goTo(2);
  ASSERT_TRUE(t.rlock());
  ASSERT_TRUE(t.recall());
  t.goTo(2);
  EXPECT_FALSE(t.deleted());
}

TEST_F(DbTest, AnEmptyTableIsAtBothEnds) {
  ASSERT_TRUE(Table::create(at("e.dbf"), people()));
  Table t;
  ASSERT_TRUE(t.open(at("e.dbf")));
  EXPECT_TRUE(t.eof());
  EXPECT_TRUE(t.bof());
  t.goBottom();
  EXPECT_TRUE(t.eof());
  EXPECT_FALSE(t.put("NAME", QString("x")));
  EXPECT_FALSE(t.rlock());
}

TEST_F(DbTest, RecordLocksExcludeOtherHandlesInThisProcess) {
  makeNames("l.dbf", {"Ann", "Ben", "Cid"});
  Table a, b;
  ASSERT_TRUE(a.open(at("l.dbf"), true));
  ASSERT_TRUE(b.open(at("l.dbf"), true));
  a.goTo(2);
  ASSERT_TRUE(a.rlock());
  b.goTo(2);
  EXPECT_FALSE(b.rlock());
  EXPECT_FALSE(b.put("NAME", QString("Intruder")));  // a write needs the lock too
  EXPECT_FALSE(b.deleteRecord());
  b.goTo(3);
  EXPECT_TRUE(b.rlock());
  EXPECT_TRUE(b.put("NAME", QString("Cyd")));
  EXPECT_TRUE(b.commit());

  // A new lock takes the place of the old one.
  a.goTo(1);
  ASSERT_TRUE(a.rlock());
  b.goTo(2);
  EXPECT_TRUE(b.rlock());
  b.unlock();

  // The appended record is locked for its appender.
  ASSERT_TRUE(a.append());
  ASSERT_TRUE(a.put("NAME", QString("Dot")));
  ASSERT_TRUE(a.commit());
  EXPECT_EQ(b.recCount(), 4);
  b.goTo(4);
  EXPECT_EQ(b.text("NAME"), "Dot");
  EXPECT_FALSE(b.rlock());
  b.goTo(1);
  EXPECT_TRUE(b.rlock());  // a's earlier lock on 1 went with the append

  // A file lock and record locks exclude each other.
  EXPECT_FALSE(a.flock());
  b.unlock();
  a.close();  // drops a's locks only
  EXPECT_TRUE(b.flock());
  Table c;
  ASSERT_TRUE(c.open(at("l.dbf"), true));
  c.goTo(3);
  EXPECT_FALSE(c.rlock());
  b.close();
  EXPECT_TRUE(c.rlock());
  c.goTo(4);
  EXPECT_TRUE(c.rlock());
}

TEST_F(DbTest, OpenModesExcludeEachOther) {
  makeNames("m.dbf", {"Ann"});
  struct Mode {
    bool shared, readOnly;
  };
  const Mode shared{true, false}, readOnly{true, true}, exclusive{false, false};
  struct Case {
    Mode first, second;
    bool secondOpens;
  } cases[] = {
      {shared, shared, true},      {shared, readOnly, true},     {readOnly, shared, true},
      {shared, exclusive, false},  {readOnly, exclusive, false}, {exclusive, shared, false},
      {exclusive, readOnly, false}, {exclusive, exclusive, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    Table a, b;
    ASSERT_TRUE(a.open(at("m.dbf"), c.first.shared, c.first.readOnly)) << n;
    EXPECT_EQ(b.open(at("m.dbf"), c.second.shared, c.second.readOnly), c.secondOpens) << n;
    if (!c.secondOpens) {
      EXPECT_TRUE(b.error().contains("use by another user")) << n;
    }
    a.close();
    EXPECT_TRUE(b.open(at("m.dbf"), c.second.shared, c.second.readOnly)) << n;
    ++n;
  }
  Table r;
  ASSERT_TRUE(r.open(at("m.dbf"), true, true));
  EXPECT_FALSE(r.put("NAME", QString("x")));
  EXPECT_FALSE(r.append());

  // A table someone has open is not replaced under them, by a new table or a copy.
  const QByteArray before = testutil::readFile(at("m.dbf"));
  QString why;
  EXPECT_FALSE(Table::create(at("m.dbf"), people(), &why));
  EXPECT_TRUE(why.contains("in use")) << why.toStdString();
  makeNames("other.dbf", {"Zed"});
  Table o;
  ASSERT_TRUE(o.open(at("other.dbf")));
  EXPECT_FALSE(o.copyTo(at("m.dbf")));
  EXPECT_EQ(testutil::readFile(at("m.dbf")), before);
  r.close();
  EXPECT_TRUE(o.copyTo(at("m.dbf")));
  ASSERT_TRUE(r.open(at("m.dbf")));
  EXPECT_EQ(r.text("NAME"), "Zed");
}

namespace {
struct Helper {
  QProcess p;
  QString start(const QString& table, const char* mode, int rec) {
    p.start(QString::fromUtf8(STN_DB_LOCKHELPER), {table, mode, QString::number(rec)});
    if (!p.waitForStarted(10000)) return "not started";
    if (!p.waitForReadyRead(10000)) return "no answer";
    return QString::fromLatin1(p.readLine()).trimmed();
  }
  bool finish() {
    p.closeWriteChannel();
    return p.waitForFinished(10000) && p.exitCode() == 0;
  }
};
}  // namespace

TEST_F(DbTest, RecordLocksExcludeAnotherProcessUntilItEnds) {
  makeNames("p.dbf", {"Ann", "Ben", "Cid"});
  Helper other;
  ASSERT_EQ(other.start(at("p.dbf"), "shared", 2), "open=1 lock=1");
  Table t;
  ASSERT_TRUE(t.open(at("p.dbf"), true));
  t.goTo(2);
  EXPECT_FALSE(t.rlock());
  t.goTo(3);
  EXPECT_TRUE(t.rlock());
  EXPECT_FALSE(Table().open(at("p.dbf"), false));  // nor exclusively while it is open there
  ASSERT_TRUE(other.finish());
  t.goTo(2);
  EXPECT_TRUE(t.rlock());

  // The other way round: this process holds record 3 and the table shared.
  t.goTo(3);
  ASSERT_TRUE(t.rlock());
  Helper second;
  EXPECT_EQ(second.start(at("p.dbf"), "shared", 3), "open=1 lock=0");
  ASSERT_TRUE(second.finish());
  Helper third;
  EXPECT_EQ(third.start(at("p.dbf"), "exclusive", 0), "open=0 lock=0");
  ASSERT_TRUE(third.finish());
  t.close();
  Helper fourth;
  EXPECT_EQ(fourth.start(at("p.dbf"), "shared", 3), "open=1 lock=1");
  ASSERT_TRUE(fourth.finish());
}

TEST_F(DbTest, IndexesOrderSeekAndKeepFirstOfUniqueKeys) {
  makeNames("i.dbf", {"Kim", "Abe", "Max", "Abe", "Joe", "Kit"});
  Table t;
  ASSERT_TRUE(t.open(at("i.dbf"), true));
  ASSERT_TRUE(t.createIndex(at("names.ntx"), "NAME"));
  auto walk = [&] {
    QStringList seen;
    for (t.goTop(); !t.eof(); t.skip()) seen << t.text("NAME") + QString::number(t.recNo());
    return seen.join(' ');
  };
  EXPECT_EQ(walk(), "Abe2 Abe4 Joe5 Kim1 Kit6 Max3");
  t.goBottom();
  EXPECT_EQ(t.text("NAME"), "Max");
  t.skip(-1);
  EXPECT_EQ(t.text("NAME"), "Kit");

  EXPECT_TRUE(t.seek("Kit"));
  EXPECT_EQ(t.recNo(), 6);
  EXPECT_TRUE(t.seek("K"));  // a key is found by its beginning
  EXPECT_EQ(t.recNo(), 1);
  EXPECT_FALSE(t.seek("Kz"));
  EXPECT_TRUE(t.eof());
  EXPECT_FALSE(t.seek("Kj", true));  // soft seek stands on the next key
  EXPECT_EQ(t.text("NAME"), "Max");
  EXPECT_FALSE(t.found());

  // A changed key moves in the order, and the file follows.
  t.goTo(3);
  ASSERT_TRUE(t.rlock());
  ASSERT_TRUE(t.put("NAME", QString("Aaron")));
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(walk(), "Aaron3 Abe2 Abe4 Joe5 Kim1 Kit6");
  t.clearIndex();
  EXPECT_EQ(walk(), "Kim1 Abe2 Aaron3 Abe4 Joe5 Kit6");
  ASSERT_TRUE(t.setIndex(at("NAMES")));  // extension added, name looked up ignoring case
  EXPECT_EQ(walk(), "Aaron3 Abe2 Abe4 Joe5 Kim1 Kit6");

  ASSERT_TRUE(t.createIndex(at("u.ntx"), "NAME", true));
  EXPECT_EQ(walk(), "Aaron3 Abe2 Joe5 Kim1 Kit6");
  EXPECT_EQ(t.indexKey(), "NAME");

  // A computed key.
  ASSERT_TRUE(t.createIndex(at("c.ntx"), "STR(COUNT)",
                            [](const Table& x) { return QString::number(10 - x.get("COUNT").toInt()); }, 2));
  EXPECT_EQ(walk(), "Kit6 Joe5 Abe4 Aaron3 Abe2 Kim1");
  ASSERT_TRUE(t.setIndex("u"));  // a bare name is found in the data folder
  EXPECT_EQ(t.order(), 2);
  EXPECT_EQ(walk(), "Aaron3 Abe2 Joe5 Kim1 Kit6");
  ASSERT_TRUE(t.setIndex("C"));  // an open index is chosen by its name
  EXPECT_EQ(t.order(), 1);
  EXPECT_EQ(t.indexFiles().size(), 2);
}

TEST_F(DbTest, StampIndexPutsTheNewestSaveLast) {
  ASSERT_TRUE(Table::create(at("layout.dbf"), {{"LODE", 'C', 40, 0}, {"DSTAMP", 'C', 8, 0}, {"TSTAMP", 'C', 8, 0}}));
  Table t;
  ASSERT_TRUE(t.open(at("layout.dbf")));
  const char* rows[][3] = {{"old", "20230101", "12:00:00"}, {"blank", "", ""}, {"new", "20240301", "09:15:00"},
                           {"newest", "20240301", "17:02:03"}, {"mid", "20231224", "23:59:59"}};
  for (auto& r : rows) {
    ASSERT_TRUE(t.append());
    t.put("LODE", QString(r[0]));
    t.put("DSTAMP", QString(r[1]));
    t.put("TSTAMP", QString(r[2]));
  }
  ASSERT_TRUE(t.createIndex(at("dt.ntx"), "DSTAMP+TSTAMP"));
  t.goBottom();
  EXPECT_EQ(t.text("LODE"), "newest");
  t.skip(-1);
  EXPECT_EQ(t.text("LODE"), "new");
  t.goTop();
  EXPECT_EQ(t.text("LODE"), "blank");
  EXPECT_TRUE(t.seek("20231224"));
  EXPECT_EQ(t.text("LODE"), "mid");
}

// Rebuilding an index over an unchanged table leaves its file as it is (no second durable
// write of the same bytes); any difference, even one of the same length, writes it anew.
TEST_F(DbTest, RebuiltIndexRewritesItsFileOnlyWhenItsBytesDiffer) {
  makeNames("r.dbf", {"Kim", "Abe", "Max"});
  const QString ntx = at("r.ntx");
  const auto inode = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(ntx).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const auto namesByIndex = [&] {
    Table fresh;
    EXPECT_TRUE(fresh.open(at("r.dbf")));
    EXPECT_TRUE(fresh.setIndex(ntx));
    QStringList seen;
    for (fresh.goTop(); !fresh.eof(); fresh.skip()) seen << fresh.text("NAME");
    return seen.join(' ');
  };
  Table t;
  ASSERT_TRUE(t.open(at("r.dbf"), true));
  ASSERT_TRUE(t.createIndex(ntx, "NAME"));
  const QByteArray built = testutil::readFile(ntx);
  const ino_t first = inode();
  ASSERT_NE(first, ino_t(0));

  ASSERT_TRUE(t.createIndex(ntx, "NAME"));
  EXPECT_EQ(inode(), first);
  EXPECT_EQ(testutil::readFile(ntx), built);
  EXPECT_EQ(QDir(dir.path()).entryList({".stn*"}, QDir::Files | QDir::Hidden), QStringList());

  // A file of the same length with other bytes (another order) is replaced.
  QByteArray other = built;
  other[other.size() - 1] = char(other.at(other.size() - 1) ^ 0x55);
  testutil::writeFile(ntx, other);
  ASSERT_TRUE(t.createIndex(ntx, "NAME"));
  EXPECT_EQ(testutil::readFile(ntx), built);

  // A changed table: the file follows.
  t.goTo(3);
  ASSERT_TRUE(t.put("NAME", QString("Aaron")));
  ASSERT_TRUE(t.commit());
  ASSERT_TRUE(t.createIndex(ntx, "NAME"));
  EXPECT_NE(testutil::readFile(ntx), built);
  t.close();
  EXPECT_EQ(namesByIndex(), "Aaron Abe Kim");
}

TEST_F(DbTest, PackZapCopyAndAppendKeepMemosAndRecords) {
  ASSERT_TRUE(Table::create(at("src.dbf"), people()));
  {
    Table t;
    ASSERT_TRUE(t.open(at("src.dbf"), false));
    const char* names[] = {"Cid", "Ann", "Ben", "Dot"};
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(t.append());
      t.put("NAME", QString(names[i]));
      t.put("COUNT", i + 1);
      t.put("NOTE", QString("memo of %1 ").arg(names[i]).repeated(60));
    }
    t.goTo(3);
    ASSERT_TRUE(t.deleteRecord());
    ASSERT_TRUE(t.createIndex(at("src.ntx"), "NAME"));
    ASSERT_TRUE(t.copyTo(at("copy.dbf")));  // index order, deleted record carried (not hidden)
  }
  {
    Table c;
    ASSERT_TRUE(c.open(at("copy.dbf")));
    QStringList seen;
    for (; !c.eof(); c.skip()) {
      seen << c.text("NAME");
      EXPECT_EQ(c.get("NOTE").toString(), QString("memo of %1 ").arg(c.text("NAME")).repeated(60));
    }
    EXPECT_EQ(seen.join(' '), "Ann Ben Cid Dot");
  }
  {
    Table shared;
    ASSERT_TRUE(shared.open(at("src.dbf"), true));
    EXPECT_FALSE(shared.pack());
    EXPECT_FALSE(shared.zap());
  }
  {
    Table t;
    ASSERT_TRUE(t.open(at("src.dbf"), false));
    ASSERT_TRUE(t.setIndex(at("src.ntx")));
    const qint64 memoBefore = QFileInfo(at("src.dbt")).size();
    ASSERT_TRUE(t.pack());
    EXPECT_EQ(t.recCount(), 3);
    QStringList seen;
    for (t.goTop(); !t.eof(); t.skip()) {
      seen << t.text("NAME") + QString::number(t.recNo());
      EXPECT_EQ(t.get("NOTE").toString(), QString("memo of %1 ").arg(t.text("NAME")).repeated(60));
    }
    EXPECT_EQ(seen.join(' '), "Ann2 Cid1 Dot3");  // the index was rebuilt for the new numbers
    EXPECT_LT(QFileInfo(at("src.dbt")).size(), memoBefore);
  }

  // Append from a table of another structure: fields matched by name.
  ASSERT_TRUE(Table::create(at("other.dbf"), {{"COUNT", 'N', 8, 1}, {"NAME", 'C', 4, 0}, {"EXTRA", 'C', 3, 0}}));
  {
    Table o;
    ASSERT_TRUE(o.open(at("other.dbf"), false));
    o.append();
    o.put("NAME", QString("Zed"));
    o.put("COUNT", 7.5);
    o.put("EXTRA", QString("xyz"));
    o.append();
    o.put("NAME", QString("Gone"));
    o.deleteRecord();
  }
  db::setHideDeleted(true);
  Table t;
  ASSERT_TRUE(t.open(at("src.dbf"), false));
  ASSERT_TRUE(t.appendFrom(at("other.dbf")));
  EXPECT_EQ(t.recCount(), 4);
  t.goBottom();
  EXPECT_EQ(t.get("NAME").toString(), "Zed         ");
  EXPECT_EQ(t.raw("COUNT"), "    8");
  EXPECT_EQ(t.text("NOTE"), "");

  ASSERT_TRUE(t.zap());
  EXPECT_EQ(t.recCount(), 0);
  EXPECT_TRUE(t.eof());
  t.close();
  EXPECT_EQ(QFileInfo(at("src.dbt")).size(), 512);
  // Each job's work files were renamed into place or removed, and nothing holds what they became.
  EXPECT_EQ(QDir(dir.path()).entryList({".stn*"}, QDir::Files | QDir::Hidden), QStringList());
  for (const char* name : {"src.dbf", "copy.dbf", "other.dbf"}) {
    Table exclusive;
    EXPECT_TRUE(exclusive.open(at(name), false)) << name << ": " << exclusive.error().toStdString();
  }
}

TEST_F(DbTest, AppendingATableToItselfDoublesItOnce) {
  makeNames("self.dbf", {"Ann", "Ben"});
  Table t;
  ASSERT_TRUE(t.open(at("self.dbf"), true));
  ASSERT_TRUE(t.appendFrom(at("self.dbf")));
  EXPECT_EQ(t.recCount(), 4);
  t.goBottom();
  EXPECT_EQ(t.text("NAME"), "Ben");
}

TEST_F(DbTest, TwoSharedHandlesAppendingInTurnKeepEveryRecordAndMemo) {
  ASSERT_TRUE(Table::create(at("both.dbf"), people()));
  Table a, b;
  ASSERT_TRUE(a.open(at("both.dbf"), true));
  ASSERT_TRUE(b.open(at("both.dbf"), true));
  for (int i = 0; i < 60; ++i) {
    Table& t = i % 2 ? b : a;
    ASSERT_TRUE(t.append()) << i;
    ASSERT_TRUE(t.put("COUNT", i));
    ASSERT_TRUE(t.put("NOTE", QString("memo %1 ").arg(i).repeated(1 + i % 90)));
    ASSERT_TRUE(t.commit());
  }
  a.close();
  b.close();
  Table t;
  ASSERT_TRUE(t.open(at("both.dbf"), false));
  ASSERT_EQ(t.recCount(), 60);
  for (int i = 0; i < 60; ++i, t.skip()) {
    EXPECT_EQ(t.get("COUNT").toInt(), i);
    EXPECT_EQ(t.get("NOTE").toString(), QString("memo %1 ").arg(i).repeated(1 + i % 90)) << i;
  }
}

// A shared reader walking the table sees what another handle appends while it walks: on to
// the new records forward, and from the new end backward.
TEST_F(DbTest, AWalkReachesRecordsAppendedElsewhereMeanwhile) {
  ASSERT_TRUE(Table::create(at("walk.dbf"), people()));
  Table reader, writer;
  ASSERT_TRUE(writer.open(at("walk.dbf"), true));
  auto add = [&writer](int n) { return writer.append() && writer.put("COUNT", n) && writer.commit(); };
  ASSERT_TRUE(add(1) && add(2));
  ASSERT_TRUE(reader.open(at("walk.dbf"), true, true));
  ASSERT_TRUE(reader.goTop());
  QList<int> seen{reader.get("COUNT").toInt()};
  ASSERT_TRUE(add(3));
  for (reader.skip(); !reader.eof(); reader.skip()) {
    seen << reader.get("COUNT").toInt();
    if (seen.size() == 3) { ASSERT_TRUE(add(4)); }
  }
  EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4}));
  ASSERT_TRUE(add(5));
  ASSERT_TRUE(reader.skip(-1));
  EXPECT_EQ(reader.get("COUNT").toInt(), 5);
}

// The list of visible records, read a block of the file at a time, is what a walk from the
// top reaches: in record and index order, through a filter and hidden deleted records, over
// several blocks, and up to a record the file has lost; a visit of the records meets the same
// ones in record order. Neither moves the current record.
TEST_F(DbTest, TheVisibleRecordsAreThoseAWalkReaches) {
  db::Structure wide{{"NAME", 'C', 12, 0}};
  for (int i = 0; i < 8; ++i) wide.push_back({QString("PAD%1").arg(i), 'C', 250, 0});  // ~130 records a read
  ASSERT_TRUE(Table::create(at("w.dbf"), wide));
  Table t;
  ASSERT_TRUE(t.open(at("w.dbf"), false));
  for (int i = 1; i <= 400; ++i) {
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.put("NAME", QString("N%1").arg(i * 37 % 100, 3, 10, QChar('0'))));  // each name four times
    if (i % 7 == 0) ASSERT_TRUE(t.deleteRecord());
  }
  ASSERT_TRUE(t.commit());
  t.close();
  ASSERT_TRUE(t.open(at("w.dbf"), true));
  auto walk = [&t] {
    std::vector<qint64> seen;
    for (t.goTop(); !t.eof(); t.skip()) seen.push_back(t.recNo());
    return seen;
  };
  auto listed = [&t] {
    std::vector<qint64> list{-1};
    EXPECT_TRUE(t.visibleRecords(list));
    return list;
  };
  // The records visited, which come in record order.
  auto visited = [&t] {
    std::vector<qint64> seen;
    EXPECT_TRUE(t.visitRecords([&seen](const Table& x) { seen.push_back(x.recNo()); }));
    return seen;
  };
  auto inRecordOrder = [](std::vector<qint64> records) {
    std::sort(records.begin(), records.end());
    return records;
  };
  const struct {
    const char* index;  // none: record order
    bool unique, hide, filtered;
  } cases[] = {{nullptr, false, false, false}, {nullptr, false, true, true}, {"NAME", false, true, false},
               {"NAME", false, false, true},   {"NAME", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.index ? c.index : "record order") << c.unique << c.hide << c.filtered);
    t.clearIndex();
    if (c.index) ASSERT_TRUE(t.createIndex(at("w.ntx"), c.index, c.unique));
    db::setHideDeleted(c.hide);
    if (c.filtered) t.setFilter([](const Table& x) { return x.text("NAME").endsWith('1'); });
    else t.clearFilter();
    const std::vector<qint64> expected = walk();
    ASSERT_GT(expected.size(), 5u);
    EXPECT_EQ(listed(), expected);
    if (!c.unique) EXPECT_EQ(visited(), inRecordOrder(expected));  // a visit is not limited to an index's keys
  }

  // A change of the current record is written first, moves in the order, and stays current.
  db::setHideDeleted(false);
  t.clearFilter();
  ASSERT_TRUE(t.createIndex(at("w.ntx"), "NAME"));
  ASSERT_TRUE(t.goTo(123));
  ASSERT_TRUE(t.rlock());
  ASSERT_TRUE(t.put("NAME", QString("A first")));
  std::vector<qint64> list = listed();
  visited();
  EXPECT_EQ(t.recNo(), 123);
  EXPECT_EQ(t.text("NAME"), "A first");
  EXPECT_EQ(list.front(), 123);
  EXPECT_EQ(list, walk());

  // A file cut short (by another program) ends the list where a walk ends, mid-read; an
  // index can then not be made of it.
  ASSERT_TRUE(QFile::resize(at("w.dbf"), QFileInfo(at("w.dbf")).size() - 150 * t.recordLength()));
  t.clearIndex();
  EXPECT_EQ(listed(), walk());
  EXPECT_EQ(listed().back(), 250);
  EXPECT_EQ(visited(), inRecordOrder(walk()));
  EXPECT_FALSE(t.createIndex(at("w.ntx"), "NAME"));
  EXPECT_TRUE(t.error().contains("record 251 of")) << t.error().toStdString();
}

// Another party that can write the folder makes a job's work file name a link to a file of its
// choosing, after the work file was made and before it is written: every whole-table job writes
// only the file it made, the file the link leads to stays as it was, no link is put in place of
// the table's files, which stay as they were, and the job says it failed (an index, which only
// orders, serves this handle without its file, as on a full disk).
TEST_F(DbTest, AWorkFileNameMadeALinkIsNeverWrittenThrough) {
  QTemporaryDir outside;
  const QString canary = outside.filePath("canary.dbf");
  const QByteArray canaryBytes = "the outside file, which no job may touch\n";
  ASSERT_TRUE(testutil::writeFile(canary, canaryBytes));
  struct Job {
    const char* what;
    const char* linked;  // the extension of the work file made a link
    bool fails;
    std::function<bool(Table& t, QString& error)> run;
  };
  // A job on the table opened exclusively; its error when it fails.
  const auto on = [this](const std::function<bool(Table&)>& job) {
    return [this, job](Table& t, QString& e) {
      const bool ok = t.open(at("n.dbf"), false) && job(t);
      if (!ok) e = t.error();
      return ok;
    };
  };
  const auto create = [this](Table&, QString& e) { return Table::create(at("new.dbf"), people(), &e); };
  const Job jobs[] = {
      {"create", "dbf", true, create},
      {"create's memo", "dbt", true, create},
      {"copy", "dbf", true, on([this](Table& t) { return t.copyTo(at("copy.dbf")); })},
      {"copy's memo", "dbt", true, on([this](Table& t) { return t.copyTo(at("copy.dbf")); })},
      {"pack", "dbf", true, on([](Table& t) { return t.pack(); })},
      {"zap", "dbt", true, on([](Table& t) { return t.zap(); })},
      {"index", "ntx", false, on([this](Table& t) { return t.createIndex(at("n.ntx"), "NAME"); })},
  };
  makeNames("n.dbf", {"Ann", "Ben", "Cy"});
  const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  QHash<QString, QByteArray> before;
  for (const QString& name : names) before[name] = testutil::readFile(at(name));
  for (const Job& job : jobs) {
    bool planted = false;
    files::setWorkFileMadeHook([&](const QString& work) {
      if (planted || QFileInfo(work).suffix() != QLatin1String(job.linked)) return;
      planted = QFile::remove(work) && QFile::link(canary, work);
    });
    QString error;
    bool ok;
    {
      Table t;
      ok = job.run(t, error);
    }
    files::setWorkFileMadeHook({});
    EXPECT_TRUE(planted) << job.what;
    EXPECT_EQ(testutil::readFile(canary), canaryBytes) << job.what;
    EXPECT_NE(ok, job.fails) << job.what;
    if (job.fails) {
      EXPECT_TRUE(error.contains("taken away while it was written")) << job.what << ": " << error.toStdString();
    }
    // What the job left: the link planted, and nothing of its own.
    QStringList now;
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (f.isSymLink()) {
        EXPECT_TRUE(f.fileName().startsWith(".stn")) << job.what << ": " << f.fileName().toStdString();
        QFile::remove(f.filePath());
        continue;
      }
      now << f.fileName();
    }
    EXPECT_EQ(now, names) << job.what;
    for (const QString& name : names)
      EXPECT_EQ(testutil::readFile(at(name)), before[name]) << job.what << " " << name.toStdString();
  }
}

// Another copy of the program opens a table at each rename of a job that replaces its files: a
// pack, a zap, a copy or a new table made over it. The table's files are claimed as one from the
// first rename to the last, so that copy is kept out and told the table is being updated, and
// never reads the new table beside the previous memo file or the previous table beside the new.
TEST_F(DbTest, ACopyOpeningATableAtEachRenameOfItsReplacementIsKeptOut) {
  // The two sets' notes differ in length (makeNotes).
  const auto fill = [this](const QString& file, const QStringList& names, int repeat) {
    makeNotes(file, names, repeat);
  };
  // What another process finds in n.dbf: "kept out (updating)", or each record's name and
  // whether its note is its own.
  const auto another = [this] {
    return testutil::textFromChild([this] {
      const QString read = notesOf("n.dbf");
      if (!read.startsWith("kept out: ")) return read;
      return db::claimedElsewhere(at("n.dbf")) ? QString("kept out (updating)") : read;
    }, 30000);
  };
  // Each job opens what it needs, then calls `armed` just before it replaces the table's files.
  struct Job {
    const char* what;
    std::function<bool(const std::function<void()>& armed)> run;
  };
  const Job jobs[] = {
      {"pack, its index rebuilt", [this](const auto& armed) {
         Table t;
         if (!t.open(at("n.dbf"), false) || !t.createIndex(at("n.ntx"), "NAME")) return false;
         armed();
         return t.pack();
       }},
      {"zap", [this](const auto& armed) {
         Table t;
         if (!t.open(at("n.dbf"), false)) return false;
         armed();
         return t.zap();
       }},
      {"copy over it", [this](const auto& armed) {
         Table t;
         if (!t.open(at("other.dbf"), true, true)) return false;
         armed();
         return t.copyTo(at("n.dbf"));
       }},
      {"new table over it", [this](const auto& armed) {
         armed();
         return Table::create(at("n.dbf"), people());
       }},
  };
  fill("other.dbf", {"Eve", "Fay"}, 7);
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    fill("n.dbf", {"xGone", "Ann", "xLost", "Bob", "Cy"}, 3);
    QStringList renamed, found;
    const bool done = job.run([&] {
      db::setRenameHook([&](const QString& target) {
        renamed << QFileInfo(target).suffix();
        found << another();
      });
    });
    db::setRenameHook({});
    EXPECT_TRUE(done);
    EXPECT_TRUE(renamed.contains("dbf") && renamed.contains("dbt")) << renamed.join(' ').toStdString();
    EXPECT_EQ(renamed.contains("ntx"), job.what[0] == 'p') << renamed.join(' ').toStdString();
    for (const QString& f : found) EXPECT_EQ(f, "kept out (updating)");
    // Once the job is done the table is whole again, and opens.
    EXPECT_FALSE(another().startsWith("kept out")) << another().toStdString();
  }
}

// A job that replaces a table's files, whose memo file cannot take its name once the table has
// taken its own (another program takes the new memo file away at that moment): the job fails, and
// the previous table takes its name back beside its own memo file, as it was, also where another
// copy's start swept the folder's work files meanwhile; a table made where there was none goes
// again. Nothing of the job's is left in the folder.
TEST_F(DbTest, AJobWhoseMemoFileCannotTakeItsNameLeavesThePreviousTableBesideItsOwn) {
  struct Job {
    const char* what;
    const char* table;  // the table it replaces or makes
    std::function<bool()> run;
  };
  const auto onN = [this](const std::function<bool(Table&)>& job) {
    return [this, job] {
      Table t;
      return t.open(at("n.dbf"), false) && job(t);
    };
  };
  const auto fromOther = [this](const char* to) {
    return [this, to] {
      Table t;
      return t.open(at("other.dbf"), true, true) && t.copyTo(at(to));
    };
  };
  const Job jobs[] = {
      {"pack", "n.dbf", onN([](Table& t) { return t.pack(); })},
      {"zap", "n.dbf", onN([](Table& t) { return t.zap(); })},
      {"copy over it", "n.dbf", fromOther("n.dbf")},
      {"new table over it", "n.dbf", [this] { return Table::create(at("n.dbf"), people()); }},
      {"copy to a new name", "fresh.dbf", fromOther("fresh.dbf")},
      {"new table of a new name", "fresh.dbf", [this] { return Table::create(at("fresh.dbf"), people()); }},
  };
  const auto folder = [this] {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      files[name] = testutil::readFile(at(name));
    return files;
  };
  makeNotes("other.dbf", {"Eve", "Fay"}, 7);
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    makeNotes("n.dbf", {"xGone", "Ann", "Bob"}, 3);
    const auto before = folder();
    const QString read = notesOf("n.dbf");
    ASSERT_EQ(read, "xGone, Ann, Bob");
    const QString memo = QFileInfo(job.table).completeBaseName() + ".dbt";
    bool tableFirst = false, takenAway = false;
    db::setRenameHook([&](const QString& target) {
      if (QFileInfo(target).fileName() == job.table && !takenAway) tableFirst = true;
      if (QFileInfo(target).fileName() != memo) return;
      // Another copy starting meanwhile sweeps the work files nobody holds.
      files::removeDeadWorkFiles(dir.path());
      for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (files::isWorkFileName(name) && name.endsWith("-" + memo)) takenAway = QFile::remove(at(name));
    });
    const bool done = job.run();
    db::setRenameHook({});
    EXPECT_TRUE(tableFirst && takenAway);
    EXPECT_FALSE(done);
    const auto after = folder();
    QStringList changed;
    for (const auto& [name, bytes] : after)
      if (!before.count(name) || before.at(name) != bytes) changed << name;
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) changed << name + " (gone)";
    EXPECT_EQ(changed.join(", "), "");
    EXPECT_EQ(notesOf("n.dbf"), read);
  }
}
