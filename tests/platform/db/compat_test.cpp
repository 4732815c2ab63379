// Other xBase readers and writers, from Debian, read what the engine writes and the
// engine reads what they write.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/testutil.h"
#include "support/testpaths.h"

using db::Table;

namespace {
// Runs the packaged Python with the script given by -c; the further arguments reach the script as
// sys.argv[1:], so sys.argv[1] is the first of them.
testutil::ProcessResult python(const QString& script, const QStringList& args) {
  return testutil::run(testutil::debianPython(), QStringList{"-c", script} + args);
}
}  // namespace

// Writes a table with every field type and a memo through the engine, then reads it back with the
// dbfread Python library and compares each value.
TEST_F(DbTest, DbfreadReadsTablesAndMemosWeWrite) {
  ASSERT_TRUE(Table::create(at("ours.dbf"), people()));
  // Twenty characters, several outside ASCII, repeated 100 times give 2000 characters, more than
  // one 512-byte memo block.
  const QString longMemo = QString("Grüße, “Ann” – 50 € ").repeated(100);
  {
    Table t;
    ASSERT_TRUE(t.open(at("ours.dbf"), true));
    ASSERT_TRUE(t.append());
    t.put("NAME", QString("Ännchen"));
    t.put("QTY", -1.25);
    t.put("COUNT", 7);
    t.put("OK", true);
    t.put("WHEN", QDate(1999, 12, 31));
    t.put("NOTE", longMemo);
    ASSERT_TRUE(t.append());
    t.put("NAME", QString("Gone"));
    t.put("NOTE", QString("deleted"));
    t.deleteRecord();
    ASSERT_TRUE(t.append());
    t.put("NAME", QString("Short"));
    t.put("NOTE", QString("first"));
    ASSERT_TRUE(t.commit());
    // The memo was already committed, so the reader must see this text as rewritten, not the
    // first.
    t.put("NOTE", QString("a longer text that replaces the first one"));  // rewritten memo
    ASSERT_TRUE(t.commit());
  }
  // A value with isoformat, a date, becomes an ISO string and None stays null, so dates compare
  // with plain strings; default=str turns any other value JSON cannot take into text.
  const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')  # the table's own mark names its code page
rows = [{k: (None if v is None else (v.isoformat() if hasattr(v, 'isoformat') else v)) for k, v in r.items()} for r in t]
print(json.dumps(rows, default=str))
)";
  const auto r = python(script, {at("ours.dbf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
  ASSERT_EQ(rows.size(), 2);  // the deleted record is skipped
  const QJsonObject a = rows[0].toObject(), b = rows[1].toObject();
  EXPECT_EQ(a["NAME"].toString(), "Ännchen");
  EXPECT_DOUBLE_EQ(a["QTY"].toDouble(), -1.25);
  EXPECT_EQ(a["COUNT"].toInt(), 7);
  EXPECT_EQ(a["OK"].toBool(), true);
  EXPECT_EQ(a["WHEN"].toString(), "1999-12-31");
  EXPECT_EQ(a["NOTE"].toString(), longMemo);
  EXPECT_EQ(b["NAME"].toString(), "Short");
  EXPECT_EQ(b["NOTE"].toString(), "a longer text that replaces the first one");
  // No date was put on this record, so its blank date field must read as null in the other reader.
  EXPECT_TRUE(b["WHEN"].isNull());
}

// Tables marked with a DOS code page read and write in it; a table we make is marked
// Windows-1252; an unmarked one reads as Windows-1252; a mark we cannot read is refused.
TEST_F(DbTest, TablesAreReadAndWrittenInTheCodePageTheirHeaderMarks) {
  // Makes a dBASE III table with a memo in the code page named by the second argument, using the
  // Python dbf library, with text that needs non-ASCII letters.
  const char* make = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'NAME C(12); CITY C(12); NOTE M', dbf_type='db3', codepage=sys.argv[2])
t.open(dbf.READ_WRITE)
t.append(('René', 'Köln', 'Grüße aus Köln'))
t.close()
)";
  // Reports the encoding dbfread chose from the header's mark with the rows; strict decoding makes
  // any byte invalid in that encoding fail the run.
  const char* check = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
print(json.dumps({'encoding': t.encoding, 'rows': [dict(r) for r in t]}))
)";
  for (const char* page : {"cp437", "cp850"}) {
    SCOPED_TRACE(page);
    const auto made = python(make, {at("dos.dbf"), page});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    {
      Table t;
      // The engine must take its code page from the mark the dbf library wrote, reading the
      // accented text without being told the page.
      ASSERT_TRUE(t.open(at("dos.dbf"), false)) << t.error().toStdString();
      EXPECT_EQ(t.text("NAME"), "René");
      EXPECT_EQ(t.text("CITY"), "Köln");
      EXPECT_EQ(t.get("NOTE").toString(), "Grüße aus Köln");
      ASSERT_TRUE(t.put("CITY", QString("Zürich")));
      ASSERT_TRUE(t.put("NOTE", QString("Ça va, Zoë?")));
      // "€" has no byte in the DOS code pages: refused, the field keeps its text.
      EXPECT_FALSE(t.put("NAME", QString("5 €")));
      EXPECT_TRUE(t.error().contains("\"€\"")) << t.error().toStdString();
      EXPECT_EQ(t.text("NAME"), "René");
      ASSERT_TRUE(t.commit());
      ASSERT_TRUE(t.pack());  // rewritten files keep the table's code page
    }
    const auto r = python(check, {at("dos.dbf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // dbfread names the encoding from the header's mark, so matching the page shows the mark
    // survived the commit and the pack.
    EXPECT_EQ(o["encoding"].toString(), page);
    const QJsonObject row = o["rows"].toArray()[0].toObject();
    EXPECT_EQ(row["NAME"].toString(), "René");
    EXPECT_EQ(row["CITY"].toString(), "Zürich");
    EXPECT_EQ(row["NOTE"].toString(), "Ça va, Zoë?");
  }

  ASSERT_TRUE(Table::create(at("ours.dbf"), people()));
  auto markOf = [&](const QString& file) {
    QFile f(at(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte 29 of the 32-byte header holds the code page mark.
    return static_cast<unsigned char>(f.read(32).at(29));
  };
  // A table the engine creates carries 0x57, the Windows-1252 mark.
  EXPECT_EQ(markOf("ours.dbf"), 0x57);
  {
    Table t;
    ASSERT_TRUE(t.open(at("ours.dbf"), false));
    ASSERT_TRUE(t.append());
    // Both ë and € have bytes in Windows-1252, so this put succeeds where € failed in the DOS
    // pages.
    ASSERT_TRUE(t.put("NAME", QString("Zoë €")));
    EXPECT_FALSE(t.put("NAME", QString("Łódź")));  // not in Windows-1252 either
    EXPECT_TRUE(t.error().contains("\"Ł\"")) << t.error().toStdString();
    ASSERT_TRUE(t.commit());
    ASSERT_TRUE(t.copyTo(at("copy.dbf")));
  }
  EXPECT_EQ(markOf("copy.dbf"), 0x57);
  const auto r = python(check, {at("copy.dbf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(r.out).object()["rows"].toArray()[0].toObject()["NAME"].toString(), "Zoë €");

  auto setMark = [&](unsigned char mark) {
    QFile f(at("ours.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(29);
    f.write(QByteArray(1, char(mark)));
  };
  setMark(0);  // as earlier versions wrote it
  {
    Table t;
    ASSERT_TRUE(t.open(at("ours.dbf"), true, true)) << t.error().toStdString();
    EXPECT_EQ(t.text("NAME"), "Zoë €");
  }
  setMark(0x65);  // code page 866
  Table t;
  // A mark the engine has no code page for refuses the open, and the error names the mark in
  // hexadecimal.
  EXPECT_FALSE(t.open(at("ours.dbf"), true, true));
  EXPECT_TRUE(t.error().contains("code page")) << t.error().toStdString();
  EXPECT_TRUE(t.error().contains("0x65")) << t.error().toStdString();
}

// The reverse direction: the Python dbf library writes a dBASE III table with memos, a deletion
// and blank values, and the engine must read all of it.
TEST_F(DbTest, TablesWithMemosWrittenByPythonDbfOpenHere) {
  const char* script = R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1], 'NAME C(12); NOTE M; QTY N(6,2); OK L; WHEN D', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Zoë', 'Mémo € ' * 200, 12.5, True, datetime.date(2024, 1, 2)))
t.append(('Bob', '', -3, False, None))
t.append(('Del', 'x', 1, False, None))
dbf.delete(t[2])
t.close()
)";
  const auto r = python(script, {at("theirs.dbf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  Table t;
  // The script made the file in lower case; the upper-case name must still find it.
  ASSERT_TRUE(t.open(at("THEIRS.DBF"), true, true)) << t.error().toStdString();
  EXPECT_EQ(t.recCount(), 3);
  // The memo field appears with width 10, the width of its block number in the record.
  const db::Structure expected{{"NAME", 'C', 12, 0}, {"NOTE", 'M', 10, 0}, {"QTY", 'N', 6, 2},
                               {"OK", 'L', 1, 0},    {"WHEN", 'D', 8, 0}};
  EXPECT_EQ(t.structure(), expected);
  EXPECT_EQ(t.text("NAME"), "Zoë");
  EXPECT_EQ(t.get("NOTE").toString(), QString("Mémo € ").repeated(200));
  EXPECT_DOUBLE_EQ(t.number("QTY"), 12.5);
  EXPECT_TRUE(t.logical("OK"));
  EXPECT_EQ(t.date("WHEN"), QDate(2024, 1, 2));
  t.skip();
  EXPECT_EQ(t.text("NAME"), "Bob");
  EXPECT_EQ(t.get("NOTE").toString(), "");
  EXPECT_DOUBLE_EQ(t.number("QTY"), -3);
  EXPECT_TRUE(t.date("WHEN").isNull());
  t.skip();
  EXPECT_TRUE(t.deleted());
  db::setHideDeleted(true);
  // With deleted records hidden, the bottom is the second record, passing over the deleted third.
  t.goBottom();
  EXPECT_EQ(t.text("NAME"), "Bob");
  EXPECT_TRUE(t.error().isEmpty());
}

// Builds two Clipper indexes over 2500 records and checks them with the external index_dump tool,
// which prints each key with its record number.
TEST_F(DbTest, IndexDumpWalksOurIndexesInKeyOrder) {
  ASSERT_TRUE(Table::create(at("stamps.dbf"), {{"LODE", 'C', 40, 0}, {"FOID", 'C', 4, 0}, {"DSTAMP", 'C', 8, 0},
                                               {"TSTAMP", 'C', 8, 0}}));
  Table t;
  ASSERT_TRUE(t.open(at("stamps.dbf"), false));
  QRandomGenerator rng(7);
  std::vector<std::pair<QString, int>> expected;
  const int n = 2500;  // deep enough for three levels of pages
  for (int i = 1; i <= n; ++i) {
    const QDate d = QDate(2000, 1, 1).addDays(rng.bounded(9000));
    // Zero-padded hours, minutes and seconds make an eight-character time that fills TSTAMP
    // exactly, so string order is time order.
    const QString time = QString("%1:%2:%3").arg(rng.bounded(24), 2, 10, QChar('0')).arg(rng.bounded(60), 2, 10, QChar('0')).arg(rng.bounded(60), 2, 10, QChar('0'));
    ASSERT_TRUE(t.append());
    t.put("LODE", QString("L%1").arg(i % 300));
    t.put("FOID", QString("BK0%1").arg(i % 7));
    t.put("DSTAMP", d.toString("yyyyMMdd"));
    t.put("TSTAMP", time);
    // The expected key is the DSTAMP and TSTAMP strings joined, neither padded, paired with record
    // number i.
    expected.push_back({d.toString("yyyyMMdd") + time, i});
  }
  // A stable sort keeps records with equal keys in ascending record order, the order the index
  // must list them in.
  std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
  ASSERT_TRUE(t.createIndex(at("dt.ntx"), "DSTAMP+TSTAMP"));
  // The third argument makes the index unique, keeping one entry for each distinct key.
  ASSERT_TRUE(t.createIndex(at("lname.ntx"), "LODE+FOID", true));
  t.close();

  // index_dump lists the tags of a file given no tag; an NTX holds one, whatever it is called.
  auto dump = [&](const QString& file) {
    const auto r = testutil::run("/usr/bin/perl", {"/usr/bin/index_dump", "--type", "char", file, "KEY"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromLatin1(r.out).split('\n', Qt::SkipEmptyParts);
  };
  const QStringList lines = dump(at("dt.ntx"));
  ASSERT_EQ(lines.size(), n);
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(lines[i], QString("%1 %2").arg(expected[i].first).arg(expected[i].second)) << i;

  const QStringList unique = dump(at("lname.ntx"));
  // Since 300 and 7 share no factor, i from 1 to 2100 meets every pair of i % 300 and i % 7 once,
  // so the 2500 records cover all 2100 pairs.
  ASSERT_EQ(unique.size(), 2100);  // 300 names on 7 forms
  for (int i = 1; i < unique.size(); ++i) EXPECT_LT(unique[i - 1], unique[i]);
  // Each key is held by the first record that has it.
  EXPECT_TRUE(unique.contains(QString("L1").leftJustified(40) + "BK01 1"));
  // Record 2100 is the first with i % 300 and i % 7 both 0; LODE is padded to its 40 characters.
  EXPECT_TRUE(unique.contains(QString("L0").leftJustified(40) + "BK00 2100"));
}

// The shipped tables carry the Windows-1252 mark, so other readers need no code page.
TEST(InstalledData, EveryInstalledTableOpensInOtherReadersWithoutACodePage) {
  const QDir data(testpaths::build("/data"));
  QStringList tables;
  for (const QString& name : data.entryList(QDir::Files))
    if (name.endsWith(".dbf", Qt::CaseInsensitive) || name.endsWith(".str", Qt::CaseInsensitive)) tables << name;
  for (const char* expected : {"formats.dbf", "syssetnu.dbf", "layout.dbf", "bsets.dbf", "SAMPLE.DBF", "address.str"})
    EXPECT_TRUE(tables.contains(expected)) << expected;
  // Prints each path with the encoding dbfread picked and its record count; strict decoding makes
  // any undecodable byte fail the run.
  const char* script = R"(
import sys, dbfread
for path in sys.argv[1:]:
    t = dbfread.DBF(path, char_decode_errors='strict')
    n = sum(1 for r in t)
    print(path, t.encoding, n)
)";
  QStringList args;
  for (const QString& name : tables) {
    QFile f(data.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(static_cast<unsigned char>(f.read(32).at(29)), 0x57) << name.toStdString();
    args << data.filePath(name);
  }
  const auto r = python(script, args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The spaces around cp1252 match only the encoding column, one line per table.
  EXPECT_EQ(QString::fromUtf8(r.out).count(" cp1252 "), tables.size()) << r.out.toStdString();
}
